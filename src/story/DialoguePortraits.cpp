/*
 * Draws three round portraits as layers of signed-distance shapes and registers them as sprites.
 * Each Make function opens a Sketch, which lays down the background disc, then paints from back to
 * front and closes with Finish, which adds the rim and returns the texture. The order of the Draw
 * calls matters: a later shape covers what lies under it, and several seams are hidden that way.
 * In the sketches y grows upwards, so a hat has a larger y than a chin.
 */
#include "story/DialoguePortraits.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "platform/graphics/Painter.h"
#include "platform/ui/SpriteLibrary.h"

namespace mudtruck {
namespace {

using platform::Painter;
using Shape = Painter::Distance;

// Portraits are sketched on a 128-unit square and painted at kSize pixels, inside a round
// medallion: every shape is cut to the disc.
constexpr float kUnits = 128.0f;
constexpr glm::vec2 kCentre{64.0f, 64.0f};
// Leaves 3 units free at each edge of the square: the disc runs from 3 to 125 on both axes.
constexpr float kDisc = 61.0f;
constexpr glm::vec4 kOutline{0.1f, 0.08f, 0.07f, 1.0f};
constexpr glm::vec4 kDark{0.12f, 0.1f, 0.09f, 1.0f};
constexpr glm::vec4 kEyeWhite{0.97f, 0.96f, 0.93f, 1.0f};

class Sketch {
public:
    // The background has to be the first shape, since it fills the whole disc and would cover
    // anything painted before it.
    explicit Sketch(glm::vec4 background)
        : painter_(DialoguePortraits::kSize, DialoguePortraits::kSize) {
        Draw([](glm::vec2 p) { return Painter::Circle(p, kCentre, kDisc); }, background);
    }

    // Paints `shape` (in sketch units) cut to the medallion.
    void Draw(const Shape& shape, glm::vec4 colour) {
        // Sketch units per pixel: 128 / 160 = 0.8, so pixel 80 lies at unit 64, the centre.
        constexpr float scale = kUnits / float(DialoguePortraits::kSize);
        painter_.Fill(
            [&](glm::vec2 pixel) {
                const glm::vec2 p = pixel * scale;
                // Distances are negative inside a shape, so the larger of the two is negative only
                // where both are, which cuts the shape to the disc. Dividing by the scale turns
                // units back into pixels: 4 units become 5 pixels.
                return std::max(shape(p), Painter::Circle(p, kCentre, kDisc)) / scale;
            },
            colour);
    }

    platform::TexturePtr Finish(const char* name) {
        // Painted last so that no part of the picture lies over the rim. Its radius is 59.5, just
        // inside the disc's 61, because Draw would cut off a line lying further out.
        Draw([](glm::vec2 p) { return Painter::Ring(p, kCentre, kDisc - 1.5f, 2.5f); }, kOutline);
        return painter_.Finish(name);
    }

private:
    Painter painter_;
};

// The part of `shape` below the line y = `top`.
float Below(float shape, glm::vec2 p, float top) {
    // With `top` at 60, a point at y 70 gets at least 10 and is outside whatever the shape says;
    // at y 50 the line gives -10, and the shape alone decides whether the point is inside.
    return std::max(shape, p.y - top);
}

// Places the eyes at equal distances either side of x 64. A spread of 12 puts them at 52 and 76; a
// radius of 5 gives whites 5 by 4 and pupils of 2.75, which stay within the white.
void Eyes(Sketch& sketch, float y, float spread, float radius) {
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye{64.0f + side * spread, y};
        sketch.Draw(
            [=](glm::vec2 p) {
                return Painter::Ellipse(p, eye, {radius, radius * 0.8f});
            },
            kEyeWhite);
        sketch.Draw([=](glm::vec2 p) { return Painter::Circle(p, eye, radius * 0.55f); }, kDark);
    }
}

}  // namespace

void DialoguePortraits::Register() {
    // Drawn once per run: the pictures never change, and the sprite library may be cleared.
    static const platform::TexturePtr kesto = MakeKesto();
    static const platform::TexturePtr tovi = MakeTovi();
    static const platform::TexturePtr telsiz = MakeTelsiz();
    // Runs on every call, unlike the drawing above, so calling again after the library was cleared
    // puts the same textures back.
    platform::SpriteLibrary::Register(kKesto, kesto);
    platform::SpriteLibrary::Register(kTovi, tovi);
    platform::SpriteLibrary::Register(kTelsiz, telsiz);
}

platform::TexturePtr DialoguePortraits::MakeKesto() {
    constexpr glm::vec4 skin{0.76f, 0.53f, 0.37f, 1.0f};
    constexpr glm::vec4 beard{0.3f, 0.19f, 0.11f, 1.0f};
    constexpr glm::vec4 cap{0.82f, 0.14f, 0.11f, 1.0f};
    constexpr glm::vec4 brim{0.6f, 0.08f, 0.07f, 1.0f};
    Sketch sketch({0.95f, 0.58f, 0.2f, 1.0f});
    // Checked work shirt.
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::Ellipse(p, {64, 2}, {54, 34});
        },
        {0.36f, 0.24f, 0.5f, 1.0f});
    sketch.Draw([](glm::vec2 p) { return Painter::RoundedBox(p, {54, 18}, {74, 40}, 4); }, skin);
    for (const float side : {-1.0f, 1.0f}) {
        // Painted before the face, which then covers the inner part of each ear.
        sketch.Draw([=](glm::vec2 p) { return Painter::Circle(p, {64 + side * 31, 62}, 7); }, skin);
    }
    sketch.Draw([](glm::vec2 p) { return Painter::Ellipse(p, {64, 64}, {30, 35}); }, skin);
    // Full beard up to the cheekbones, with a mouth in it.
    sketch.Draw(
        [](glm::vec2 p) {
            // The ellipse reaches up to y 81, over the eyes, so it is cut at 60. It is one unit
            // wider than the face and reaches down to 23, past the chin at 29, so no skin shows
            // around it.
            return Below(Painter::Ellipse(p, {64, 52}, {31, 29}), p, 60);
        },
        beard);
    // Bridges the beard's straight upper edge at 60, running from 51 to 61 as a moustache above
    // the mouth.
    sketch.Draw([](glm::vec2 p) { return Painter::Ellipse(p, {64, 56}, {15, 5}); }, beard);
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::Ellipse(p, {64, 47}, {7, 3});
        },
        {0.55f, 0.15f, 0.12f, 1.0f});
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::Ellipse(p, {64, 63}, {5, 7});
        },
        {0.66f, 0.43f, 0.3f, 1.0f});
    Eyes(sketch, 73, 12, 5.0f);
    for (const float side : {-1.0f, 1.0f}) {
        sketch.Draw(
            [=](glm::vec2 p) {
                return Painter::Segment(p, {64 + side * 6, 81}, {64 + side * 19, 83}, 2.2f);
            },
            beard);
    }
    // Trucker's cap: the crown over the brow, the peak across it.
    sketch.Draw(
        [](glm::vec2 p) {
            // The mirror image of Below: `86 - p.y` is negative above the line, so only the part
            // of the circle over y 86 remains.
            return std::max(Painter::Circle(p, {64, 84}, 32), 86 - p.y);
        },
        cap);
    // Spans y 81 to 93 and so hides the crown's straight lower edge at 86.
    sketch.Draw([](glm::vec2 p) { return Painter::Ellipse(p, {64, 87}, {38, 6}); }, brim);
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::RoundedBox(p, {56, 94}, {72, 104}, 3);
        },
        {0.98f, 0.9f, 0.75f, 1.0f});
    return sketch.Finish(kKesto);
}

platform::TexturePtr DialoguePortraits::MakeTovi() {
    constexpr glm::vec4 skin{0.96f, 0.8f, 0.66f, 1.0f};
    constexpr glm::vec4 wool{0.2f, 0.55f, 0.26f, 1.0f};
    constexpr glm::vec4 rim{0.13f, 0.4f, 0.18f, 1.0f};
    Sketch sketch({0.2f, 0.62f, 0.66f, 1.0f});
    // Yellow rain jacket with its collar.
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::Ellipse(p, {64, 2}, {50, 32});
        },
        {0.97f, 0.78f, 0.16f, 1.0f});
    sketch.Draw([](glm::vec2 p) { return Painter::RoundedBox(p, {55, 18}, {73, 38}, 4); }, skin);
    for (const float side : {-1.0f, 1.0f}) {
        sketch.Draw([=](glm::vec2 p) { return Painter::Circle(p, {64 + side * 28, 60}, 6); }, skin);
    }
    sketch.Draw([](glm::vec2 p) { return Painter::Ellipse(p, {64, 60}, {27, 33}); }, skin);
    // Rosy cheeks and a wide grin.
    for (const float side : {-1.0f, 1.0f}) {
        sketch.Draw(
            [=](glm::vec2 p) {
                return Painter::Circle(p, {64 + side * 16, 50}, 5);
            },
            {0.93f, 0.5f, 0.45f, 0.55f});
    }
    sketch.Draw(
        [](glm::vec2 p) {
            // Only the bottom of the ring is kept, from y 49 down, which leaves an arc curving up
            // at both ends.
            return Below(Painter::Ring(p, {64, 52}, 11, 2.2f), p, 49);
        },
        kDark);
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::Ellipse(p, {64, 59}, {4, 5});
        },
        {0.86f, 0.66f, 0.53f, 1.0f});
    Eyes(sketch, 66, 11, 4.0f);
    // Round glasses.
    for (const float side : {-1.0f, 1.0f}) {
        sketch.Draw(
            [=](glm::vec2 p) {
                // Uses the same centres as the eyes, 53 and 75 at y 66, so a change to the Eyes
                // call above must be made here too.
                return Painter::Ring(p, {64 + side * 11, 66}, 8.5f, 1.8f);
            },
            kDark);
    }
    // The bridge: the lenses' inner edges are at 61.5 and 66.5, so running from 61 to 67 makes it
    // meet both.
    sketch.Draw([](glm::vec2 p) { return Painter::Segment(p, {61, 67}, {67, 67}, 1.6f); }, kDark);
    // Wool beanie: the crown, a ribbed rim and a bobble.
    sketch.Draw(
        [](glm::vec2 p) {
            // Keeps the upper half of the ellipse, from y 80 to 110.
            return std::max(Painter::Ellipse(p, {64, 80}, {30, 30}), 80 - p.y);
        },
        wool);
    // Covers y 74 to 86, over both the crown's cut edge at 80 and the forehead just below it.
    sketch.Draw([](glm::vec2 p) { return Painter::RoundedBox(p, {33, 74}, {95, 86}, 5); }, rim);
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::Circle(p, {64, 112}, 8);
        },
        {0.95f, 0.95f, 0.9f, 1.0f});
    return sketch.Finish(kTovi);
}

platform::TexturePtr DialoguePortraits::MakeTelsiz() {
    constexpr glm::vec4 body{0.13f, 0.14f, 0.15f, 1.0f};
    constexpr glm::vec4 grille{0.36f, 0.38f, 0.4f, 1.0f};
    constexpr glm::vec4 wave{0.97f, 0.97f, 0.92f, 1.0f};
    Sketch sketch({0.33f, 0.42f, 0.6f, 1.0f});
    // Waves going out from the antenna's tip, to the right.
    for (const float radius : {11.0f, 20.0f}) {
        sketch.Draw(
            [=](glm::vec2 p) {
                // Keeps the arcs to the right of x 81, clear of the antenna's tip, which ends at
                // 77.5. Their lower ends run behind the set, so the body has to be painted after
                // them.
                return std::max(Painter::Ring(p, {77, 108}, radius, 2.4f), 81 - p.x);
            },
            wave);
    }
    sketch.Draw([](glm::vec2 p) { return Painter::Segment(p, {73, 88}, {73, 110}, 3.5f); }, body);
    sketch.Draw([](glm::vec2 p) { return Painter::Circle(p, {73, 112}, 4.5f); }, body);
    sketch.Draw([](glm::vec2 p) { return Painter::RoundedBox(p, {42, 14}, {86, 92}, 9); }, body);
    sketch.Draw([](glm::vec2 p) { return Painter::RoundedBox(p, {37, 52}, {43, 74}, 2); }, body);
    sketch.Draw([](glm::vec2 p) { return Painter::RoundedBox(p, {49, 26}, {79, 62}, 4); }, grille);
    for (int slot = 0; slot < 5; ++slot) {
        // The slots lie at y 32, 38, 44, 50 and 56, which leaves 6 units to the grille's edges at
        // 26 and 62. They take the body's colour and so look like openings.
        const float y = 32.0f + 6.0f * float(slot);
        sketch.Draw([=](glm::vec2 p) { return Painter::Segment(p, {54, y}, {74, y}, 1.3f); }, body);
    }
    // Channel display and the lit transmit lamp.
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::RoundedBox(p, {49, 70}, {71, 84}, 2);
        },
        {0.55f, 0.8f, 0.45f, 1.0f});
    sketch.Draw(
        [](glm::vec2 p) {
            return Painter::Circle(p, {78, 80}, 3.5f);
        },
        {1.0f, 0.22f, 0.15f, 1.0f});
    return sketch.Finish(kTelsiz);
}

}  // namespace mudtruck
