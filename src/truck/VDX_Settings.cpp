/*
 * Loads the shared settings asset and fills its sound lists. The constructor puts in the gear,
 * crash, reversing, wind and brake clips from TruckSounds, while the boost, turbo and blowout
 * clips start out empty. Visit then passes the plain fields to the visitor. The truck code writes
 * to some of these fields at run time, so a change made by one truck is seen by all users of the
 * asset.
 */
#include "truck/VDX_Settings.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"
#include "truck/TruckSounds.h"

namespace mudtruck {

std::shared_ptr<VDX_Settings> VDX_Settings::Instance() {
    return platform::Resources::Load<VDX_Settings>(kResourcePath);
}

VDX_Settings::VDX_Settings()
    : gearShiftingClips{TruckSounds::GearClick(0), TruckSounds::GearClick(1),
                        TruckSounds::GearClick(2)},
      crashClips{TruckSounds::Crash(0), TruckSounds::Crash(1)},
      reversingClip(TruckSounds::Reversing()),
      windClip(TruckSounds::Wind()),
      brakeClip(TruckSounds::Brake()) {}

// The clips are not listed here, so they stay as the constructor made them. A new plain setting
// has to be added to reach the visitor.
void VDX_Settings::Visit(platform::FieldVisitor& v) {
    FIELDS(v, overrideFixedTimeStep, fixedTimeStep, maxAngularVelocity, behaviorType,
           controllerType, verticalInput, horizontalInput, handbrakeKB, startEngineKB,
           lowBeamHeadlightsKB, highBeamHeadlightsKB, rightIndicatorKB, leftIndicatorKB,
           hazardIndicatorKB, shiftGearUp, shiftGearDown);
    FIELDS(v, NGear, boostKB, useAutomaticGear, runEngineAtAwake, autoReset, useTelemetry,
           useAccelerometerForSteering, useSteeringWheelForSteering, gyroSensitivity,
           dontUseAnyParticleEffects, dontUseSkidmarks, skidmarksManager, useSharedAudioSources,
           maxGearShiftingSoundVolume, maxCrashSoundVolume, maxWindSoundVolume);
}

}  // namespace mudtruck
