/*
 * Decides which vertex and index streams of a changed mesh must be sent again. The mesh's revision
 * is checked first, then stream presence and counts decide on reallocation, and content hashes
 * pick out the remaining changes. The state passed in carries these facts from one call to the
 * next.
 */
#include "platform/render/MeshUploadPlan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/Mesh.h"

namespace platform {
namespace {

// Word-at-a-time mix; only has to tell "changed" from "unchanged".
uint64_t Hash(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The length goes into the seed, so it affects the result as well as the bytes.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        // Copying avoids a misaligned or wrongly typed read of the vertex data.
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    for (; i < bytes; ++i) {
        h = (h ^ p[i]) * 0x100000001b3ull;
    }
    return h;
}

template <class T>
uint64_t HashOf(const std::vector<T>& values) {
    return Hash(values.data(), values.size() * sizeof(T));
}

// Optional streams count only with one value per vertex.
template <class T>
bool Present(const std::vector<T>& values, size_t vertexCount) {
    return !values.empty() && values.size() == vertexCount;
}

}  // namespace

bool MeshUploadPlan::empty() const {
    return !reallocate && std::none_of(upload.begin(), upload.end(), [](bool b) { return b; });
}

MeshUploadPlan MeshUploadPlan::For(const Mesh& mesh, MeshUploadState& state, bool deriveNormals) {
    MeshUploadPlan plan;
    if (state.revision == mesh.revision()) {
        return plan;
    }
    const size_t vertexCount = mesh.vertices().size();
    const bool givenNormals = !deriveNormals && Present(mesh.normals(), vertexCount);
    // The entries here and in the hashes follow the order of MeshStream.
    const std::array<bool, kMeshStreamCount> present{true, deriveNormals || givenNormals,
                                                     Present(mesh.uv(), vertexCount),
                                                     Present(mesh.colors(), vertexCount), true};
    // Derived normals follow the positions, so like them they are sent without comparing.
    const std::array<uint64_t, kMeshStreamCount> hashes{
        0, givenNormals ? HashOf(mesh.normals()) : 0, present[2] ? HashOf(mesh.uv()) : 0,
        present[3] ? HashOf(mesh.colors()) : 0, HashOf(mesh.triangles())};

    // Gaining or losing a stream also reallocates: adding colours to an unchanged vertex count
    // sends every present stream again.
    plan.reallocate = state.revision == 0 || vertexCount != state.vertexCount ||
                      mesh.triangles().size() != state.indexCount || present != state.present;
    for (size_t s = 0; s < kMeshStreamCount; ++s) {
        // A new revision nearly always means moved vertices: send them without comparing.
        const bool followsPositions = s == size_t(MeshStream::Positions) ||
                                      (deriveNormals && s == size_t(MeshStream::Normals));
        const bool changed = followsPositions || hashes[s] != state.hashes[s];
        plan.upload[s] = present[s] && (plan.reallocate || changed);
    }
    // Recorded before anything is sent, so the caller must carry out the plan: a second call at
    // the same revision returns an empty one.
    state = {mesh.revision(), vertexCount, mesh.triangles().size(), present, hashes};
    return plan;
}

}  // namespace platform
