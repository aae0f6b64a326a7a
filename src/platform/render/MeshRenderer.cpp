/*
 * Reaches the mesh through the filter on the same object and turns the mesh's own bounds into
 * world bounds.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace platform {

MeshFilter* MeshRenderer::filter() {
    // Looked up again whenever the reference is null, so a filter added later is still found.
    if (filter_.get() == nullptr) {
        filter_ = gameObject().GetComponent<MeshFilter>();
    }
    return filter_.get();
}

MeshPtr MeshRenderer::mesh() {
    MeshFilter* meshFilter = filter();
    return meshFilter != nullptr ? meshFilter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() {
    const MeshPtr drawn = mesh();
    if (drawn == nullptr) {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    return TransformBounds(drawn->bounds(), transform().localToWorldMatrix());
}

}  // namespace platform
