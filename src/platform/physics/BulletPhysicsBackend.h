#pragma once

#include "platform/engine/PhysicsBackend.h"

namespace platform {

// Steps the Bullet world of the scene the engine hands over.
class BulletPhysicsBackend final : public PhysicsBackend {
public:
    void Step(Scene& scene, float seconds) override;
};

}  // namespace platform
