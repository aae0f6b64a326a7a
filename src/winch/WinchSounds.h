#pragma once

#include <memory>

namespace platform {
class AudioClip;
}

namespace mudtruck {

// The winch's sounds, made in code: the electric motor's loop (a geared whine whose ends meet)
// and the anchor-search button's click.
class WinchSounds {
public:
    static constexpr int kFrequency = 22050;

    static std::shared_ptr<platform::AudioClip> Motor();
    static std::shared_ptr<platform::AudioClip> Click();
};

}  // namespace mudtruck
