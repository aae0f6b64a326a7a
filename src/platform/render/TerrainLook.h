#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/graphics/TerrainData.h"
#include "platform/graphics/Texture.h"
#include "platform/render/Material.h"

namespace platform {

// A terrain's layers baked for drawing with one texture read a pixel, however many layers
// weigh on it:
// - at every height sample, a colour: the layers' mean colours blended by their weights, with
//   broad light and dark patches so the ground far away shows no repeating tile, and the
//   edges between layers frayed by noise instead of following the weight cells; and how much
//   each detail channel shows there (summing to 1).
// - `detail` (one tile, repeated `detailScale` times across the terrain): the brightness of
//   up to four layer pictures, one a channel, as a factor about 0.5 (0.5 leaves the colour as
//   it is). Its mip levels fade to 0.5, so the detail reads near and dies out far.
// Rebuilt when the weights, the heights' grid, the layer count or the layer pictures change.
class TerrainLook {
public:
    static constexpr int kDetailChannels = 4;

    struct Baked {
        // resolution² each, row after row; empty without layers.
        std::vector<glm::vec3> sampleColours;
        std::vector<glm::vec4> sampleDetail;
        TexturePtr detail;
        glm::vec2 detailScale{1.0f};
        uint64_t revision = 0;  // new with every bake
    };

    const Baked& Bake(const TerrainData& data, const std::vector<MaterialPtr>& layers);

    // The layers' weights at `uv` (0..1 over the terrain) as the filtered weight cells give
    // them, summing to 1 (layer 0 alone where none weighs).
    static std::vector<float> WeightsAt(const TerrainData& data, glm::vec2 uv);

private:
    Baked baked_;
    uint64_t alphamapRevision_ = 0;
    int resolution_ = 0;
    std::vector<uint64_t> layerRevisions_;
};

}  // namespace platform
