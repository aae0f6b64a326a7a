#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <type_traits>

#include "platform/core/Transform.h"

namespace platform {

// The game's math is single precision; Debian's default Bullet build matches it.
static_assert(std::is_same_v<btScalar, float>,
              "link the single-precision Bullet libraries (pkg-config bullet)");

inline btVector3 ToBt(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The transform's world position and rotation, without scale.
inline btTransform WorldPose(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// The newest change stamp on the way from `t` up to the root, or up to `stop` (excluded):
// it moves exactly when the transform or an ancestor below `stop` has moved.
inline uint64_t ChainStamp(const Transform& t, const Transform* stop = nullptr) {
    uint64_t stamp = 0;
    for (const Transform* node = &t; node != nullptr && node != stop; node = node->parent()) {
        stamp = std::max(stamp, node->revision());
    }
    return stamp;
}

}  // namespace platform
