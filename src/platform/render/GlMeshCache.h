#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "platform/graphics/Mesh.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshUploadPlan.h"

namespace platform {

// A mesh's GPU copy: one buffer per stream, so a deformed mesh resends only its positions.
struct GlMesh {
    GLuint vao = 0;
    std::array<GLuint, kMeshStreamCount> buffers{};
    GLsizei indexCount = 0;
    MeshUploadState state;
    std::weak_ptr<const Mesh> source;

    bool Has(MeshStream stream) const { return state.present[size_t(stream)]; }
};

// GPU copies of the meshes drawn, brought up to date when a mesh's revision changes.
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh ready to draw (its vertex array bound); nullptr when it has no triangles.
    // `deriveNormals` lights the copy with normals worked out from its triangles.
    const GlMesh* Prepare(const MeshPtr& mesh, bool deriveNormals = false);
    // Frees the copies of meshes that no longer exist.
    void DropUnused();

private:
    std::unordered_map<const Mesh*, GlMesh> meshes_;
};

}  // namespace platform
