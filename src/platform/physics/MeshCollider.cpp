#include "platform/physics/MeshCollider.h"

#include "platform/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

Bounds MeshCollider::bounds() const {
    if (sharedMesh == nullptr) {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    const Bounds& local = sharedMesh->bounds();
    return TransformedBox(transform().localToWorldMatrix(), local.center, local.extents);
}

ShapeSpec MeshCollider::shapeSpec() const {
    ShapeSpec spec;
    if (sharedMesh != nullptr) {
        spec.kind = convex ? ShapeSpec::Kind::ConvexMesh : ShapeSpec::Kind::TriangleMesh;
        spec.mesh = sharedMesh;
        spec.revision = sharedMesh->revision();
    }
    return spec;
}

}  // namespace platform
