/*
 * Draws the mud picture pixel by pixel from seeded noise, so every run gives the same image.
 * Register makes it once and enters it in the sprite library; Make fills the texture through
 * Pixel, which derives coverage and colour separately.
 */
#include "ground/MudSplashPicture.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/Noise.h"
#include "platform/ui/SpriteLibrary.h"

namespace mudtruck {
namespace {

constexpr uint32_t kSeed = 17;
// Clot coverage from the middle (0) to the corners (about 1.4) of the screen.
constexpr float kClearUpTo = 0.62f;
// With neutral noise, coverage is half at a distance of 0.835, midway between the two limits.
constexpr float kSolidFrom = 1.05f;
constexpr glm::vec3 kWetMud{0.30f, 0.21f, 0.12f};
constexpr glm::vec3 kDryMud{0.45f, 0.34f, 0.22f};

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::u8vec4 Pixel(float u, float v) {
    const float aspect = float(MudSplashPicture::kHeight) / float(MudSplashPicture::kWidth);
    // Distance is 1 at the middle of each screen edge and about 1.41 in the corners.
    const float reach = glm::length(glm::vec2(u - 0.5f, v - 0.5f) * 2.0f);
    // Scaling v by the aspect, 288 / 512 = 0.5625, keeps clots from being squashed on the wide
    // picture.
    const float clots = platform::Noise::Fractal(u * 7.0f, v * 7.0f * aspect, {}, 4, kSeed);
    // Noise shifts the distance before the threshold, which breaks the border into ragged clots
    // instead of a smooth ellipse.
    const float cover = SmoothStep(kClearUpTo, kSolidFrom, reach + (clots - 0.5f) * 0.7f);
    // A different seed keeps the colour pattern from following the clots.
    const float shade = platform::Noise::Fractal(u * 23.0f, v * 23.0f * aspect, {}, 3, kSeed + 1);
    const glm::vec3 colour = glm::mix(kWetMud, kDryMud, shade);
    return glm::u8vec4(glm::round(glm::vec4(colour, cover) * 255.0f));
}

}  // namespace

void MudSplashPicture::Register() {
    // Drawn once per run: the picture never changes, and the sprite library may be cleared.
    static const platform::TexturePtr picture = Make();
    platform::SpriteLibrary::Register(kName, picture);
}

platform::TexturePtr MudSplashPicture::Make() {
    auto texture = std::make_shared<platform::Texture>(kWidth, kHeight, kName);
    std::vector<glm::u8vec4> pixels(size_t(kWidth) * size_t(kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pixels[size_t(y) * size_t(kWidth) + size_t(x)] =
                Pixel((float(x) + 0.5f) / float(kWidth), (float(y) + 0.5f) / float(kHeight));
        }
    }
    texture->SetPixels(std::move(pixels));
    texture->wrapMode = platform::WrapMode::Clamp;
    return texture;
}

}  // namespace mudtruck
