/*
 * Holds a square grid of heights and a separate grid of layer weights, both as flat row-by-row
 * arrays. Heights are clamped to 0..1 when written and scaled by size.y only when interpolated.
 * Each grid has its own revision, so a change of weights does not look like a change of shape.
 */
#include "platform/graphics/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

// At least two samples a side guarantee one whole cell, so dividing by resolution - 1 is defined.
TerrainData::TerrainData(int resolution, glm::vec3 size)
    : resolution_(std::max(resolution, 2)),
      size_(size),
      heights_(size_t(resolution_) * size_t(resolution_), 0.0f) {}

float TerrainData::GetHeightSample(int i, int j) const {
    i = std::clamp(i, 0, resolution_ - 1);
    j = std::clamp(j, 0, resolution_ - 1);
    return heights_[size_t(j) * size_t(resolution_) + size_t(i)];
}

// Writes outside the grid are ignored, while reads outside it return the nearest edge sample.
void TerrainData::SetHeightSample(int i, int j, float height) {
    if (i >= 0 && j >= 0 && i < resolution_ && j < resolution_) {
        heights_[size_t(j) * size_t(resolution_) + size_t(i)] = std::clamp(height, 0.0f, 1.0f);
        ++revision_;
    }
}

// A list of the wrong length changes nothing, not even the revision.
void TerrainData::SetHeights(std::vector<float> heights) {
    if (heights.size() != heights_.size()) {
        return;
    }
    for (float& h : heights) {
        h = std::clamp(h, 0.0f, 1.0f);
    }
    heights_ = std::move(heights);
    ++revision_;
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    const float cells = float(resolution_ - 1);
    const float u = std::clamp(x / size_.x, 0.0f, 1.0f) * cells;
    const float v = std::clamp(z / size_.z, 0.0f, 1.0f) * cells;
    // The cell index stops one short of the last sample so that i + 1 exists. With 3 samples over
    // 20 units, x = 15 gives u = 1.5, cell 1, fraction 0.5; x = 20 gives cell 1, fraction 1, which
    // is the last sample.
    const int i = std::min(int(u), resolution_ - 2);
    const int j = std::min(int(v), resolution_ - 2);
    const float fu = u - float(i), fv = v - float(j);
    const float h0 = GetHeightSample(i, j) * (1 - fu) + GetHeightSample(i + 1, j) * fu;
    const float h1 = GetHeightSample(i, j + 1) * (1 - fu) + GetHeightSample(i + 1, j + 1) * fu;
    return (h0 * (1 - fv) + h1 * fv) * size_.y;
}

// Takes the slope between points one sample spacing to either side. Ground rising 1 per unit along
// x gives (-1, 1, 0) before normalising, so the normal leans away from the rise.
glm::vec3 TerrainData::GetInterpolatedNormal(float x, float z) const {
    const float dx = size_.x / float(resolution_ - 1);
    const float dz = size_.z / float(resolution_ - 1);
    const float slopeX =
        (GetInterpolatedHeight(x + dx, z) - GetInterpolatedHeight(x - dx, z)) / (2 * dx);
    const float slopeZ =
        (GetInterpolatedHeight(x, z + dz) - GetInterpolatedHeight(x, z - dz)) / (2 * dz);
    return glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
}

bool TerrainData::SetAlphamaps(int resolution, int layers, std::vector<float> weights) {
    if (resolution < 1 || layers < 1 ||
        weights.size() != size_t(resolution) * size_t(resolution) * size_t(layers)) {
        return false;
    }
    alphamapResolution_ = resolution;
    alphamapLayers_ = layers;
    alphamaps_ = std::move(weights);
    ++alphamapRevision_;
    return true;
}

float TerrainData::GetAlphamap(int x, int z, int layer) const {
    if (x < 0 || z < 0 || layer < 0 || x >= alphamapResolution_ || z >= alphamapResolution_ ||
        layer >= alphamapLayers_) {
        return 0.0f;
    }
    // With resolution 4 and 3 layers, cell (2, 1) is number 6 and its layer 1 sits at 6 * 3 + 1 =
    // 19.
    const size_t cell = size_t(z) * size_t(alphamapResolution_) + size_t(x);
    return alphamaps_[cell * size_t(alphamapLayers_) + size_t(layer)];
}

}  // namespace platform
