#include "truck/DashboardTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/ui/SpriteLibrary.h"

namespace mudtruck {
namespace {

// Distance in pixels from a pixel centre to a shape's edge, negative inside.
using Distance = std::function<float(glm::vec2)>;

constexpr glm::vec4 kWhite{1.0f};

// Lays shapes over a transparent picture, each edge smoothed over one pixel.
class Painter {
public:
    Painter(int width, int height) : width_(width), height_(height) {
        pixels_.assign(size_t(width) * size_t(height), glm::vec4(0.0f));
    }

    // Only the pixels inside `box` (min x, min y, max x, max y) are visited, so small shapes
    // cost little.
    void Fill(const Distance& distance, glm::vec4 colour, glm::ivec4 box = glm::ivec4(-1)) {
        if (box.x < 0) {
            box = {0, 0, width_, height_};
        }
        box = glm::clamp(box, glm::ivec4(0), glm::ivec4(width_, height_, width_, height_));
        for (int y = box.y; y < box.w; ++y) {
            for (int x = box.x; x < box.z; ++x) {
                const float cover = std::clamp(0.5f - distance(glm::vec2(x, y) + 0.5f), 0.0f, 1.0f);
                Over(pixels_[size_t(y) * size_t(width_) + size_t(x)], colour, cover);
            }
        }
    }

    platform::TexturePtr Finish(std::string name) const {
        auto texture = std::make_shared<platform::Texture>(width_, height_, std::move(name));
        std::vector<glm::u8vec4> bytes(pixels_.size());
        std::transform(pixels_.begin(), pixels_.end(), bytes.begin(), [](glm::vec4 p) {
            return glm::u8vec4(glm::round(glm::clamp(p, 0.0f, 1.0f) * 255.0f));
        });
        texture->SetPixels(std::move(bytes));
        texture->wrapMode = platform::WrapMode::Clamp;
        return texture;
    }

private:
    static void Over(glm::vec4& below, glm::vec4 colour, float cover) {
        const float a = colour.w * cover;
        const float out = a + below.w * (1.0f - a);
        if (out <= 0.0f) {
            return;
        }
        const glm::vec3 rgb =
            (glm::vec3(colour) * a + glm::vec3(below) * below.w * (1.0f - a)) / out;
        below = glm::vec4(rgb, out);
    }

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

// The pixels around a segment of half width `halfWidth`, with a pixel to spare for the edge.
glm::ivec4 BoxAround(glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 lo = glm::min(a, b) - halfWidth - 2.0f;
    const glm::vec2 hi = glm::max(a, b) + halfWidth + 2.0f;
    return {int(lo.x), int(lo.y), int(std::ceil(hi.x)), int(std::ceil(hi.y))};
}

glm::vec2 Direction(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

// An ellipse with radii `radii` along the direction `degrees` and across it (approximate
// distance, exact enough for a one-pixel edge).
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float degrees) {
    const glm::vec2 along = Direction(degrees);
    const glm::vec2 d = p - centre;
    const glm::vec2 q{glm::dot(d, along), glm::dot(d, glm::vec2(-along.y, along.x))};
    return (glm::length(q / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// The half ring between `inner` and `outer` of a half-round gauge centred at `centre`.
float HalfRing(glm::vec2 p, glm::vec2 centre, float inner, float outer) {
    return Ring(p, centre, (inner + outer) * 0.5f, (outer - inner) * 0.5f);
}

// Gauge geometry in picture pixels (256 × 128, centre at the bottom middle).
constexpr int kGaugeWidth = 256;
constexpr int kGaugeHeight = 128;
constexpr glm::vec2 kGaugeCentre{128.0f, 0.0f};
constexpr float kTrackInner = 88.0f;
constexpr float kTrackOuter = 110.0f;
constexpr int kMajorTicks = 10;
// The last tenth of the scale, where the engine speed limiter and the heat warning sit.
constexpr float kRedZoneDegrees = 18.0f;

}  // namespace

void DashboardTextures::Register() {
    // Drawn once per run: the pictures never change, and the sprite library may be cleared.
    static const platform::TexturePtr fan = MakeFan();
    static const platform::TexturePtr thermometer = MakeThermometer();
    static const platform::TexturePtr needle = MakeNeedle();
    static const platform::TexturePtr face = MakeGaugeFace();
    static const platform::TexturePtr arc = MakeGaugeArc();
    platform::SpriteLibrary::Register(kFan, fan);
    platform::SpriteLibrary::Register(kThermometer, thermometer);
    platform::SpriteLibrary::Register(kNeedle, needle);
    platform::SpriteLibrary::Register(kGaugeFace, face);
    platform::SpriteLibrary::Register(kGaugeArc, arc);
}

platform::TexturePtr DashboardTextures::MakeFan() {
    constexpr glm::vec2 centre{64.0f, 64.0f};
    Painter painter(128, 128);
    painter.Fill(
        [&](glm::vec2 p) {
            float shape = std::min(Ring(p, centre, 57.0f, 4.5f), Circle(p, centre, 11.0f));
            for (int blade = 0; blade < 4; ++blade) {
                const float degrees = 90.0f * float(blade) + 20.0f;
                const glm::vec2 middle = centre + Direction(degrees) * 27.0f;
                shape = std::min(shape, Ellipse(p, middle, {23.0f, 10.5f}, degrees + 25.0f));
            }
            return shape;
        },
        kWhite);
    return painter.Finish(kFan);
}

platform::TexturePtr DashboardTextures::MakeThermometer() {
    constexpr glm::vec2 bulb{64.0f, 26.0f};
    constexpr glm::vec2 top{64.0f, 110.0f};
    Painter painter(128, 128);
    painter.Fill(
        [&](glm::vec2 p) {
            const float outline =
                std::abs(std::min(Circle(p, bulb, 18.0f), Segment(p, bulb, top, 10.0f))) - 3.0f;
            float shape =
                std::min({outline, Circle(p, bulb, 11.0f), Segment(p, bulb, {64.0f, 72.0f}, 4.5f)});
            for (int tick = 0; tick < 4; ++tick) {
                const float y = 58.0f + 13.0f * float(tick);
                shape = std::min(shape, Segment(p, {80.0f, y}, {90.0f, y}, 2.0f));
            }
            return shape;
        },
        kWhite);
    return painter.Finish(kThermometer);
}

platform::TexturePtr DashboardTextures::MakeNeedle() {
    constexpr float kMiddle = 16.0f;
    constexpr float kPivot = 256.0f * kNeedlePivot;
    constexpr float kTip = 250.0f;
    Painter painter(32, 256);
    painter.Fill(
        [&](glm::vec2 p) {
            const float along = std::clamp((p.y - kPivot) / (kTip - kPivot), 0.0f, 1.0f);
            const float halfWidth = 7.0f + (1.5f - 7.0f) * along;
            const float blade =
                std::max({std::abs(p.x - kMiddle) - halfWidth, p.y - kTip, kPivot - p.y});
            return std::min(blade, Circle(p, {kMiddle, kPivot}, 10.0f));
        },
        kWhite);
    return painter.Finish(kNeedle);
}

platform::TexturePtr DashboardTextures::MakeGaugeFace() {
    const glm::vec2 c = kGaugeCentre;
    Painter painter(kGaugeWidth, kGaugeHeight);
    painter.Fill([&](glm::vec2 p) { return Circle(p, c, 124.0f); }, {0.05f, 0.06f, 0.07f, 0.78f});
    painter.Fill([&](glm::vec2 p) { return HalfRing(p, c, kTrackInner, kTrackOuter); },
                 {1.0f, 1.0f, 1.0f, 0.12f});
    const glm::vec2 zoneEdge = Direction(kRedZoneDegrees);
    painter.Fill(
        [&](glm::vec2 p) {
            const glm::vec2 d = p - c;
            return std::max({HalfRing(p, c, 112.0f, 119.0f), -d.y,
                             glm::dot(d, glm::vec2(-zoneEdge.y, zoneEdge.x))});
        },
        {0.92f, 0.16f, 0.1f, 1.0f});
    painter.Fill([&](glm::vec2 p) { return HalfRing(p, c, 119.5f, 124.0f); },
                 {0.82f, 0.84f, 0.87f, 0.9f});
    for (int i = 0; i <= 2 * kMajorTicks; ++i) {
        const bool major = i % 2 == 0;
        const glm::vec2 along = Direction(180.0f - 9.0f * float(i));
        const glm::vec2 from = c + along * (major ? 64.0f : 73.0f), to = c + along * 84.0f;
        const float halfWidth = major ? 2.4f : 1.3f;
        painter.Fill([&](glm::vec2 p) { return Segment(p, from, to, halfWidth); },
                     {0.92f, 0.93f, 0.95f, 1.0f}, BoxAround(from, to, halfWidth));
    }
    return painter.Finish(kGaugeFace);
}

platform::TexturePtr DashboardTextures::MakeGaugeArc() {
    Painter painter(kGaugeWidth, kGaugeHeight);
    painter.Fill(
        [](glm::vec2 p) {
            return HalfRing(p, kGaugeCentre, kTrackInner + 2.0f, kTrackOuter - 2.0f);
        },
        kWhite);
    return painter.Finish(kGaugeArc);
}

}  // namespace mudtruck
