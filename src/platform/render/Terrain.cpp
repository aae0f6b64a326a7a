/*
 * Turns a height map into patch meshes and keeps them in step with the data. terrainData() makes
 * the heights on first use, patches() builds the near meshes from them and from the baked look,
 * and farPartMesh() adds a coarse set when asked. Bounds and part queries go through patches(), so
 * a plain query may trigger a rebuild. Staleness is judged by two revision numbers, one for the
 * data and one for the look.
 */
#include "platform/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/Noise.h"

namespace platform {
namespace {

std::vector<float> RollingHills(int resolution, int seed, float hills) {
    std::vector<float> samples;
    samples.reserve(size_t(resolution) * size_t(resolution));
    for (int j = 0; j < resolution; ++j) {
        for (int i = 0; i < resolution; ++i) {
            // Dividing by resolution - 1 puts the last sample exactly on `hills`: with 65 samples
            // and 4 hills, sample 16 is at 1.0 and sample 64 at 4.0. The resolution must be at
            // least 2.
            const float u = float(i) / float(resolution - 1) * hills;
            const float v = float(j) / float(resolution - 1) * hills;
            samples.push_back(Noise::Fractal(u, v, glm::ivec2(0), 4, uint32_t(seed)));
        }
    }
    return samples;
}

}  // namespace

void Terrain::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    FIELDS(v, resolution, size, seed, hills, heights);
}

const TerrainDataPtr& Terrain::terrainData() {
    if (data_ == nullptr) {
        data_ = std::make_shared<TerrainData>(resolution, size);
        // Reads the resolution back from the data, so the check and the hills fit the grid
        // actually made. A resolution of 65 needs 4225 heights.
        const size_t count = size_t(data_->resolution()) * size_t(data_->resolution());
        if (!heights.empty() && heights.size() != count) {
            Log::Error("terrain '" + gameObject().name() + "': " + std::to_string(heights.size()) +
                       " heights for a resolution of " + std::to_string(data_->resolution()) +
                       " (needs " + std::to_string(count) + "); making hills instead");
        }
        // An empty list takes the hills silently; only a filled list of the wrong length is logged
        // above.
        data_->SetHeights(heights.size() == count ? heights
                                                  : RollingHills(data_->resolution(), seed, hills));
    }
    return data_;
}

void Terrain::SetTerrainData(TerrainDataPtr data) {
    data_ = std::move(data);
    // New data may carry the same revision number as the old, so emptying the patches is what
    // forces the rebuild, which in turn empties farPatches_.
    patches_.clear();
    look_ = TerrainLook{};
}

float Terrain::SampleHeight(glm::vec3 worldPosition) {
    // Only the position is taken off; rotation and scale play no part here.
    const glm::vec3 local = worldPosition - transform().position();
    return terrainData()->GetInterpolatedHeight(local.x, local.z) + transform().position().y;
}

std::vector<Terrain::PatchCells> Terrain::PatchGrid(const TerrainData& data) {
    std::vector<PatchCells> grid;
    // There is one cell fewer than samples. 70 samples give 69 cells, cut into patches of 32, 32
    // and 5. Near and far meshes both follow this row-by-row order, so a part index means the same
    // ground in both.
    const int cells = data.resolution() - 1;
    for (int j = 0; j < cells; j += kPatchCells) {
        for (int i = 0; i < cells; i += kPatchCells) {
            grid.push_back(
                {{i, j}, {std::min(kPatchCells, cells - i), std::min(kPatchCells, cells - j)}});
        }
    }
    return grid;
}

void Terrain::BakeInto(Mesh& patch, const TerrainData& data, const TerrainLook::Baked& baked) {
    // Each vertex takes the look of the sample it stands on.
    const int n = data.resolution();
    std::vector<glm::vec4> colours;
    std::vector<glm::vec2> weights;
    for (const glm::vec3& v : patch.vertices()) {
        // Vertex positions are turned back into sample indices: with 65 samples over 100 units, x
        // = 50 gives 32. Rounding absorbs float error that truncation would turn into the
        // neighbouring sample.
        const int i = std::clamp(int(std::lround(v.x / data.size().x * float(n - 1))), 0, n - 1);
        const int j = std::clamp(int(std::lround(v.z / data.size().z * float(n - 1))), 0, n - 1);
        const size_t at = size_t(j) * size_t(n) + size_t(i);
        colours.emplace_back(baked.sampleColours[at], baked.sampleDetail[at].z);
        weights.emplace_back(baked.sampleDetail[at].x, baked.sampleDetail[at].y);
    }
    patch.SetColors(std::move(colours));
    patch.SetUV(std::move(weights));
}

MeshPtr Terrain::farPartMesh(size_t part) {
    // This call must come first: it empties farPatches_ whenever it rebuilds, and the size
    // mismatch below is the sign to build the coarse set again.
    const std::vector<MeshPtr>& near = patches();
    if (farPatches_.size() != near.size()) {
        const TerrainData& data = *terrainData();
        const TerrainLook::Baked& baked = look();
        farPatches_.clear();
        for (const PatchCells& cells : PatchGrid(data)) {
            farPatches_.push_back(MeshGenerator::TerrainPatchCoarse(data, cells.first, cells.count,
                                                                    kFarStep, kFarSkirt));
            if (!baked.sampleColours.empty()) {
                BakeInto(*farPatches_.back(), data, baked);
            }
        }
    }
    return farPatches_[part];
}

const std::vector<MeshPtr>& Terrain::patches() {
    const TerrainData& data = *terrainData();
    const TerrainLook::Baked& baked = look();
    if (!patches_.empty() && patchRevision_ == data.revision() &&
        patchLookRevision_ == baked.revision) {
        return patches_;
    }
    std::vector<MeshPtr> built;
    for (const PatchCells& patch : PatchGrid(data)) {
        built.push_back(MeshGenerator::TerrainPatch(data, patch.first, patch.count));
        if (!baked.sampleColours.empty()) {
            BakeInto(*built.back(), data, baked);
        }
    }
    if (patches_.size() != built.size()) {
        patches_ = std::move(built);
    } else {
        // Same grid: only positions and normals move, so the uploads stay small.
        for (size_t p = 0; p < built.size(); ++p) {
            // The Mesh objects stay the same, so pointers already handed out by partMesh() show
            // the new shape.
            patches_[p]->SetVertices(built[p]->vertices());
            patches_[p]->SetNormals(built[p]->normals());
            patches_[p]->SetColors(built[p]->colors());
            patches_[p]->SetUV(built[p]->uv());
            // partBounds() and bounds() read these, so they have to follow the moved vertices.
            patches_[p]->RecalculateBounds();
        }
    }
    patchRevision_ = data.revision();
    patchLookRevision_ = baked.revision;
    farPatches_.clear();
    return patches_;
}

Bounds Terrain::partBounds(size_t part) {
    return TransformBounds(patches()[part]->bounds(), transform().localToWorldMatrix());
}

Bounds Terrain::bounds() {
    const std::vector<MeshPtr>& all = patches();
    // Starts from a real patch so that no unrelated point enters the box; this needs at least one
    // patch.
    Bounds local = all.front()->bounds();
    for (const MeshPtr& patch : all) {
        local.Encapsulate(patch->bounds().min());
        local.Encapsulate(patch->bounds().max());
    }
    return TransformBounds(local, transform().localToWorldMatrix());
}

}  // namespace platform
