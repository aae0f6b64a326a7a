/*
 * Checks generated weather sounds by measuring their samples instead of comparing them with stored
 * recordings. The helpers turn a time in seconds into a frame index, and a stretch of samples into
 * a loudness or a rough pitch; the two tests hold those figures against limits. One test walks
 * through the variants of two kinds of hit, the other looks at a long wind clip and at the joint
 * where it loops. The tests share no state and need no running engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ground/WeatherSounds.h"
#include "platform/audio/AudioClip.h"

namespace {

using mudtruck::WeatherSounds;

// Mean frequency, from how often the wave crosses zero.
float CrossingHz(const platform::AudioClip& clip, size_t from, size_t to) {
    const auto& s = clip.samples();
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        // The comparison adds 0 or 1. A sample of exactly 0 counts as positive, so touching zero
        // from above is no crossing.
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    }
    // A full wave crosses zero twice, hence the 2: 200 crossings in half a second give 200 Hz.
    return float(crossings) * float(clip.frequency()) / (2.0f * float(to - from));
}

float Rms(const platform::AudioClip& clip, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        sum += double(clip.samples()[i]) * clip.samples()[i];
    }
    return float(std::sqrt(sum / double(to - from)));
}

// Cut off at the clip's end, so a time beyond it still gives a valid end bound.
size_t At(const platform::AudioClip& clip, float seconds) {
    return std::min(clip.frames(), size_t(seconds * float(clip.frequency())));
}

TEST(WeatherSoundsTest, HitsAreShortKnocksWoodDullAndStoneBright) {
    for (int variant = 0; variant < WeatherSounds::kVariants; ++variant) {
        const auto wood = WeatherSounds::WoodKnock(variant);
        const auto stone = WeatherSounds::StoneClack(variant);
        for (const auto& hit : {wood, stone}) {
            ASSERT_EQ(hit->channels(), 1);
            EXPECT_LT(hit->length(), 0.6f);
            // Loud at the blow and all but gone a third of a second later.
            const float attack = Rms(*hit, 0, At(*hit, 0.03f));
            EXPECT_GT(attack, 0.1f);
            EXPECT_LT(Rms(*hit, At(*hit, 0.3f), hit->frames()), attack * 0.05f);
            EXPECT_LT(std::abs(hit->samples().back()), 0.01f) << "ends without a click";
        }
        const float woodHz = CrossingHz(*wood, 0, At(*wood, 0.1f));
        const float stoneHz = CrossingHz(*stone, 0, At(*stone, 0.05f));
        EXPECT_GT(woodHz, 100.0f);
        EXPECT_LT(woodHz, 900.0f);
        EXPECT_GT(stoneHz, 1500.0f);
        EXPECT_NE(wood->name(), WeatherSounds::WoodKnock(variant + 1)->name());
    }
}

TEST(WeatherSoundsTest, MountainWindIsALongDarkGustyLoopWithoutASeam) {
    const auto wind = WeatherSounds::MountainWind();
    ASSERT_GE(wind->length(), 5.0f);
    const auto& s = wind->samples();
    EXPECT_LT(CrossingHz(*wind, 0, s.size()), 1000.0f) << "a rush, not a hiss";
    // Gusts: the loudness of half-second stretches swings.
    std::vector<float> loudness;
    // Only stretches that fit whole are measured: a clip of 5 s gives ten.
    for (float t = 0.0f; t + 0.5f <= wind->length(); t += 0.5f) {
        loudness.push_back(Rms(*wind, At(*wind, t), At(*wind, t + 0.5f)));
    }
    const auto [quiet, loud] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_GT(*loud, 1.8f * *quiet);
    // The jump from the last sample back to the first is no bigger than a step within.
    float biggestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) {
        biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), biggestStep);
}

}  // namespace
