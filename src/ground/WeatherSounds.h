#pragma once

#include <memory>

namespace platform {
class AudioClip;
}  // namespace platform

namespace mudtruck {

// The ambience and impact sounds of the stages, synthesised at 22050 Hz mono: a gusty
// mountain wind that loops seamlessly, wooden knocks (hollow low resonances that die within
// a few tenths of a second) and stone clacks (a bright crack, a dull thud and a rattle of
// grit). Every call makes a new clip; `variant` picks one of several slightly different hits.
class WeatherSounds {
public:
    static constexpr int kFrequency = 22050;
    static constexpr int kVariants = 3;

    static std::shared_ptr<platform::AudioClip> MountainWind();
    static std::shared_ptr<platform::AudioClip> WoodKnock(int variant);
    static std::shared_ptr<platform::AudioClip> StoneClack(int variant);

    // Names them in the sound library: "MountainWind", "Wood0".."Wood2", "Stone0".."Stone2".
    static void Register();
};

}  // namespace mudtruck
