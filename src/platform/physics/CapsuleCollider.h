#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace platform {

// A capsule around `center` along a local axis; `height` includes both caps.
class CapsuleCollider final : public Collider {
    MUD_COMPONENT(CapsuleCollider)
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z

    Bounds bounds() const override;
    ShapeDesc shapeDesc() const override;
    void Visit(FieldVisitor& v) override {
        Collider::Visit(v);
        FIELDS(v, center, radius, height, direction);
    }
};

}  // namespace platform
