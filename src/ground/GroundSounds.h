#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace mudtruck {

// The looping tyre-on-ground sounds, made from samples in code: "mud", "sand", "snow",
// "gravel", "grass", "dirt" and "skid".
class GroundSounds {
public:
    // A fresh clip of the named surface; nullptr for a name it does not know.
    static std::shared_ptr<platform::AudioClip> Make(std::string_view name);
};

}  // namespace mudtruck
