/*
 * Turns its object about its z axis at a frame-rate-independent speed.
 */
#include "truck/UIFan.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace mudtruck {

void UIFan::Update() {
    transform().Rotate({0.0f, 0.0f, kDegreesPerSecond * platform::Time::deltaTime()});
}

}  // namespace mudtruck
