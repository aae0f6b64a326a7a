// Engine, wind, brake, reversing and crash sounds, and what a collision does.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "ground/VDX_WheelCollider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "stage/StoredKeys.h"
#include "truck/TruckSounds.h"
#include "truck/VDX_CarControllerV3.h"
#include "vdx/VDX_Camera.h"
#include "vdx/VDX_CreateAudioSource.h"

namespace mudtruck {
namespace {

// The engine pitch reaches its top at this engine speed, whatever the truck's own limit.
constexpr float kEnginePitchRPM = 7000.0f;

// This is a case-sensitive search for parts of a name: "pinetree_3" matches "tree", "Tree" does
// not.
bool NameHasAny(const std::string& name, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&name](std::string_view part) {
        return name.find(part) != std::string::npos;
    });
}

}  // namespace

// Only empty slots are filled, so a clip chosen for a particular truck stays. CreateSounds calls
// this first because it hands these clips to the new sources.
void VDX_CarControllerV3::FillMissingClips() {
    if (engineStartClip == nullptr) {
        engineStartClip = TruckSounds::EngineStart();
    }
    if (engineClipOn == nullptr) {
        engineClipOn = TruckSounds::EngineOn();
    }
    if (engineClipOff == nullptr) {
        engineClipOff = TruckSounds::EngineOff();
    }
    if (engineClipIdle == nullptr) {
        engineClipIdle = TruckSounds::EngineIdle();
    }
}

void VDX_CarControllerV3::CreateSounds() {
    FillMissingClips();
    const VDX_Settings& settings = VDXSettings();
    platform::GameObject& truck = gameObject();
    using Factory = VDX_CreateAudioSource;
    // The engine, wind, brake and reversing sources start at volume 0; ApplyEngineSound,
    // WindAndBrakeSounds and ReversingSound then set levels from the truck's state.
    engineSoundOn = Factory::NewAudioSource(truck, "Engine Sound On AudioSource", 5.0f, 50.0f, 0.0f,
                                            engineClipOn, true, true, false);
    engineSoundOff = Factory::NewAudioSource(truck, "Engine Sound Off AudioSource", 5.0f, 25.0f,
                                             0.0f, engineClipOff, true, true, false);
    engineSoundIdle = Factory::NewAudioSource(truck, "Engine Sound Idle AudioSource", 5.0f, 25.0f,
                                              0.0f, engineClipIdle, true, true, false);
    reversingSound = Factory::NewAudioSource(truck, "Reverse Sound AudioSource", 1.0f, 10.0f, 0.0f,
                                             settings.reversingClip, true, false, false);
    Factory::NonPositional(*reversingSound);
    windSound = Factory::NewAudioSource(truck, "Wind Sound AudioSource", 1.0f, 10.0f, 0.0f,
                                        settings.windClip, true, true, false);
    brakeSound = Factory::NewAudioSource(truck, "Brake Sound AudioSource", 1.0f, 10.0f, 0.0f,
                                         settings.brakeClip, true, true, false);
    Factory::NonPositional(*brakeSound);
    if (useNOS) {
        NOSSound = Factory::NewAudioSource(truck, "NOS Sound AudioSource", 5.0f, 10.0f, 1.0f,
                                           settings.NOSClip, true, false, false);
    }
    // Boost and turbo share this one source, so either option creates it. It has no clip of its
    // own at this point.
    if (useNOS || useTurbo) {
        blowSound = Factory::NewAudioSource(truck, "NOS Blow", 1.0f, 10.0f, 1.0f, nullptr, false,
                                            false, false);
    }
    if (useTurbo) {
        turboSound = Factory::NewAudioSource(truck, "Turbo Sound AudioSource", 0.1f, 0.5f, 0.0f,
                                             settings.turboClip, true, true, false);
    }
}

// The throttle comes from _gasInput(), not from the parameter. Without a load source the method
// leaves the other two engine sources alone as well.
void VDX_CarControllerV3::ApplyEngineSound(float /*input*/) {
    platform::AudioSource* load = engineSoundOn.get();
    if (load == nullptr) {
        return;
    }
    // At 50 per second a step of 0.02 already closes the whole gap, and the clamp keeps longer
    // steps from overshooting.
    const float ease = platform::Clamp01(platform::Time::deltaTime() * 50.0f);
    if (!engineRunning) {
        // A stopped engine winds down in pitch; the volume is left as it was.
        load->pitch += (0.0f - load->pitch) * ease;
        return;
    }
    // Sources that have stopped are started again here, so the sound returns once the engine runs.
    for (platform::AudioSource* source : {load, engineSoundOff.get(), engineSoundIdle.get()}) {
        if (source != nullptr && !source->isPlaying()) {
            source->Play();
        }
    }
    load->volume = std::clamp(_gasInput(), minEngineSoundVolume, maxEngineSoundVolume);
    // At 3500 rpm the pitch lies midway between minEngineSoundPitch and maxEngineSoundPitch; from
    // 7000 it stays at the maximum.
    const float pitch = minEngineSoundPitch + (maxEngineSoundPitch - minEngineSoundPitch) *
                                                  platform::Clamp01(engineRPM / kEnginePitchRPM);
    load->pitch += (pitch - load->pitch) * ease;
}

void VDX_CarControllerV3::WindAndBrakeSounds() {
    if (platform::AudioSource* wind = windSound.get()) {
        // At 150 km/h the wind has half of maxWindSoundVolume, and from 300 all of it. The random
        // pitch below changes on each call and keeps the loop from sounding even.
        wind->volume = platform::Clamp01(speed / 300.0f) * VDXSettings().maxWindSoundVolume;
        wind->pitch = platform::Random::Range(0.9f, 1.0f);
    }
    // A source plays at most at full volume, whatever the speed.
    if (platform::AudioSource* brake = brakeSound.get()) {
        // The product is 0 when the truck stands or the brake is free. With the brake fully on, 1
        // km/h is already enough for full volume.
        brake->volume = platform::Clamp01(speed * brakeInput);
    }
}

// GearBox calls this with automatic shifting on or off, so the sound follows reversele either way.
void VDX_CarControllerV3::ReversingSound() {
    platform::AudioSource* beeper = reversingSound.get();
    if (beeper == nullptr) {
        return;
    }
    if (reversele) {
        // Starting only a silent source keeps the clip from beginning anew on each call.
        if (!beeper->isPlaying()) {
            beeper->Play();
        }
        const float rpm =
            RearRightWheelCollider ? RearRightWheelCollider->wheelCollider().rpm() : 0.0f;
        // Volume and pitch follow the rear right wheel: 50 rpm gives 0.5 for both, and a truck
        // standing in reverse is silent.
        beeper->volume = std::abs(rpm) / 100.0f;
        beeper->pitch = std::abs(rpm) / 100.0f;
    } else {
        beeper->Stop();
        beeper->volume = 0.0f;
        beeper->pitch = 0.0f;
    }
}

void VDX_CarControllerV3::OnCollisionEnter(const platform::Collision& collision) {
    // Besides dropping light touches, this ensures a first contact exists, which CollisionSound
    // reads. The check for crash clips below likewise lets it pick from the list without testing
    // for an empty one.
    if (collision.contactCount() == 0 ||
        glm::length(collision.relativeVelocity) < minimumCollisionForce) {
        return;
    }
    if (!VDXSettings().crashClips.empty()) {
        CollisionSound(collision);
    }
    TellCamera(collision);
}

// Trucks driven by AIController do not report hits. The camera is searched for once and kept, and
// it is told only if its target is this very truck, so hits on other trucks do not reach it.
void VDX_CarControllerV3::TellCamera(const platform::Collision& collision) {
    if (AIController) {
        return;
    }
    if (!carCamera) {
        carCamera = gameObject().scene().FindObjectOfType<VDX_Camera>();
    }
    VDX_Camera* camera = carCamera.get();
    if (camera != nullptr && camera->target.get() == &transform()) {
        camera->Collision(collision);
    }
}

void VDX_CarControllerV3::CollisionSound(const platform::Collision& collision) {
    // The vibration comes before the early returns below, so it also happens for hits that make no
    // sound.
    if (Stored::Get(keys::Vbr) == 1) {
        platform::Input::Vibrate();
    }
    platform::GameObject* other = collision.gameObject();
    if (other == nullptr) {
        return;
    }
    // Objects tagged "Rigider" get their physics body only when first hit. The GetComponent test
    // keeps a later hit from adding a second one.
    if (other->CompareTag("Rigider") && other->GetComponent<platform::Rigidbody>() == nullptr) {
        other->AddComponent<platform::Rigidbody>();
    }
    const platform::Collider* own = collision.GetContact(0).thisCollider.get();
    const platform::Transform* parent = transform().parent();
    // A hit taken by a collider on the truck's parent object makes no sound.
    if (own != nullptr && parent != nullptr && &own->gameObject() == &parent->gameObject()) {
        return;
    }
    const std::string& name = other->name();
    platform::GameObject* audier = gameObject().scene().Find("Audier");
    // The wood names are tested first, so a name holding both "wood" and "rock" plays sound 2.
    // Without an "Audier" object, wood and stone hits stay silent and do not fall back to a crash
    // clip.
    if (NameHasAny(name, {"tree", "trunk", "wood", "stack"})) {
        if (audier != nullptr) {
            audier->SendMessage("PlaySound", 2);
        }
    } else if (NameHasAny(name, {"stone", "rock"})) {
        if (audier != nullptr) {
            audier->SendMessage("PlaySound", 1);
        }
    } else {
        const auto& clips = VDXSettings().crashClips;
        const int pick = platform::Random::Range(0, static_cast<int>(clips.size()));
        crashSound = VDX_CreateAudioSource::NewAudioSource(
            gameObject(), "Crash Sound AudioSource", 5.0f, 20.0f, VDXSettings().maxCrashSoundVolume,
            clips[static_cast<size_t>(pick)], false, true, true);
    }
}

}  // namespace mudtruck
