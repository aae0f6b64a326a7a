/*
 * Plays a random impact clip on request. Awake registers the message handler, which reduces its
 * argument to a kind number; PlaySound picks the clip list by that number and plays through the
 * source that Start creates.
 */
#include "ground/SoundPlayer.h"

#include <string>
#include <variant>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void SoundPlayer::Awake() {
    OnMessage("PlaySound", [this](const platform::MessageArg& arg) {
        // Only the wooden kind is asked for by number; anything else sounds like stone.
        if (const int* kind = std::get_if<int>(&arg)) {
            PlaySound(*kind);
        } else if (const float* value = std::get_if<float>(&arg)) {
            // The cast drops the fraction, so 2.9 counts as 2 and sounds like wood.
            PlaySound(int(*value));
        } else {
            PlaySound(kStone);
        }
    });
}

void SoundPlayer::Start() {
    if (platform::GameObject* player = gameObject().scene().FindWithTag("Player")) {
        transform().SetParent(&player->transform());
    }
    transform().SetPosition(glm::vec3(0.0f));
    platform::AudioSource& source = gameObject().AddComponent<platform::AudioSource>();
    source.volume = 1.0f;
    source.spatialBlend = 0.0f;
    source.loop = false;
    source.playOnAwake = false;
    source_ = source;
}

void SoundPlayer::PlaySound(int x) {
    const bool wood = x == kWood;
    const auto& clips = wood ? Woods : Stones;
    if (clips.empty()) {
        // One flag for each list, so a missing set is logged once and not on every impact.
        bool& said = wood ? saidNoWoods_ : saidNoStones_;
        if (!said) {
            said = true;
            platform::Log::Error("SoundPlayer on '" + gameObject().name() + "': no " +
                                 (wood ? "Woods" : "Stones") + " clips; the impact is silent");
        }
        return;
    }
    // Messages are accepted from Awake on, but the source exists only after Start; a sound asked
    // for in between is dropped.
    if (!source_) {
        return;
    }
    const int pick = platform::Random::Range(0, int(clips.size()));
    source_->PlayOneShot(clips[size_t(pick)]);
}

}  // namespace mudtruck
