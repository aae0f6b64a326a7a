#include "ground/RainDropPicture.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/ui/SpriteLibrary.h"

namespace mudtruck {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// u across, v up, both 0..1. Returns grey level and alpha.
glm::vec2 Pixel(float u, float v) {
    // A bead that narrows towards its top: the width shrinks with the height.
    const float x = (u - 0.5f) * 2.0f;
    const float y = (v - 0.42f) * 2.0f;
    const float narrowing = 1.0f - 0.35f * std::max(y, 0.0f);
    const float r = std::sqrt(x * x / (narrowing * narrowing) + y * y / 1.1f);
    if (r >= 1.0f) {
        return {0.0f, 0.0f};
    }
    const float rim = SmoothStep(0.7f, 0.95f, r) * (1.0f - SmoothStep(0.95f, 1.0f, r));
    // Light from above: the upper rim bright, the lower one dark.
    const float lit = 0.5f + 0.5f * std::clamp(y, -1.0f, 1.0f);
    const float spot = 1.0f - SmoothStep(0.0f, 0.18f, std::hypot(x + 0.3f, y - 0.35f));
    const float grey = std::clamp(0.35f + 0.6f * lit * rim + 0.65f * spot, 0.0f, 1.0f);
    const float alpha = std::clamp(0.18f + 0.7f * rim + 0.8f * spot, 0.0f, 1.0f) *
                        (1.0f - SmoothStep(0.97f, 1.0f, r));
    return {grey, alpha};
}

}  // namespace

void RainDropPicture::Register() {
    // Drawn once per run: the picture never changes, and the sprite library may be cleared.
    static const platform::TexturePtr picture = Make();
    platform::SpriteLibrary::Register(kName, picture);
}

platform::TexturePtr RainDropPicture::Make() {
    auto texture = std::make_shared<platform::Texture>(kWidth, kHeight, kName);
    std::vector<glm::u8vec4> pixels(size_t(kWidth) * size_t(kHeight));
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            // Row 0 is the bottom row.
            const glm::vec2 p =
                Pixel((float(column) + 0.5f) / float(kWidth), (float(row) + 0.5f) / float(kHeight));
            pixels[size_t(row) * size_t(kWidth) + size_t(column)] =
                glm::u8vec4(glm::round(glm::vec4(p.x, p.x, p.x, p.y) * 255.0f));
        }
    }
    texture->SetPixels(std::move(pixels));
    texture->wrapMode = platform::WrapMode::Clamp;
    return texture;
}

}  // namespace mudtruck
