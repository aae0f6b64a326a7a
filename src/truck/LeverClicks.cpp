/*
 * Makes one clip per variant and plays a random one through the object's audio source, which is
 * added on first need and found again on later calls.
 */
#include "truck/LeverClicks.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "truck/TruckSounds.h"

namespace mudtruck {

std::vector<std::shared_ptr<platform::AudioClip>> LeverClicks::Make() {
    std::vector<std::shared_ptr<platform::AudioClip>> clips;
    for (int variant = 0; variant < kVariants; ++variant) {
        clips.push_back(TruckSounds::GearClick(variant));
    }
    return clips;
}

void LeverClicks::PlayOne(platform::GameObject& object,
                          const std::vector<std::shared_ptr<platform::AudioClip>>& clips) {
    if (clips.empty()) {
        return;
    }
    auto* source = object.GetComponent<platform::AudioSource>();
    if (source == nullptr) {
        source = &object.AddComponent<platform::AudioSource>();
        // Keeps the new source from starting by itself.
        source->playOnAwake = false;
    }
    // Relies on Range leaving out its upper bound: three clips give index 0, 1 or 2.
    source->PlayOneShot(clips[size_t(platform::Random::Range(0, int(clips.size())))]);
}

}  // namespace mudtruck
