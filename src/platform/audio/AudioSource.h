#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

// Plays a clip from its object. `spatialBlend` below 0.5 plays it plainly (the same in both
// ears at any distance); from 0.5 it is placed in the world, at full loudness within
// `minDistance` and fading as minDistance / distance out to `maxDistance`.
//
// The source keeps its own state whether or not a sound device exists: a clip that does not
// loop stops once it has played its length at its pitch, counted in game time, and nothing
// advances while AudioListener::pause() is set. One-shots play over the clip without
// changing isPlaying; Stop ends them too. Sources stop when their object is deactivated.
class AudioSource final : public Component {
    MUD_COMPONENT(AudioSource)
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float remaining = 0.0f;  // seconds at pitch 1
        uint64_t serial = 0;
    };

    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool playOnAwake = true;

    void Visit(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    AudioClip* clip() const;
    // Changing the clip stops the source. A clip named in a scene field (SoundLibrary):
    // copies of the object keep it.
    void SetClip(const SoundRef& clip);
    // A clip made in code.
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void Stop();
    void PlayOneShot(const SoundRef& clip, float volumeScale = 1.0f);
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }

    // Back-end side: Play() calls so far, so a restart can be told from a long play.
    uint64_t playCount() const { return playCount_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

private:
    void EndClip();

    SoundRef clip_;
    bool playing_ = false;
    float time_ = 0.0f;
    uint64_t playCount_ = 0;
    uint64_t oneShotSerial_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace platform
