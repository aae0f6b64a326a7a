/*
 * Paints named textures from formulas and keeps each one after its first request. Get looks the
 * name up in the table from Recipes, and Make calls that recipe's shade function once per texel,
 * with u and v between 0 and 1. Most shade functions stretch noise into a blend factor and pass it
 * to Mix. Their noise periods match their coordinate scales, so the noise meets itself at opposite
 * edges.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <map>

#include "platform/render/Noise.h"

namespace platform {
namespace {

constexpr int kSize = 128;

using Shade = std::function<glm::vec4(float u, float v)>;

struct Recipe {
    // A view only, so the name must outlive the recipe; the table uses string literals.
    std::string_view name;
    int size;
    Shade shade;
};

// Tileable fractal noise over the unit square with `cells` features per side.
float Fbm(float u, float v, int cells, uint32_t seed, int octaves = 4) {
    // The period equals the scale, so u = 0 and u = 1 fall on the same lattice column.
    return Noise::Fractal(u * float(cells), v * float(cells), glm::ivec2(cells), octaves, seed);
}

glm::vec4 Mix(glm::vec3 a, glm::vec3 b, float t) {
    // Clamping lets callers stretch noise past 0..1 for contrast without overshooting either
    // colour.
    return {glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)), 1.0f};
}

glm::vec4 Grass(float u, float v) {
    const float patches = Fbm(u, v, 4, 11);
    const float blades = Noise::Value(u * 64.0f, v * 40.0f, {64, 40}, 12);
    // The stretch turns noise of about 0.14 into the first colour and about 0.86 into the second,
    // while 0.5 stays at 0.5.
    const glm::vec4 base = Mix({0.22f, 0.36f, 0.10f}, {0.42f, 0.55f, 0.18f}, patches * 1.4f - 0.2f);
    return {glm::vec3(base) * (0.8f + 0.35f * blades), 1.0f};
}

glm::vec4 Dirt(float u, float v) {
    const float n = Fbm(u, v, 6, 21);
    const float pebbles = Noise::Value(u * 48.0f, v * 48.0f, {48, 48}, 22);
    glm::vec4 c = Mix({0.30f, 0.22f, 0.14f}, {0.50f, 0.39f, 0.26f}, n * 1.5f - 0.25f);
    // Small stones a shade lighter than the dry dirt, blended in at their edges: brighter
    // ones read as white specks once the sun lights the ground.
    if (pebbles > 0.84f) {
        // The blend starts from zero at the threshold, so there is no hard rim: noise of 0.89
        // gives 0.6, and about 0.92 gives the full stone colour.
        c = Mix(glm::vec3(c), {0.47f, 0.41f, 0.33f}, (pebbles - 0.84f) * 12.0f);
    }
    return c;
}

glm::vec4 Mud(float u, float v) {
    const float n = Fbm(u, v, 5, 31);
    const float wet = Fbm(u, v, 3, 32, 2);
    glm::vec4 c = Mix({0.16f, 0.11f, 0.07f}, {0.33f, 0.24f, 0.15f}, n * 1.6f - 0.3f);
    if (wet > 0.62f) {
        // Damp patches fade in the same way but more slowly, reaching the full colour at 0.87.
        c = Mix(glm::vec3(c), {0.40f, 0.34f, 0.27f}, (wet - 0.62f) * 4.0f);
    }
    return c;
}

glm::vec4 Sand(float u, float v) {
    const float n = Fbm(u, v, 8, 41, 3);
    // Twelve whole waves fit along v, so the ripples meet at the seam; the noise shifts them by up
    // to one and a half waves to bend the lines.
    const float ripples = 0.5f + 0.5f * std::sin((v * 12.0f + n * 1.5f) * 2.0f * 3.14159265f);
    return Mix({0.66f, 0.57f, 0.38f}, {0.84f, 0.76f, 0.55f}, n * 0.7f + ripples * 0.3f);
}

glm::vec4 Snow(float u, float v) {
    const float n = Fbm(u, v, 6, 51);
    return Mix({0.80f, 0.85f, 0.93f}, {0.98f, 0.99f, 1.0f}, n * 1.3f);
}

glm::vec4 Rock(float u, float v) {
    const float n = Fbm(u, v, 4, 61, 5);
    // Peaks where the noise crosses 0.5, which traces thin winding lines: noise of 0.48 gives
    // 0.96, and so a 0.6 blend towards the dark crack colour below.
    const float ridge = 1.0f - std::abs(Fbm(u, v, 3, 62, 3) * 2.0f - 1.0f);
    glm::vec4 c = Mix({0.32f, 0.31f, 0.30f}, {0.60f, 0.58f, 0.55f}, n * 1.4f - 0.2f);
    if (ridge > 0.9f) {
        c = Mix(glm::vec3(c), {0.18f, 0.17f, 0.16f}, (ridge - 0.9f) * 10.0f);
    }
    return c;
}

glm::vec4 Bark(float u, float v) {
    // Sixteen cells across but only two along v stretch the noise into long streaks.
    const float streaks = Noise::Fractal(u * 16.0f, v * 2.0f, {16, 2}, 3, 71);
    const float knots = Fbm(u, v, 4, 72, 2);
    const float t = streaks * 1.4f - 0.2f - (knots > 0.7f ? 0.3f : 0.0f);
    return Mix({0.18f, 0.12f, 0.07f}, {0.42f, 0.30f, 0.19f}, t);
}

glm::vec4 Leaves(float u, float v) {
    const float clumps = Fbm(u, v, 8, 81, 3);
    const float light = Noise::Value(u * 32.0f, v * 32.0f, {32, 32}, 82);
    return Mix({0.08f, 0.22f, 0.06f}, {0.30f, 0.50f, 0.16f}, clumps * 1.2f + light * 0.3f - 0.3f);
}

// A tread of rubber blocks running round the tyre along v, with grooves between them.
float Tread(float u, float v) {
    const float across = std::abs(u - 0.5f) * 2.0f;
    // Twenty-four blocks fit along v, with the outer half of the width shifted by half a block to
    // stagger them. The first fifth of each block is groove.
    const float blocks = std::fmod(v * 24.0f + (across > 0.5f ? 0.5f : 0.0f), 1.0f);
    // The second test cuts a groove along the tyre on each side, where the two staggered rows
    // meet, around u = 0.25 and u = 0.75.
    const bool groove = blocks < 0.2f || std::abs(across - 0.5f) < 0.05f;
    return groove ? 0.45f : 1.0f;
}

glm::vec4 Tyre(float u, float v) {
    const float grain = Noise::Value(u * 64.0f, v * 64.0f, {64, 64}, 91);
    return {glm::vec3(0.11f + 0.03f * grain) * Tread(u, v), 1.0f};
}

glm::vec4 MuddyTyre(float u, float v) {
    const glm::vec4 mud = Mud(u, v);
    const float cover = Fbm(u, v, 6, 92, 3);
    const glm::vec4 tyre = Tyre(u, v);
    // Grooves are filled with mud completely, while blocks are covered by noise: cover of 0.5
    // gives 0.8 mud, and 0.1 or less leaves bare rubber.
    return Mix(glm::vec3(tyre), glm::vec3(mud), Tread(u, v) < 1.0f ? 1.0f : cover * 2.0f - 0.2f);
}

glm::vec4 Water(float u, float v) {
    const float n = Fbm(u, v, 4, 101, 3);
    const float ripples = 0.5f + 0.5f * std::sin((u * 6.0f + n * 2.0f) * 2.0f * 3.14159265f);
    // The weights add up to 0.85, so the lighter colour is never reached in full.
    return Mix({0.20f, 0.36f, 0.40f}, {0.42f, 0.60f, 0.62f}, n * 0.6f + ripples * 0.25f);
}

glm::vec4 Smoke(float u, float v) {
    const float dx = u * 2.0f - 1.0f, dy = v * 2.0f - 1.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float wisps = Fbm(u, v, 4, 111, 3);
    const float alpha = std::clamp(1.0f - r, 0.0f, 1.0f);
    // The colour stays white and alpha alone carries the shape. It falls to zero at the inscribed
    // circle, leaving the corners empty; halfway out it lies between 0.15 and 0.25, depending on
    // the wisps.
    return {1.0f, 1.0f, 1.0f, alpha * alpha * (0.6f + 0.4f * wisps)};
}

// The truck's olive paint, a little uneven where it has weathered.
glm::vec4 TruckPaint(float u, float v) {
    const float wear = Fbm(u, v, 4, 131, 3);
    return Mix({0.29f, 0.35f, 0.19f}, {0.37f, 0.43f, 0.25f}, wear * 1.4f - 0.2f);
}

// Cloud density in red (the rest grey): broad heaps with frayed edges.
glm::vec4 Clouds(float u, float v) {
    const float heaps = Fbm(u, v, 5, 121, 5);
    return {glm::vec3(heaps), 1.0f};
}

glm::vec4 White(float, float) {
    return glm::vec4(1.0f);
}

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"mud", kSize, Mud},     {"dirt", kSize, Dirt},
        {"grass", kSize, Grass}, {"sand", kSize, Sand},
        {"snow", kSize, Snow},   {"rock", kSize, Rock},
        {"bark", kSize, Bark},   {"leaves", kSize, Leaves},
        {"tyre", kSize, Tyre},   {"tyre_muddy", kSize, MuddyTyre},
        {"water", kSize, Water}, {"smoke", 64, Smoke},
        {"clouds", 256, Clouds}, {"truck_paint", 64, TruckPaint},
        {"white", 4, White},
    };
    return recipes;
}

TexturePtr Make(const Recipe& recipe) {
    auto texture = std::make_shared<Texture>(recipe.size, recipe.size, std::string(recipe.name));
    std::vector<glm::u8vec4> pixels;
    pixels.reserve(size_t(recipe.size) * size_t(recipe.size));
    for (int y = 0; y < recipe.size; ++y) {
        for (int x = 0; x < recipe.size; ++x) {
            // Samples at texel centres, so the first and last columns are one texel apart across
            // the seam instead of repeating the same point.
            const glm::vec4 c = glm::clamp(recipe.shade((float(x) + 0.5f) / float(recipe.size),
                                                        (float(y) + 0.5f) / float(recipe.size)),
                                           0.0f, 1.0f);
            // Adding a half rounds to nearest, as the conversion to bytes truncates.
            pixels.emplace_back(glm::u8vec4(c * 255.0f + 0.5f));
        }
    }
    texture->SetPixels(std::move(pixels));
    // The puff is a single image, not a tile; clamping keeps filtering at one edge from picking up
    // the opposite edge.
    texture->wrapMode = recipe.name == "smoke" ? WrapMode::Clamp : WrapMode::Repeat;
    texture->Apply();
    return texture;
}

}  // namespace

TexturePtr ProceduralTextures::Get(std::string_view name) {
    // The transparent comparison lets a string_view be looked up without building a string. The
    // map holds strong pointers, so a texture stays alive once made and every caller shares it.
    static std::map<std::string, TexturePtr, std::less<>> made;
    if (auto found = made.find(name); found != made.end()) {
        return found->second;
    }
    const auto& recipes = Recipes();
    auto recipe = std::find_if(recipes.begin(), recipes.end(),
                               [&](const Recipe& r) { return r.name == name; });
    if (recipe == recipes.end()) {
        // Unknown names are not stored, so each request for one searches the table again.
        return nullptr;
    }
    return made.emplace(std::string(name), Make(*recipe)).first->second;
}

const std::vector<std::string_view>& ProceduralTextures::Names() {
    // Built once, in table order; the views stay valid because the recipe table is static too.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const Recipe& recipe : Recipes()) {
            list.push_back(recipe.name);
        }
        return list;
    }();
    return names;
}

}  // namespace platform
