/*
 * Keeps the playback clock of a source in game time, without touching a sound device. Play, Stop
 * and PlayOneShot only change state; Update moves the clip and the one-shots forward and ends
 * them. A back-end follows by reading that state, with the play count and the one-shot serials
 * telling it what is new.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace platform {

void AudioSource::Visit(FieldVisitor& v) {
    Field(v, "clip", clip_);
    FIELDS(v, volume, pitch, loop, mute, spatialBlend, minDistance, maxDistance, playOnAwake);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip() != nullptr) {
        Play();
    }
}

void AudioSource::Update() {
    if (AudioListener::pause()) {
        return;
    }
    // Clip seconds, not game seconds: a 0.1 s step at pitch 2 advances 0.2 s. A negative pitch
    // counts as 0 and holds the position.
    const float advance = Time::deltaTime() * std::max(pitch, 0.0f);
    if (playing_) {
        const float length = clip() != nullptr ? clip()->length() : 0.0f;
        time_ += advance;
        if (length > 0.0f && loop) {
            // Keeps the overshoot so the loop stays in time: in a 2 s clip, 2.2 becomes 0.2.
            time_ = std::fmod(time_, length);
        } else if (time_ >= length) {
            EndClip();
        }
    }
    for (OneShot& shot : oneShots_) {
        shot.remaining -= advance;
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.remaining <= 0.0f; });
}

void AudioSource::OnDisable() {
    Stop();
}

AudioClip* AudioSource::clip() const {
    return clip_.get();
}

void AudioSource::SetClip(const SoundRef& clip) {
    if (clip.get() != this->clip()) {
        // Only a different clip ends playback; setting the same one again lets it run on.
        // One-shots are not affected.
        EndClip();
    }
    clip_ = clip;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip.get() != this->clip()) {
        EndClip();
    }
    clip_ = SoundRef(std::move(clip));
}

void AudioSource::Play() {
    if (clip() == nullptr) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    EndClip();
    oneShots_.clear();
}

void AudioSource::EndClip() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot(const SoundRef& clip, float volumeScale) {
    PlayOneShot(clip.shared(), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (clip == nullptr || clip->length() <= 0.0f) {
        return;
    }
    // Read before the clip is moved into the list, after which the pointer would be empty.
    const float length = clip->length();
    oneShots_.push_back({std::move(clip), volumeScale, length, ++oneShotSerial_});
}

}  // namespace platform
