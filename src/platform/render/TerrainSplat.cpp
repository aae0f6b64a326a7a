#include "platform/render/TerrainSplat.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

uint8_t Byte(float weight) {
    return uint8_t(std::lround(std::clamp(weight, 0.0f, 1.0f) * 255.0f));
}

TexturePtr Weights(const TerrainData& data, int firstLayer) {
    const int resolution = data.alphamapResolution();
    auto texture = std::make_shared<Texture>(resolution, resolution, "Terrain Splat");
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

const std::vector<TexturePtr>& TerrainSplat::Textures(const TerrainData& data) {
    if (revision_ == data.alphamapRevision()) {
        return textures_;
    }
    revision_ = data.alphamapRevision();
    textures_.clear();
    const int layers = std::min(data.alphamapLayers(), kMaxLayers);
    for (int first = 0; first < layers; first += kLayersPerTexture) {
        textures_.push_back(Weights(data, first));
    }
    return textures_;
}

}  // namespace platform
