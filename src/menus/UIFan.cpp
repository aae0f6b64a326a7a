#include "menus/UIFan.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace mudtruck {

void UIFan::Update() {
    transform().Rotate({0.0f, 0.0f, platform::Time::deltaTime() * kDegreesPerSecond});
}

}  // namespace mudtruck
