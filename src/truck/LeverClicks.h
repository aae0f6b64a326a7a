#pragma once

#include <memory>
#include <vector>

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

namespace mudtruck {

// The clicks of the on-screen gear lever and drive selector.
class LeverClicks {
public:
    static constexpr int kVariants = 3;

    // A few slightly different synthesised clicks.
    static std::vector<std::shared_ptr<platform::AudioClip>> Make();
    // Plays one of `clips`, picked at random, once on the object's own audio source (added
    // when the object has none). Nothing plays when `clips` is empty.
    static void PlayOne(platform::GameObject& object,
                        const std::vector<std::shared_ptr<platform::AudioClip>>& clips);
};

}  // namespace mudtruck
