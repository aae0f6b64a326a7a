#include "ground/WeatherSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundLibrary.h"

namespace mudtruck {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = float(WeatherSounds::kFrequency);

// Its own repeatable white noise in -1..1, so making a sound never moves the game's seeded
// random numbers.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// A two-pole resonant band-pass (state-variable filter) whose centre may move per sample.
class BandPass {
public:
    explicit BandPass(float q) : damping_(1.0f / q) {}
    float Next(float in, float centreHz) {
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> * centreHz / kRate);
        low_ += f * band_;
        const float high = in - low_ - damping_ * band_;
        band_ += f * high;
        return band_;
    }

private:
    float damping_;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// A struck resonance: a sine at `hz` dying away at `decay` per second.
struct Mode {
    float hz;
    float gain;
    float decay;
};

std::shared_ptr<platform::AudioClip> Make(std::string name, std::vector<float> samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    const float scale = peak > 0.0f ? 0.9f / peak : 1.0f;
    for (float& s : samples) {
        s *= scale;
    }
    return platform::AudioClip::Create(std::move(name), std::move(samples), 1,
                                       WeatherSounds::kFrequency);
}

// A hit: the modes ringing from the start, a filtered noise burst for the contact itself,
// and optional small late clicks (grit settling) after it.
std::vector<float> Hit(float seconds, const std::vector<Mode>& modes, float burstHz,
                       float burstGain, float burstDecay, int grains, uint32_t seed) {
    const size_t n = size_t(seconds * kRate);
    std::vector<float> samples(n, 0.0f);
    Noise noise(seed);
    BandPass burst(1.2f);
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        float s = 0.0f;
        for (const Mode& mode : modes) {
            s += mode.gain * std::exp(-mode.decay * t) * std::sin(kTwoPi * mode.hz * t);
        }
        s += burstGain * std::exp(-burstDecay * t) * burst.Next(noise.Next(), burstHz);
        samples[i] = s;
    }
    BandPass grit(2.0f);
    for (int g = 0; g < grains; ++g) {
        const float at = 0.03f + 0.12f * (0.5f + 0.5f * noise.Next());
        const float gain = 0.15f + 0.1f * noise.Next();
        const size_t start = size_t(at * kRate);
        for (size_t i = start; i < std::min(n, start + size_t(0.012f * kRate)); ++i) {
            const float t = float(i - start) / kRate;
            samples[i] += gain * std::exp(-400.0f * t) * grit.Next(noise.Next(), 3500.0f) * 4.0f;
        }
    }
    // A two-millisecond fade at the end so the clip stops without a click.
    const size_t fade = std::min(n, size_t(0.002f * kRate));
    for (size_t i = 0; i < fade; ++i) {
        samples[n - 1 - i] *= float(i) / float(fade);
    }
    return samples;
}

}  // namespace

std::shared_ptr<platform::AudioClip> WeatherSounds::MountainWind() {
    constexpr float kSeconds = 8.0f;
    const size_t loop = size_t(kSeconds * kRate);
    const size_t crossfade = size_t(0.25f * kRate);
    std::vector<float> samples(loop + crossfade);
    Noise noise(71);
    BandPass howl(4.0f);
    BandPass rush(0.7f);
    float red = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = float(i) / kRate;
        // Gusts: slow swells at rates that repeat within the loop, so its ends meet.
        const float gust = 0.55f + 0.25f * std::sin(kTwoPi * t / kSeconds) +
                           0.2f * std::sin(kTwoPi * 3.0f * t / kSeconds + 1.3f);
        const float whistle = 380.0f + 220.0f * gust;
        // Air is dark: reddened noise, so no hiss rides on the rush.
        red = red * 0.97f + noise.Next() * 0.25f;
        samples[i] = gust * (0.5f * howl.Next(red, whistle) + 0.35f * rush.Next(red, 250.0f));
    }
    for (size_t i = 0; i < crossfade; ++i) {
        const float w = float(i) / float(crossfade);
        samples[i] = samples[i] * w + samples[loop + i] * (1.0f - w);
    }
    samples.resize(loop);
    return Make("MountainWind", std::move(samples));
}

std::shared_ptr<platform::AudioClip> WeatherSounds::WoodKnock(int variant) {
    // Hollow, low and short: a few resonances of a log or plank, gone within 0.3 s.
    const float pitch = 1.0f + 0.08f * float(variant % kVariants);
    const std::vector<Mode> modes{{170.0f * pitch, 1.0f, 22.0f},
                                  {410.0f * pitch, 0.7f, 30.0f},
                                  {760.0f * pitch, 0.35f, 45.0f},
                                  {1180.0f * pitch, 0.15f, 70.0f}};
    return Make("Wood" + std::to_string(variant),
                Hit(0.4f, modes, 900.0f * pitch, 0.6f, 90.0f, 0, 101 + uint32_t(variant)));
}

std::shared_ptr<platform::AudioClip> WeatherSounds::StoneClack(int variant) {
    // Hard and bright: a sharp crack, high inharmonic ringing, a dull thud of the mass behind
    // it, then grit rattling down.
    const float pitch = 1.0f + 0.07f * float(variant % kVariants);
    const std::vector<Mode> modes{{85.0f, 0.5f, 28.0f},
                                  {1870.0f * pitch, 0.45f, 60.0f},
                                  {2930.0f * pitch, 0.35f, 85.0f},
                                  {4410.0f * pitch, 0.25f, 110.0f}};
    return Make("Stone" + std::to_string(variant),
                Hit(0.45f, modes, 3200.0f * pitch, 1.4f, 140.0f, 5, 201 + uint32_t(variant)));
}

void WeatherSounds::Register() {
    platform::SoundLibrary::Register("MountainWind", &WeatherSounds::MountainWind);
    for (int variant = 0; variant < kVariants; ++variant) {
        platform::SoundLibrary::Register("Wood" + std::to_string(variant),
                                         [variant] { return WoodKnock(variant); });
        platform::SoundLibrary::Register("Stone" + std::to_string(variant),
                                         [variant] { return StoneClack(variant); });
    }
}

}  // namespace mudtruck
