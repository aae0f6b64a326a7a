/*
 * Picks the collider's mesh and derives its bounds and shape description from it. Both go through
 * mesh(), so they agree on whether sharedMesh or the object's MeshSource supplies it.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshSource.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

MeshPtr MeshCollider::mesh() const {
    if (sharedMesh != nullptr) {
        return sharedMesh;
    }
    auto* source = gameObject().GetComponent<MeshSource>();
    return source != nullptr ? source->sourceMesh() : nullptr;
}

Bounds MeshCollider::bounds() const {
    const MeshPtr shape = mesh();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (shape == nullptr) {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    const Bounds& local = shape->bounds();
    return TransformedBox(transform().localToWorldMatrix(), local.center, local.extents);
}

ShapeDesc MeshCollider::shapeDesc() const {
    ShapeDesc desc;
    if (MeshPtr shape = mesh()) {
        desc.kind = convex ? ShapeDesc::Kind::ConvexMesh : ShapeDesc::Kind::TriangleMesh;
        // The revision is read before the pointer is moved away. Without a mesh the description
        // keeps its defaults.
        desc.revision = shape->revision();
        desc.mesh = std::move(shape);
    }
    return desc;
}

}  // namespace platform
