#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/graphics/Mesh.h"
#include "platform/render/Gl.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/ShadowReach.h"

namespace platform {

// Element buffers holding meshes' triangles in the order of a shadow split, bound in place of
// a mesh's own indices for its draws, so a patch is drawn in two calls whatever the pieces.
class GlSplitIndices {
public:
    GlSplitIndices() = default;
    ~GlSplitIndices();
    GlSplitIndices(const GlSplitIndices&) = delete;
    GlSplitIndices& operator=(const GlSplitIndices&) = delete;

    // Binds `split` of `mesh` to the vertex array bound now (the mesh's, from the mesh cache),
    // sending it when it changed.
    void Bind(const MeshPtr& mesh, const ShadowReach::Split& split);
    // Puts the mesh's own indices back in its vertex array, still bound.
    static void Restore(const GlMesh& mesh);
    // Frees the buffers of meshes no longer alive; once a frame.
    void DropUnused();

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        GLuint buffer = 0;
        uint64_t stamp = 0;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace platform
