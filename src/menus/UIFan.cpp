/*
 * Scales the turn by frame time, keeping the speed independent of frame rate: a 0.02 s frame turns
 * 3.6 degrees.
 */
#include "menus/UIFan.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace mudtruck {

void UIFan::Update() {
    transform().Rotate({0.0f, 0.0f, platform::Time::deltaTime() * kDegreesPerSecond});
}

}  // namespace mudtruck
