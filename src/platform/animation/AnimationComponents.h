#pragma once

namespace platform {

// Makes the animation components (Animator) known to scene files.
void RegisterAnimationComponents();

}  // namespace platform
