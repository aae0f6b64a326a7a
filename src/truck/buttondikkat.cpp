/*
 * Stores the start scale once and works out each frame's scale from it and the running clock, not
 * from the current scale, so the swing cannot build up.
 */
#include "truck/buttondikkat.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace mudtruck {

void buttondikkat::Start() {
    const glm::vec3 scale = transform().localScale();
    x = scale.x;
    y = scale.y;
    z = scale.z;
}

void buttondikkat::Update() {
    const float t = float(platform::Time::time());
    transform().SetLocalScale({x + platform::PingPong(t, kSwing * x),
                               y + platform::PingPong(t, kSwing * y),
                               z + platform::PingPong(t, kSwing * z)});
}

}  // namespace mudtruck
