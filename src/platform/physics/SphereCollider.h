#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace platform {

// A sphere around `center` (local space); the largest axis of the object's scale scales it.
class SphereCollider final : public Collider {
    MUD_COMPONENT(SphereCollider)
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    Bounds bounds() const override;
    ShapeDesc shapeDesc() const override;
    void Visit(FieldVisitor& v) override {
        Collider::Visit(v);
        FIELDS(v, center, radius);
    }
};

}  // namespace platform
