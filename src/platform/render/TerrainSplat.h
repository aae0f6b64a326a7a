#pragma once

#include <cstdint>
#include <vector>

#include "platform/TerrainData.h"
#include "platform/Texture.h"

namespace platform {

// A terrain's layer weights as pictures the renderer samples: layer 4k + c is channel c of
// texture k, pixel (x, z) being alphamap cell (x, z). Layers past kMaxLayers are not drawn.
class TerrainSplat {
public:
    static constexpr int kMaxLayers = 8;
    static constexpr int kLayersPerTexture = 4;

    // The weight textures of `data`, rebuilt when its alphamaps change; empty without layers.
    const std::vector<TexturePtr>& Textures(const TerrainData& data);

private:
    std::vector<TexturePtr> textures_;
    uint64_t revision_ = 0;
};

}  // namespace platform
