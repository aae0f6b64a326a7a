#pragma once

namespace platform {
class GameObject;
}

namespace mudtruck {

// The anchor search's calls into the camera selector on the stage display's root: the search
// view, and the way back to the view the player had.
namespace SearchCamera {
// Whether the camera is at (or moving to) the search viewpoint.
bool Showing(const platform::GameObject& canvas);
void Open(platform::GameObject& canvas);
// Back to the player's last view; `clearTarget` first drops the camera's target, as the winch
// does when a rope is tied.
void Close(platform::GameObject& canvas, bool clearTarget);
}  // namespace SearchCamera

}  // namespace mudtruck
