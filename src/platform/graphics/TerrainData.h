#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace platform {

// A square height map shared by the terrain's renderer and its height-field collider.
// Sample (i, j) lies at x = i / (resolution - 1) · size.x, z = j / (resolution - 1) · size.z
// from the terrain's corner; heights are 0..1 of size.y.
class TerrainData {
public:
    TerrainData(int resolution, glm::vec3 size);

    int resolution() const { return resolution_; }
    glm::vec3 size() const { return size_; }
    uint64_t revision() const { return revision_; }

    float GetHeightSample(int i, int j) const;  // 0..1, clamped to the grid
    void SetHeightSample(int i, int j, float height);
    void SetHeights(std::vector<float> heights);  // resolution² values, row j after row j - 1
    // World height above the corner at a local (x, z), bilinear between samples.
    float GetInterpolatedHeight(float x, float z) const;
    glm::vec3 GetInterpolatedNormal(float x, float z) const;

    // Texture-layer weights ("alphamap"): a square grid of cells over the whole terrain, each
    // with one weight per layer. Cell (x, z) covers x / alphamapResolution · size.x onwards.
    // Empty (no layers) until set.
    int alphamapResolution() const { return alphamapResolution_; }
    int alphamapLayers() const { return alphamapLayers_; }
    uint64_t alphamapRevision() const { return alphamapRevision_; }
    // resolution² × layers weights, layer after layer within a cell, cell x after x - 1 within
    // row z. Returns false and keeps the old weights when the count does not match.
    bool SetAlphamaps(int resolution, int layers, std::vector<float> weights);
    // 0 outside the grid or the layers.
    float GetAlphamap(int x, int z, int layer) const;

private:
    int resolution_;
    glm::vec3 size_;
    std::vector<float> heights_;
    uint64_t revision_ = 1;
    int alphamapResolution_ = 0;
    int alphamapLayers_ = 0;
    std::vector<float> alphamaps_;
    uint64_t alphamapRevision_ = 1;
};

using TerrainDataPtr = std::shared_ptr<TerrainData>;

}  // namespace platform
