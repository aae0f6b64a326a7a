#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"

namespace platform {
class AudioClip;
class FieldVisitor;
}  // namespace platform

namespace mudtruck {

// The vehicle package's settings: one shared asset for the whole run, read from
// data/resources/VDXAssets/VDX_Settings.json. Key codes are the engine's key names ("space").
// The sound lists are made in code (TruckSounds) when the asset is created.
class VDX_Settings : public platform::Asset {
public:
    static constexpr const char* kResourcePath = "VDXAssets/VDX_Settings";

    enum class BehaviorType { Simulator, Racing, SemiArcade, Drift, Fun, Custom };
    enum class ControllerType { Keyboard, Mobile, Custom };

    // The shared asset, loaded on first use.
    static std::shared_ptr<VDX_Settings> Instance();

    VDX_Settings();
    void Visit(platform::FieldVisitor& v) override;

    bool overrideFixedTimeStep = false;
    float fixedTimeStep = 0.02f;
    float maxAngularVelocity = 6.0f;
    BehaviorType behaviorType = BehaviorType::Simulator;
    ControllerType controllerType = ControllerType::Keyboard;

    std::string verticalInput = "Vertical";
    std::string horizontalInput = "Horizontal";
    std::string handbrakeKB = "space";
    std::string startEngineKB = "i";
    std::string lowBeamHeadlightsKB = "l";
    std::string highBeamHeadlightsKB = "k";
    std::string rightIndicatorKB = "e";
    std::string leftIndicatorKB = "q";
    std::string hazardIndicatorKB = "z";
    std::string shiftGearUp = "left shift";
    std::string shiftGearDown = "left ctrl";
    std::string NGear = "n";
    std::string boostKB = "b";

    bool useAutomaticGear = true;
    bool runEngineAtAwake = true;
    bool autoReset = true;
    bool useTelemetry = false;

    bool useAccelerometerForSteering = false;
    bool useSteeringWheelForSteering = false;
    float gyroSensitivity = 2.5f;
    bool dontUseAnyParticleEffects = false;
    bool dontUseSkidmarks = false;
    // Template name of the skid-mark manager (data/templates/<name>.json); empty: made in code.
    std::string skidmarksManager;
    bool useSharedAudioSources = true;

    std::vector<std::shared_ptr<platform::AudioClip>> gearShiftingClips;
    std::vector<std::shared_ptr<platform::AudioClip>> crashClips;
    std::shared_ptr<platform::AudioClip> reversingClip;
    std::shared_ptr<platform::AudioClip> windClip;
    std::shared_ptr<platform::AudioClip> brakeClip;
    std::shared_ptr<platform::AudioClip> NOSClip;
    std::shared_ptr<platform::AudioClip> turboClip;
    std::vector<std::shared_ptr<platform::AudioClip>> blowoutClip;
    float maxGearShiftingSoundVolume = 0.25f;
    float maxCrashSoundVolume = 1.0f;
    float maxWindSoundVolume = 0.1f;
};

}  // namespace mudtruck
