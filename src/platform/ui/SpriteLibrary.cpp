/*
 * Hands out textures by name from one shared map, filling it on demand. Get() looks in the map
 * first, then tries the shapes drawn in code, then a file under the data folder, and stores
 * whatever came of it. The shapes are signed distance functions over a unit square with y pointing
 * up, which MakeShape() samples into white pixels with varying alpha.
 */
#include "platform/ui/SpriteLibrary.h"

#include <stb_image.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <map>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

using SignedDistance = std::function<float(glm::vec2)>;

// A white shape whose edge is where `distance` (in picture widths, negative inside) is 0,
// smoothed over one pixel.
TexturePtr MakeShape(std::string name, int size, const SignedDistance& distance) {
    auto texture = std::make_shared<Texture>(size, size, std::move(name));
    std::vector<glm::u8vec4> pixels(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at the pixel's centre, so a shape symmetric about 0.5 comes out symmetric in
            // pixels.
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / float(size);
            // The distance is scaled to pixels: on the edge alpha is 0.5, half a pixel inside it
            // reaches 1 and half a pixel outside it reaches 0.
            const float alpha = std::clamp(0.5f - distance(p) * float(size), 0.0f, 1.0f);
            pixels[size_t(y) * size_t(size) + size_t(x)] = {255, 255, 255, uint8_t(alpha * 255)};
        }
    }
    texture->SetPixels(std::move(pixels));
    texture->wrapMode = WrapMode::Clamp;
    return texture;
}

// Clamping t to 0..1 measures to the nearer end beyond the segment, which gives strokes round
// caps. The ends must differ, or the division is by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Measures to a smaller box and then grows it by the radius. With halfSize 0.48 and radius 0.16,
// the point (0.98, 0.5) has q = (0.16, -0.32), so the result is 0.16 + 0 - 0.16 = 0, exactly on
// the edge.
float RoundedBox(glm::vec2 p, float halfSize, float radius) {
    const glm::vec2 q = glm::abs(p - 0.5f) - glm::vec2(halfSize - radius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A triangle pointing down, as a downward arrow for drop-down lists.
float DownArrow(glm::vec2 p) {
    const glm::vec2 a{0.15f, 0.7f}, b{0.85f, 0.7f}, c{0.5f, 0.3f};
    // Signed distance to the line through two corners, negative on its right. The corners run
    // clockwise, so the inside is negative for all three sides and the largest of them decides;
    // listing them the other way round would break the shape.
    const auto side = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 edge = glm::normalize(to - from);
        return edge.x * (p.y - from.y) - edge.y * (p.x - from.x);
    };
    return std::max({side(a, b), side(b, c), side(c, a)});
}

// An arrow pointing right, for pointers that show the player where to move a control.
float RightArrow(glm::vec2 p) {
    const glm::vec2 a{0.5f, 0.12f}, b{0.5f, 0.88f}, c{0.95f, 0.5f};
    const auto side = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 edge = glm::normalize(to - from);
        return edge.x * (p.y - from.y) - edge.y * (p.x - from.x);
    };
    const float head = std::max({side(a, b), side(b, c), side(c, a)});
    // The shaft runs to x = 0.55, past the head's base at 0.5, so the two overlap without a gap;
    // the smaller distance below joins them.
    const float shaft = SegmentDistance(p, {0.12f, 0.5f}, {0.55f, 0.5f}) - 0.11f;
    return std::min(head, shaft);
}

TexturePtr MakeBuiltIn(std::string_view name) {
    const std::string key(name);
    if (name == "circle") {
        return MakeShape(key, 64, [](glm::vec2 p) { return glm::length(p - 0.5f) - 0.47f; });
    }
    if (name == "ring") {
        // A band around radius 0.41 with half-width 0.065, so it covers radii from 0.345 to 0.475.
        return MakeShape(
            key, 128, [](glm::vec2 p) { return std::abs(glm::length(p - 0.5f) - 0.41f) - 0.065f; });
    }
    if (name == "rounded") {
        return MakeShape(key, 64, [](glm::vec2 p) { return RoundedBox(p, 0.48f, 0.16f); });
    }
    if (name == "check") {
        return MakeShape(key, 64, [](glm::vec2 p) {
            return std::min(SegmentDistance(p, {0.2f, 0.52f}, {0.42f, 0.28f}),
                            SegmentDistance(p, {0.42f, 0.28f}, {0.82f, 0.76f})) -
                   0.07f;
        });
    }
    if (name == "arrow") {
        return MakeShape(key, 32, DownArrow);
    }
    if (name == "pointer") {
        return MakeShape(key, 64, RightArrow);
    }
    return nullptr;
}

// Rows come top first from the file; textures keep the bottom row first.
TexturePtr LoadPicture(std::string_view name) {
    if (std::string problem = Resources::ReferenceProblem(name); !problem.empty()) {
        Log::Error("picture '" + std::string(name) + "': " + problem +
                   "; drawing plain colour instead");
        return nullptr;
    }
    const std::string path = (Resources::DataRoot() / std::string(name)).string();
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, which the fixed
    // step of 4 bytes below relies on.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Error("picture '" + std::string(name) + "': cannot load " + path + " (" +
                   stbi_failure_reason() + "); drawing plain colour instead");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, std::string(name));
    std::vector<glm::u8vec4> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // Flips the picture: with height 3, texture row 0 reads file row 2.
        const stbi_uc* row = data + size_t(height - 1 - y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = row + size_t(x) * 4;
            pixels[size_t(y) * size_t(width) + size_t(x)] = {p[0], p[1], p[2], p[3]};
        }
    }
    stbi_image_free(data);
    texture->SetPixels(std::move(pixels));
    texture->wrapMode = WrapMode::Clamp;
    return texture;
}

std::map<std::string, TexturePtr, std::less<>>& Pictures() {
    // Created on first use. std::less<> lets find() take a string_view without building a string.
    static std::map<std::string, TexturePtr, std::less<>> pictures;
    return pictures;
}

}  // namespace

TexturePtr SpriteLibrary::Get(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    auto& pictures = Pictures();
    if (auto found = pictures.find(name); found != pictures.end()) {
        return found->second;
    }
    TexturePtr texture = MakeBuiltIn(name);
    if (texture == nullptr) {
        texture = LoadPicture(name);
    }
    // A null result is stored too, so a failed name is neither retried nor logged again until
    // Clear() or Register() changes its entry.
    pictures.emplace(std::string(name), texture);
    return texture;
}

void SpriteLibrary::Register(std::string name, TexturePtr texture) {
    // Replaces an existing entry. Since Get() checks the map first, registering a built-in name
    // overrides that shape.
    Pictures()[std::move(name)] = std::move(texture);
}

void SpriteLibrary::Clear() {
    Pictures().clear();
}

}  // namespace platform
