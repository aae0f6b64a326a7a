#pragma once

#include "platform/graphics/Mesh.h"
#include "platform/physics/Collider.h"

namespace platform {

// Collides with the triangles of a mesh. A concave mesh only suits static colliders (and
// kinematic bodies); on a moving body, or with `convex`, its convex hull is used instead.
// The shape is rebuilt when the mesh's revision changes.
class MeshCollider final : public Collider {
    MUD_COMPONENT(MeshCollider)
public:
    // Without one set, the collider takes its object's mesh source (the mesh filter).
    MeshPtr sharedMesh;
    bool convex = false;

    Bounds bounds() const override;
    ShapeDesc shapeDesc() const override;
    MeshPtr mesh() const;
    void Visit(FieldVisitor& v) override {
        Collider::Visit(v);
        FIELDS(v, convex);
    }
};

}  // namespace platform
