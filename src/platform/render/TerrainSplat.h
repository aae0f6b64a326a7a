#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/graphics/TerrainData.h"
#include "platform/graphics/Texture.h"

namespace platform {

// A terrain's layer weights as pictures the renderer samples: layer 4k + c is channel c of
// texture k, pixel (x, z) being alphamap cell (x, z). Layers past kMaxLayers are not drawn.
class TerrainSplat {
public:
    static constexpr int kMaxLayers = 8;
    static constexpr int kLayersPerTexture = 4;

    // The weight textures of `data`, rebuilt when its alphamaps change; empty without layers.
    const std::vector<TexturePtr>& Textures(const TerrainData& data);
    // The drawn layers with weight in the textures anywhere the filtered weights of the area
    // from `uvMin` to `uvMax` (0..1 over the terrain) could reach, in layer order. Layers left
    // out weigh exactly 0 there, so drawing only these gives the same picture.
    static std::vector<int> LayersIn(const TerrainData& data, glm::vec2 uvMin, glm::vec2 uvMax);

private:
    std::vector<TexturePtr> textures_;
    uint64_t revision_ = 0;
};

}  // namespace platform
