#pragma once

#include <memory>

namespace platform {
class AudioClip;
}  // namespace platform

namespace mudtruck {

// The truck's sounds, synthesised: a heavy diesel's start, load, off-load and idle loops,
// gear clicks, crashes, the reversing beeper, wind and brake hiss. Loops join seamlessly.
// Every call makes a new clip; callers keep what they use.
class TruckSounds {
public:
    static constexpr int kFrequency = 22050;

    static std::shared_ptr<platform::AudioClip> EngineStart();
    static std::shared_ptr<platform::AudioClip> EngineOn();
    static std::shared_ptr<platform::AudioClip> EngineOff();
    static std::shared_ptr<platform::AudioClip> EngineIdle();
    // `variant` picks one of several slightly different clicks or crashes.
    static std::shared_ptr<platform::AudioClip> GearClick(int variant);
    static std::shared_ptr<platform::AudioClip> Crash(int variant);
    static std::shared_ptr<platform::AudioClip> Reversing();
    static std::shared_ptr<platform::AudioClip> Wind();
    static std::shared_ptr<platform::AudioClip> Brake();
};

}  // namespace mudtruck
