/*
 * Builds a sound as a new child object: NewAudioSource finds or creates the container under the
 * vehicle, adds a holder with a configured source, and optionally starts playback and a timed
 * removal. Sources begin fully positional; a caller that wants a plain sound passes the returned
 * source to NonPositional afterwards.
 */
#include "vdx/VDX_CreateAudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/scene/Scene.h"

namespace mudtruck {
namespace {

// Created on first use and found by name from then on, so later sources of the same object share
// one container.
platform::Transform& Container(platform::GameObject& go) {
    if (platform::Transform* found = go.transform().Find(VDX_CreateAudioSource::kContainerName)) {
        return *found;
    }
    platform::GameObject& container =
        go.scene().CreateObject(VDX_CreateAudioSource::kContainerName, &go.transform());
    return container.transform();
}

// Lives on the source: ends with it when the object goes first.
platform::Routine RemoveAfter(platform::GameObject& object, float seconds) {
    co_await platform::WaitForSeconds{seconds};
    object.scene().Destroy(object);
}

}  // namespace

platform::AudioSource& VDX_CreateAudioSource::NewAudioSource(
    platform::GameObject& go, const std::string& audioName, float minDistance, float maxDistance,
    float volume, std::shared_ptr<platform::AudioClip> audioClip, bool loop, bool playNow,
    bool destroyAfterFinished) {
    platform::GameObject& holder = go.scene().CreateObject(audioName, &Container(go));
    holder.transform().SetLocalPosition(glm::vec3(0.0f));
    holder.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto& source = holder.AddComponent<platform::AudioSource>();
    source.playOnAwake = false;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    source.volume = volume;
    source.loop = loop;
    source.spatialBlend = 1.0f;
    // Read before the clip is moved into the source, because the move leaves `audioClip` empty.
    // Without a clip the length is 0.
    const float length = audioClip != nullptr ? audioClip->length() : 0.0f;
    source.SetClip(std::move(audioClip));
    if (playNow) {
        source.Play();
    }
    // A loop has no end to wait for, so it is left out. The wait is the clip's length counted from
    // this call, whether or not `playNow` started it.
    if (destroyAfterFinished && !loop) {
        source.StartRoutine(RemoveAfter(holder, length), "RemoveAfter");
    }
    return source;
}

void VDX_CreateAudioSource::NonPositional(platform::AudioSource& source) {
    source.spatialBlend = 0.0f;
}

}  // namespace mudtruck
