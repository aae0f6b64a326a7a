/*
 * Computes the truck's sounds sample by sample instead of loading recordings. The running engine
 * comes from Diesel, wind and brake from Filtered, and the remaining clips from their own loops
 * over time; all of them pass through Make, which limits the samples and creates the clip. Noise
 * seeds are fixed or follow from the variant, so a clip comes out the same on each call.
 */
#include "truck/TruckSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace mudtruck {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(TruckSounds::kFrequency);

// Repeatable white noise in -1..1: the same clip every time it is made.
class Noise {
public:
    // A state of zero would stay zero under the shifts and xors below, so the added 1 keeps seed 0
    // from giving a constant.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

size_t Frames(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}

std::shared_ptr<platform::AudioClip> Make(std::string name, std::vector<float> samples) {
    for (float& s : samples) {
        // The sounds add tones and noise without checking the total, so the limit is applied here.
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return platform::AudioClip::Create(std::move(name), std::move(samples), 1,
                                       TruckSounds::kFrequency);
}

// A diesel's firing: a pulse train at `firing` Hz with `harmonics` overtones and some rasp.
// The loop holds a whole number of firing cycles so its ends meet.
std::vector<float> Diesel(float firing, int cycles, int harmonics, float rasp, float gain,
                          uint32_t seed) {
    const size_t n = static_cast<size_t>(std::round(cycles * kRate / firing));
    // Taken back from the rounded sample count, so that exactly `cycles` periods fit: the pitch
    // shifts by a hair instead of the tone jumping at the loop point. 45 cycles at 45 Hz last one
    // second.
    const float period = static_cast<float>(n) / static_cast<float>(cycles);
    std::vector<float> samples(n);
    Noise noise(seed);
    for (size_t i = 0; i < n; ++i) {
        const float phase = kTwoPi * static_cast<float>(i) / period;
        float tone = 0.0f;
        for (int h = 1; h <= harmonics; ++h) {
            tone += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h);
        }
        // The sixth power narrows the bump to the start of each cycle: 1 at phase 0, but only
        // about 0.016 a quarter cycle later. The rasp is therefore heard as bursts and not as a
        // steady hiss.
        const float knock = std::pow(0.5f + 0.5f * std::cos(phase), 6.0f);
        samples[i] = gain * (0.6f * tone + rasp * knock * noise.Next());
    }
    return samples;
}

// Noise through a one-pole low-pass, faded in and out over the loop so its ends meet.
std::vector<float> Filtered(float seconds, float cutoff, float gain, uint32_t seed) {
    const size_t n = Frames(seconds);
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    std::vector<float> samples(n);
    Noise noise(seed);
    float low = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        low += a * (noise.Next() - low);
        samples[i] = low;
    }
    // A cross-fade with the loop's own start hides the seam.
    const size_t fade = n / 8;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 this is wholly samples[n - fade], the natural successor of the last sample kept
        // after the resize, so the loop runs on without a jump. The tail is only read, and cutting
        // it leaves seven eighths of the length: 2 seconds become 1.75.
        samples[i] = samples[i] * w + samples[n - fade + i] * (1.0f - w);
    }
    samples.resize(n - fade);
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    for (float& s : samples) {
        // The low-pass weakens the noise by an amount that depends on the cutoff, so the loudest
        // sample is scaled to `gain`. This comes after the cross-fade, which changes the peak;
        // silence stays silent instead of dividing by zero.
        s *= peak > 0.0f ? gain / peak : 0.0f;
    }
    return samples;
}

}  // namespace

std::shared_ptr<platform::AudioClip> TruckSounds::EngineStart() {
    const size_t n = Frames(1.2f);
    std::vector<float> samples(n);
    Noise noise(11);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Starter motor cranking, then the engine catching at 0.7 s.
        const float crank = 12.0f + 6.0f * t;
        const float cranking =
            t < 0.7f ? 0.4f * std::pow(std::abs(std::sin(kTwoPi * crank * t)), 8.0f) : 0.0f;
        // Fades the engine in over an eighth of a second, reaching full level at 0.825 s.
        const float caught = t >= 0.7f ? std::min((t - 0.7f) * 8.0f, 1.0f) : 0.0f;
        const float firing = 28.0f + 20.0f * std::exp(-(t - 0.7f) * 4.0f);
        const float run =
            caught * 0.5f *
            (std::sin(kTwoPi * firing * t) + 0.4f * std::sin(kTwoPi * 2 * firing * t));
        samples[i] = cranking * (0.6f + 0.4f * noise.Next()) + run + 0.05f * noise.Next();
    }
    return Make("Engine Start", std::move(samples));
}

std::shared_ptr<platform::AudioClip> TruckSounds::EngineOn() {
    return Make("Engine On", Diesel(45.0f, 45, 8, 0.35f, 0.7f, 21));
}

std::shared_ptr<platform::AudioClip> TruckSounds::EngineOff() {
    return Make("Engine Off", Diesel(40.0f, 40, 4, 0.15f, 0.5f, 22));
}

std::shared_ptr<platform::AudioClip> TruckSounds::EngineIdle() {
    return Make("Engine Idle", Diesel(30.0f, 30, 5, 0.2f, 0.5f, 23));
}

std::shared_ptr<platform::AudioClip> TruckSounds::GearClick(int variant) {
    const size_t n = Frames(0.08f);
    const float pitch = 1800.0f + 250.0f * static_cast<float>(variant);
    std::vector<float> samples(n);
    Noise noise(31 + static_cast<uint32_t>(variant));
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Down to about 0.004 by the end of the 0.08 s, so the cut-off is not heard as a second
        // click.
        const float decay = std::exp(-t * 70.0f);
        samples[i] = decay * (0.5f * std::sin(kTwoPi * pitch * t) + 0.5f * noise.Next());
    }
    return Make("Gear Click " + std::to_string(variant), std::move(samples));
}

std::shared_ptr<platform::AudioClip> TruckSounds::Crash(int variant) {
    const size_t n = Frames(0.9f);
    const float thump = 55.0f + 15.0f * static_cast<float>(variant);
    std::vector<float> samples(n);
    Noise noise(41 + static_cast<uint32_t>(variant));
    float low = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        low += 0.25f * (noise.Next() - low);
        const float body = std::exp(-t * 9.0f) * std::sin(kTwoPi * thump * t);
        // The rattle outlasts the thump: after 0.3 s its envelope is still about 0.22, while the
        // thump's is about 0.07.
        const float rattle = std::exp(-t * 5.0f) * low * 1.5f;
        samples[i] = 0.7f * body + 0.6f * rattle;
    }
    return Make("Crash " + std::to_string(variant), std::move(samples));
}

std::shared_ptr<platform::AudioClip> TruckSounds::Reversing() {
    const size_t n = Frames(1.0f);
    std::vector<float> samples(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const bool on = t < 0.5f;
        // Half a second holds 500 whole cycles, so the beep stops at a zero crossing, and
        // repeating the clip gives evenly spaced beeps.
        samples[i] = on ? 0.5f * std::sin(kTwoPi * 1000.0f * t) : 0.0f;
    }
    return Make("Reversing", std::move(samples));
}

std::shared_ptr<platform::AudioClip> TruckSounds::Wind() {
    return Make("Wind", Filtered(2.0f, 400.0f, 0.6f, 51));
}

std::shared_ptr<platform::AudioClip> TruckSounds::Brake() {
    return Make("Brake", Filtered(1.0f, 3000.0f, 0.4f, 61));
}

}  // namespace mudtruck
