#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class Mesh;

enum class MeshStream { Positions, Normals, Uvs, Colors, Indices, Count };
inline constexpr size_t kMeshStreamCount = size_t(MeshStream::Count);

// What the GPU copy of a mesh last received.
struct MeshUploadState {
    uint64_t revision = 0;  // 0: nothing uploaded yet
    size_t vertexCount = 0;
    size_t indexCount = 0;
    std::array<bool, kMeshStreamCount> present{};
    std::array<uint64_t, kMeshStreamCount> hashes{};
};

// Which streams of a changed mesh to send. Deforming meshes rewrite only their positions
// every few frames, so the other streams are compared by content and stay on the GPU when
// they did not change; a change in vertex or index count reallocates everything.
struct MeshUploadPlan {
    bool reallocate = false;
    std::array<bool, kMeshStreamCount> upload{};

    bool empty() const;
    bool Uploads(MeshStream stream) const { return upload[size_t(stream)]; }

    // The plan for bringing `state` up to `mesh`; `state` then describes the mesh. With
    // `deriveNormals` the normals are worked out from the triangles, so they are always
    // present and are sent whenever the positions are.
    static MeshUploadPlan For(const Mesh& mesh, MeshUploadState& state, bool deriveNormals = false);
};

}  // namespace platform
