/*
 * Paints shapes into a floating-point RGBA buffer and converts it to bytes only at the end, so
 * stacked layers don't add up rounding errors. Fill asks a distance function about each pixel
 * centre in a box, turns the answer into coverage and blends through Over. The static helpers
 * supply such distances and a tight box for segments.
 */
#include "platform/graphics/Painter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

Painter::Painter(int width, int height) : width_(width), height_(height) {
    pixels_.assign(size_t(width) * size_t(height), glm::vec4(0.0f));
}

// The box's maximum is exclusive, and clamping it keeps the pixel index inside the buffer.
void Painter::Fill(const Distance& distance, glm::vec4 colour, glm::ivec4 box) {
    if (box.x < 0) {
        box = {0, 0, width_, height_};
    }
    box = glm::clamp(box, glm::ivec4(0), glm::ivec4(width_, height_, width_, height_));
    for (int y = box.y; y < box.w; ++y) {
        for (int x = box.x; x < box.z; ++x) {
            // Coverage falls from 1 to 0 as the distance goes from -0.5 to 0.5; a centre 0.2
            // outside the edge still gets 0.3.
            const float cover = std::clamp(0.5f - distance(glm::vec2(x, y) + 0.5f), 0.0f, 1.0f);
            Over(pixels_[size_t(y) * size_t(width_) + size_t(x)], colour, cover);
        }
    }
}

TexturePtr Painter::Finish(std::string name) const {
    auto texture = std::make_shared<Texture>(width_, height_, std::move(name));
    std::vector<glm::u8vec4> bytes(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), bytes.begin(), [](glm::vec4 p) {
        return glm::u8vec4(glm::round(glm::clamp(p, 0.0f, 1.0f) * 255.0f));
    });
    texture->SetPixels(std::move(bytes));
    texture->wrapMode = WrapMode::Clamp;
    return texture;
}

// Colours are stored unmultiplied, so the blend weighs both by alpha and divides by the result.
// Half-opaque paint over a half-opaque pixel gives alpha 0.5 + 0.5 * 0.5 = 0.75. Returning at zero
// avoids dividing by it.
void Painter::Over(glm::vec4& below, glm::vec4 colour, float cover) {
    const float a = colour.w * cover;
    const float out = a + below.w * (1.0f - a);
    if (out <= 0.0f) {
        return;
    }
    const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(below) * below.w * (1.0f - a)) / out;
    below = glm::vec4(rgb, out);
}

float Painter::Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Painter::Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

float Painter::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

// Turns the point into the ellipse's own axes, then scales by the smaller radius. With radii (4,
// 2), a point 6 out along the long axis yields (1.5 - 1) * 2 = 1, though the true distance is 2.
float Painter::Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float degrees) {
    const glm::vec2 along = Direction(degrees);
    const glm::vec2 d = p - centre;
    const glm::vec2 q{glm::dot(d, along), glm::dot(d, glm::vec2(-along.y, along.x))};
    return (glm::length(q / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// Measures to a box shrunk by the radius, then subtracts it again. For half size (10, 6) and
// radius 2, the offset (10, 0) gives q = (2, -4) and distance 0, right on the edge.
float Painter::RoundedBox(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f - radius;
    const glm::vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

glm::vec2 Painter::Direction(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

glm::ivec4 Painter::BoxAround(glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 lo = glm::min(a, b) - halfWidth - 2.0f;
    const glm::vec2 hi = glm::max(a, b) + halfWidth + 2.0f;
    return {int(lo.x), int(lo.y), int(std::ceil(hi.x)), int(std::ceil(hi.y))};
}

}  // namespace platform
