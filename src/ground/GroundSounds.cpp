#include "ground/GroundSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

namespace mudtruck {
namespace {

constexpr int kFrequency = 22050;
constexpr float kSeconds = 2.0f;
constexpr size_t kCrossfade = 1100;  // 50 ms folded over the seam so the loop does not click

// Its own generator, so making a sound never moves the game's seeded random numbers.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / float(UINT32_MAX) * 2.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One surface: noise through a one-pole low-pass (`smoothing` 0 = raw hiss, near 1 = rumble),
// its loudness swinging at `wobbleHz`, with random `crackle` ticks on top.
struct Recipe {
    float smoothing;
    float wobbleHz;
    float wobbleDepth;
    float crackle;
    float gain;
};

bool RecipeFor(std::string_view name, Recipe& recipe) {
    struct Named {
        std::string_view name;
        Recipe recipe;
    };
    static constexpr Named kRecipes[] = {
        {"mud", {0.97f, 3.0f, 0.7f, 0.0f, 6.0f}},     {"sand", {0.55f, 1.0f, 0.2f, 0.0f, 0.5f}},
        {"snow", {0.75f, 11.0f, 0.8f, 0.002f, 1.0f}}, {"gravel", {0.4f, 2.0f, 0.2f, 0.02f, 0.5f}},
        {"grass", {0.8f, 5.0f, 0.4f, 0.0f, 0.9f}},    {"dirt", {0.93f, 1.5f, 0.3f, 0.004f, 3.0f}},
        {"skid", {0.2f, 0.5f, 0.1f, 0.0f, 0.35f}},
    };
    for (const Named& named : kRecipes) {
        if (named.name == name) {
            recipe = named.recipe;
            return true;
        }
    }
    return false;
}

std::vector<float> Synthesise(const Recipe& recipe, uint32_t seed) {
    const size_t count = size_t(kSeconds * kFrequency) + kCrossfade;
    std::vector<float> samples(count);
    Noise noise(seed);
    float filtered = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        filtered += (noise.Next() - filtered) * (1.0f - recipe.smoothing);
        const float t = float(i) / kFrequency;
        const float wobble =
            1.0f - recipe.wobbleDepth * 0.5f *
                       (1.0f + std::sin(glm::two_pi<float>() * recipe.wobbleHz * t));
        const float tick = noise.Next() * 0.5f + 0.5f < recipe.crackle ? noise.Next() : 0.0f;
        samples[i] = std::clamp(filtered * recipe.gain * wobble + tick * 0.6f, -1.0f, 1.0f);
    }
    const size_t loop = count - kCrossfade;
    for (size_t i = 0; i < kCrossfade; ++i) {
        const float w = float(i) / float(kCrossfade);
        samples[i] = samples[i] * w + samples[loop + i] * (1.0f - w);
    }
    samples.resize(loop);
    return samples;
}

}  // namespace

std::shared_ptr<platform::AudioClip> GroundSounds::Make(std::string_view name) {
    Recipe recipe{};
    if (!RecipeFor(name, recipe)) {
        return nullptr;
    }
    uint32_t seed = 2166136261u;  // FNV-1a of the name: each surface its own steady noise
    for (char c : name) {
        seed = (seed ^ uint8_t(c)) * 16777619u;
    }
    return platform::AudioClip::Create(std::string(name), Synthesise(recipe, seed | 1u), 1,
                                       kFrequency);
}

}  // namespace mudtruck
