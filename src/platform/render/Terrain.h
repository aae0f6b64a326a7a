#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/graphics/TerrainData.h"
#include "platform/graphics/TerrainSource.h"
#include "platform/render/Renderer.h"
#include "platform/render/TerrainLook.h"

namespace platform {

// A height-map ground whose corner is the object's position. Scene files give the heights
// (`heights`, resolution² values 0..1, row after row) or let rolling hills be made from
// `seed` with `hills` bumps across each side. It is drawn in square patches that cameras
// cull one by one; the patches follow changes of the data. Once the data has texture-layer
// weights, material i is layer i and the layers are blended by their weights; until then each
// material covers the whole ground.
class Terrain final : public Renderer, public TerrainSource {
    MUD_COMPONENT(Terrain)
public:
    int resolution = 65;
    glm::vec3 size{100.0f, 10.0f, 100.0f};
    int seed = 1;
    float hills = 4.0f;
    std::vector<float> heights;

    void Visit(FieldVisitor& v) override;

    const TerrainDataPtr& terrainData();
    void SetTerrainData(TerrainDataPtr data);
    TerrainDataPtr sourceTerrainData() override { return terrainData(); }
    // World height of the ground below a world point.
    float SampleHeight(glm::vec3 worldPosition);

    // The layers baked for drawing: the patches carry its colours, the renderer its detail.
    // No sample colours while the data has no layers.
    const TerrainLook::Baked& look() { return look_.Bake(*terrainData(), sharedMaterials()); }

    // Sample cells along each side of a patch.
    static constexpr int kPatchCells = 32;

    Bounds bounds() override;
    size_t partCount() override { return patches().size(); }
    MeshPtr partMesh(size_t part) override { return patches()[part]; }
    // Patch `part` from every kFarStep-th sample, for drawing far from the camera.
    MeshPtr farPartMesh(size_t part);
    static constexpr int kFarStep = 2;
    static constexpr float kFarSkirt = 1.0f;  // metres
    Bounds partBounds(size_t part) override;

private:
    // The sample cells a patch covers: its first one and how many along each side.
    struct PatchCells {
        glm::ivec2 first;
        glm::ivec2 count;
    };
    static std::vector<PatchCells> PatchGrid(const TerrainData& data);
    // Puts the baked look of a patch's samples into its vertices: the colour and the third
    // detail weight as colours, the first two detail weights as UVs (the shader finds the
    // ground's UVs from the positions).
    static void BakeInto(Mesh& patch, const TerrainData& data, const TerrainLook::Baked& baked);
    const std::vector<MeshPtr>& patches();

    TerrainDataPtr data_;
    std::vector<MeshPtr> patches_;
    std::vector<MeshPtr> farPatches_;  // built with patches_, on first use
    uint64_t patchRevision_ = 0;
    uint64_t patchLookRevision_ = 0;
    TerrainLook look_;
};

}  // namespace platform
