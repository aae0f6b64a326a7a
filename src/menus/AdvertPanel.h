#pragma once

#include <string>

namespace platform {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace platform

namespace mudtruck {

// The full-screen panels the local advert services put up: a display root drawn over every
// other one, a dark backdrop that catches the pointer and a caption in the middle. The game
// stands still under it (`AdvertPause`).
class AdvertPanel {
public:
    static constexpr int kSortingOrder = 10000;

    static platform::GameObject& Create(platform::Scene& scene, const std::string& name,
                                        const std::string& caption);
    static platform::Text& Caption(platform::GameObject& panel);
    // A close button in the panel's upper-right corner.
    static platform::Button& AddCloseButton(platform::GameObject& panel);
};

}  // namespace mudtruck
