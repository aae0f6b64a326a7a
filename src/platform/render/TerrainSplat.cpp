/*
 * Packs layer weights into RGBA textures, four layers to each, and works out which layers matter
 * over a given area. Textures() and LayersIn() apply the same byte rounding and the same cap on
 * layers, so a layer is judged by exactly the value its texture holds.
 */
#include "platform/render/TerrainSplat.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Weights below about 0.002 (half of 1/255) round to 0 and count as absent.
uint8_t Byte(float weight) {
    return uint8_t(std::lround(std::clamp(weight, 0.0f, 1.0f) * 255.0f));
}

TexturePtr Weights(const TerrainData& data, int firstLayer) {
    const int resolution = data.alphamapResolution();
    auto texture = std::make_shared<Texture>(resolution, resolution, "Terrain Splat");
    // Keeps filtering at one edge of the terrain from mixing in weights from the opposite edge.
    texture->wrapMode = WrapMode::Clamp;
    std::vector<glm::u8vec4> pixels(size_t(resolution) * size_t(resolution));
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            glm::u8vec4& pixel = pixels[size_t(z) * size_t(resolution) + size_t(x)];
            for (int c = 0; c < TerrainSplat::kLayersPerTexture; ++c) {
                pixel[c] = Byte(data.GetAlphamap(x, z, firstLayer + c));
            }
        }
    }
    texture->SetPixels(std::move(pixels));
    return texture;
}

}  // namespace

std::vector<int> TerrainSplat::LayersIn(const TerrainData& data, glm::vec2 uvMin, glm::vec2 uvMax) {
    const int resolution = data.alphamapResolution();
    const int layers = std::min(data.alphamapLayers(), kMaxLayers);
    // Bilinear filtering reads the cells around each point: one cell more on every side
    // covers them, and a second one any rounding.
    const auto cell = [resolution](float uv, int margin) {
        // With 64 cells, uv 0.5 is cell 32, so margins of -2 and 2 scan cells 30 to 34. A uv of 1
        // would give cell 64 and is clamped to 63.
        return std::clamp(int(std::floor(uv * float(resolution))) + margin, 0, resolution - 1);
    };
    std::vector<int> used;
    for (int layer = 0; layer < layers; ++layer) {
        bool weighs = false;
        // Both loops test `weighs`, so the scan ends at the first cell that counts.
        for (int z = cell(uvMin.y, -2); z <= cell(uvMax.y, 2) && !weighs; ++z) {
            for (int x = cell(uvMin.x, -2); x <= cell(uvMax.x, 2) && !weighs; ++x) {
                weighs = Byte(data.GetAlphamap(x, z, layer)) > 0;
            }
        }
        if (weighs) {
            used.push_back(layer);
        }
    }
    return used;
}

const std::vector<TexturePtr>& TerrainSplat::Textures(const TerrainData& data) {
    if (revision_ == data.alphamapRevision()) {
        return textures_;
    }
    revision_ = data.alphamapRevision();
    textures_.clear();
    const int layers = std::min(data.alphamapLayers(), kMaxLayers);
    // Six layers make two textures, starting at layers 0 and 4.
    for (int first = 0; first < layers; first += kLayersPerTexture) {
        textures_.push_back(Weights(data, first));
    }
    return textures_;
}

}  // namespace platform
