#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider final : public Collider {
    MUD_COMPONENT(BoxCollider)
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    Bounds bounds() const override;
    ShapeDesc shapeDesc() const override;
    void Visit(FieldVisitor& v) override {
        Collider::Visit(v);
        FIELDS(v, center, size);
    }
};

}  // namespace platform
