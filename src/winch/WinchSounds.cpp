#include "winch/WinchSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace mudtruck {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(WinchSounds::kFrequency);

std::shared_ptr<platform::AudioClip> Make(const char* name, std::vector<float> samples) {
    for (float& s : samples) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return platform::AudioClip::Create(name, std::move(samples), 1, WinchSounds::kFrequency);
}

}  // namespace

// A motor whine at 150 Hz with a gear mesh at 8 times it, beating slowly; the loop holds whole
// cycles of every part so it repeats without a click.
std::shared_ptr<platform::AudioClip> WinchSounds::Motor() {
    constexpr float kWhine = 150.0f;
    constexpr int kCycles = 150;  // one second
    const size_t n = static_cast<size_t>(std::round(kCycles * kRate / kWhine));
    std::vector<float> samples(n);
    for (size_t i = 0; i < n; ++i) {
        const float phase = kTwoPi * kWhine * static_cast<float>(i) / kRate;
        const float whine =
            std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase);
        const float gears = 0.3f * std::sin(8.0f * phase) * (0.6f + 0.4f * std::sin(phase / 75.0f));
        samples[i] = 0.35f * (whine + gears);
    }
    return Make("Winch Motor", std::move(samples));
}

// A short, bright tick that dies away in 40 ms.
std::shared_ptr<platform::AudioClip> WinchSounds::Click() {
    const size_t n = static_cast<size_t>(0.04f * kRate);
    std::vector<float> samples(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        samples[i] = 0.8f * std::exp(-t * 120.0f) * std::sin(kTwoPi * 2400.0f * t);
    }
    return Make("Search Click", std::move(samples));
}

}  // namespace mudtruck
