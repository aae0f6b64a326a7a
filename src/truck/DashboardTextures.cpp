/*
 * Draws each picture from functions that give a pixel's signed distance to a shape, negative
 * inside. std::min joins shapes, std::max keeps only their overlap, and an absolute value less a
 * constant leaves an outline. Each Make method fills a Painter of its own and finishes it under
 * the picture's name; Register keeps the results in statics and passes them to the sprite library.
 * The gauge face and the arc share the constants below, which keeps the arc on the track.
 */
#include "truck/DashboardTextures.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/Painter.h"
#include "platform/ui/SpriteLibrary.h"

namespace mudtruck {
namespace {

using platform::Painter;

constexpr glm::vec4 kWhite{1.0f};

// The half ring between `inner` and `outer` of a half-round gauge centred at `centre`.
float HalfRing(glm::vec2 p, glm::vec2 centre, float inner, float outer) {
    // Turns two edges into a middle radius and half a thickness: 88 and 110 give 99 and 11.
    // Nothing here cuts the ring in half; the gauge centre lies on the bottom edge, so the lower
    // half falls outside the picture.
    return Painter::Ring(p, centre, (inner + outer) * 0.5f, (outer - inner) * 0.5f);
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
    // Runs on every call, unlike the drawing above, so calling again after a clear puts the same
    // textures back.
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
            // The ring spans radii 52.5 to 61.5, which fits the 64 pixels from centre to edge.
            float shape =
                std::min(Painter::Ring(p, centre, 57.0f, 4.5f), Painter::Circle(p, centre, 11.0f));
            for (int blade = 0; blade < 4; ++blade) {
                // The blades sit at 20, 110, 200 and 290 degrees, each tilted 25 degrees from its
                // own radius. They reach at most 27 + 23 = 50 pixels out and so stay clear of the
                // ring.
                const float degrees = 90.0f * float(blade) + 20.0f;
                const glm::vec2 middle = centre + Painter::Direction(degrees) * 27.0f;
                shape =
                    std::min(shape, Painter::Ellipse(p, middle, {23.0f, 10.5f}, degrees + 25.0f));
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
            // Bulb and tube are joined before the outline is taken; outlining each alone would
            // draw lines across the place where they meet.
            const float outline = std::abs(std::min(Painter::Circle(p, bulb, 18.0f),
                                                    Painter::Segment(p, bulb, top, 10.0f))) -
                                  3.0f;
            float shape = std::min({outline, Painter::Circle(p, bulb, 11.0f),
                                    Painter::Segment(p, bulb, {64.0f, 72.0f}, 4.5f)});
            // Ticks at heights 58, 71, 84 and 97. Their rounded ends begin at x = 78, just right
            // of the tube's outline, which ends at 77.
            for (int tick = 0; tick < 4; ++tick) {
                const float y = 58.0f + 13.0f * float(tick);
                shape = std::min(shape, Painter::Segment(p, {80.0f, y}, {90.0f, y}, 2.0f));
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
            // 0 at the pivot and 1 at the tip, so the half width shrinks from 7 to 1.5 pixels,
            // with 4.25 halfway. The clamp holds the width steady beyond both ends.
            const float along = std::clamp((p.y - kPivot) / (kTip - kPivot), 0.0f, 1.0f);
            const float halfWidth = 7.0f + (1.5f - 7.0f) * along;
            // Inside only where all three hold: between the slanting sides, below the tip and
            // above the pivot. The disc joined below rounds off the flat lower end.
            const float blade =
                std::max({std::abs(p.x - kMiddle) - halfWidth, p.y - kTip, kPivot - p.y});
            return std::min(blade, Painter::Circle(p, {kMiddle, kPivot}, 10.0f));
        },
        kWhite);
    return painter.Finish(kNeedle);
}

platform::TexturePtr DashboardTextures::MakeGaugeFace() {
    const glm::vec2 c = kGaugeCentre;
    Painter painter(kGaugeWidth, kGaugeHeight);
    // The layers go from back to front: disc, track, red zone, rim, ticks. Their radii must not
    // overlap: ticks end near 86, the track covers 88 to 110, the zone 112 to 119 and the rim
    // 119.5 to 124.
    painter.Fill([&](glm::vec2 p) { return Painter::Circle(p, c, 124.0f); },
                 {0.05f, 0.06f, 0.07f, 0.78f});
    painter.Fill([&](glm::vec2 p) { return HalfRing(p, c, kTrackInner, kTrackOuter); },
                 {1.0f, 1.0f, 1.0f, 0.12f});
    const glm::vec2 zoneEdge = Painter::Direction(kRedZoneDegrees);
    painter.Fill(
        [&](glm::vec2 p) {
            const glm::vec2 d = p - c;
            // Cuts the ring to the wedge between the horizontal and the zone's edge. The dot
            // product is negative clockwise of that edge: a point 115 pixels to the right gives
            // about -36 and is kept, one straight above gives about +109 and is dropped.
            return std::max({HalfRing(p, c, 112.0f, 119.0f), -d.y,
                             glm::dot(d, glm::vec2(-zoneEdge.y, zoneEdge.x))});
        },
        {0.92f, 0.16f, 0.1f, 1.0f});
    painter.Fill([&](glm::vec2 p) { return HalfRing(p, c, 119.5f, 124.0f); },
                 {0.82f, 0.84f, 0.87f, 0.9f});
    // 21 ticks, 9 degrees apart, from the left end (180) to the right end (0); the even ones are
    // the longer major ticks.
    for (int i = 0; i <= 2 * kMajorTicks; ++i) {
        const bool major = i % 2 == 0;
        const glm::vec2 along = Painter::Direction(180.0f - 9.0f * float(i));
        const glm::vec2 from = c + along * (major ? 64.0f : 73.0f), to = c + along * 84.0f;
        const float halfWidth = major ? 2.4f : 1.3f;
        painter.Fill([&](glm::vec2 p) { return Painter::Segment(p, from, to, halfWidth); },
                     {0.92f, 0.93f, 0.95f, 1.0f}, Painter::BoxAround(from, to, halfWidth));
    }
    return painter.Finish(kGaugeFace);
}

platform::TexturePtr DashboardTextures::MakeGaugeArc() {
    Painter painter(kGaugeWidth, kGaugeHeight);
    painter.Fill(
        [](glm::vec2 p) {
            // Two pixels narrower than the track on both sides, so the track shows as a border
            // round the fill.
            return HalfRing(p, kGaugeCentre, kTrackInner + 2.0f, kTrackOuter - 2.0f);
        },
        kWhite);
    return painter.Finish(kGaugeArc);
}

}  // namespace mudtruck
