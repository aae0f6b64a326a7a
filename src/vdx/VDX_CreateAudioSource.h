#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace platform

namespace mudtruck {

// Makes the vehicle sounds: each source sits on its own child object under the vehicle's
// "All Audio Sources" container, so sounds can be found by name.
class VDX_CreateAudioSource {
public:
    static constexpr const char* kContainerName = "All Audio Sources";

    // A positional source named `audioName` under `go`'s container. With `destroyAfterFinished`
    // the source's object is removed once the clip has played through (never for a loop).
    static platform::AudioSource& NewAudioSource(platform::GameObject& go,
                                                 const std::string& audioName, float minDistance,
                                                 float maxDistance, float volume,
                                                 std::shared_ptr<platform::AudioClip> audioClip,
                                                 bool loop, bool playNow,
                                                 bool destroyAfterFinished);
    // Makes the source play plainly, the same in both ears at any distance.
    static void NonPositional(platform::AudioSource& source);
};

}  // namespace mudtruck
