/*
 * Writes a terrain's texture-layer weights at Awake and reads them back for a world position.
 * Paint gives each alphamap cell a single layer of weight 1; GetTextureMix turns a position into a
 * cell and copies that cell's weights. Reading uses the terrain's own data and nothing of this
 * component, so the two halves share only the alphamap.
 */
#include "ground/TerrainSurface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace mudtruck {

void TerrainSurface::Awake() {
    platform::Terrain* terrain = gameObject().GetComponent<platform::Terrain>();
    if (terrain == nullptr || alphamapResolution < 1 || layerCount < 1) {
        platform::Log::Error("TerrainSurface on '" + gameObject().name() +
                             "': needs a Terrain, a positive alphamapResolution and layerCount; "
                             "the ground has no texture layers");
        return;
    }
    platform::TerrainData& data = *terrain->terrainData();
    data.SetAlphamaps(alphamapResolution, layerCount, Paint(data.size()));
}

std::vector<float> TerrainSurface::Paint(glm::vec3 size) const {
    const size_t layers = size_t(layerCount);
    // The vector starts out all zero, so only the winning layer of each cell has to be written.
    std::vector<float> weights(size_t(alphamapResolution) * size_t(alphamapResolution) * layers);
    const float cellX = size.x / float(alphamapResolution);
    const float cellZ = size.z / float(alphamapResolution);
    for (int z = 0; z < alphamapResolution; ++z) {
        for (int x = 0; x < alphamapResolution; ++x) {
            // A cell is judged by its centre: with 64 cells over 128 m, cell 0 is tested at 1 m.
            const glm::vec2 centre{(float(x) + 0.5f) * cellX, (float(z) + 0.5f) * cellZ};
            int layer = 0;
            for (const TerrainPatch& patch : patches) {
                const glm::vec2 lo = glm::min(patch.from, patch.to);
                const glm::vec2 hi = glm::max(patch.from, patch.to);
                // The upper edges are excluded, so of two patches that meet at an edge only one
                // claims a centre lying on it.
                if (centre.x >= lo.x && centre.x < hi.x && centre.y >= lo.y && centre.y < hi.y) {
                    // The clamp keeps a layer number outside the range from writing into another
                    // cell's weights.
                    layer = std::clamp(patch.layer, 0, layerCount - 1);
                }
            }
            // Rows run along z, and each cell holds its layers side by side: with 64 cells a row
            // and 3 layers, x 2, z 1, layer 1 is at (64 + 2) * 3 + 1 = 199.
            const size_t cell = size_t(z) * size_t(alphamapResolution) + size_t(x);
            weights[cell * layers + size_t(layer)] = 1.0f;
        }
    }
    return weights;
}

std::vector<float> TerrainSurface::GetTextureMix(glm::vec3 worldPos) {
    platform::Terrain* terrain = ActiveTerrain(platform::SceneManager::ActiveScene());
    return terrain != nullptr ? GetTextureMix(*terrain, worldPos) : std::vector<float>{};
}

std::vector<float> TerrainSurface::GetTextureMix(platform::Terrain& terrain, glm::vec3 worldPos) {
    std::vector<float> mix;
    GetTextureMix(terrain, worldPos, mix);
    return mix;
}

void TerrainSurface::GetTextureMix(platform::Terrain& terrain, glm::vec3 worldPos,
                                   std::vector<float>& mix) {
    // Emptied before any return, so the caller never sees the previous call's weights.
    mix.clear();
    const platform::TerrainData& data = *terrain.terrainData();
    const int resolution = data.alphamapResolution();
    const glm::vec3 corner = terrain.transform().position();
    // With the corner at x -50, a width of 100 m and 64 cells, x 0 gives u = 32.
    const float u = (worldPos.x - corner.x) / data.size().x * float(resolution);
    const float v = (worldPos.z - corner.z) / data.size().z * float(resolution);
    // Off the terrain there is no mix; the far edge itself still reads the last cell.
    if (resolution < 1 ||
        !(u >= 0.0f && v >= 0.0f && u <= float(resolution) && v <= float(resolution))) {
        // The range test is negated as a whole so that a NaN coordinate ends here too, before the
        // cast to int.
        return;
    }
    const int x = std::min(int(u), resolution - 1);
    const int z = std::min(int(v), resolution - 1);
    for (int layer = 0; layer < data.alphamapLayers(); ++layer) {
        mix.push_back(data.GetAlphamap(x, z, layer));
    }
}

platform::Terrain* TerrainSurface::ActiveTerrain(const platform::Scene& scene) {
    return scene.FindObjectOfType<platform::Terrain>();
}

}  // namespace mudtruck
