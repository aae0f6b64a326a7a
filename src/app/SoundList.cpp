/*
 * Pairs clip names with the functions that make the clips and hands both to the SoundLibrary.
 * RegisterComponents calls RegisterSounds during start-up, before the first scene loads, so the
 * names exist by the time scene files use them.
 */
#include "app/SoundList.h"

#include <string>

#include "ground/GroundSounds.h"
#include "ground/WeatherSounds.h"
#include "platform/audio/SoundLibrary.h"
#include "truck/TruckSounds.h"
#include "winch/WinchSounds.h"

namespace mudtruck {
namespace {

using platform::SoundLibrary;

void RegisterTruckSounds() {
    SoundLibrary::Register("EngineStart", &TruckSounds::EngineStart);
    SoundLibrary::Register("EngineOn", &TruckSounds::EngineOn);
    SoundLibrary::Register("EngineOff", &TruckSounds::EngineOff);
    SoundLibrary::Register("EngineIdle", &TruckSounds::EngineIdle);
    SoundLibrary::Register("Reversing", &TruckSounds::Reversing);
    SoundLibrary::Register("Wind", &TruckSounds::Wind);
    SoundLibrary::Register("Brake", &TruckSounds::Brake);
    for (int variant = 0; variant < 3; ++variant) {
        // Gives GearClick0 to GearClick2, and Crash0 to Crash2 below. The lambdas copy `variant`,
        // since a reference would dangle once the loop ends.
        SoundLibrary::Register("GearClick" + std::to_string(variant),
                               [variant] { return TruckSounds::GearClick(variant); });
        SoundLibrary::Register("Crash" + std::to_string(variant),
                               [variant] { return TruckSounds::Crash(variant); });
    }
}

void RegisterGroundSounds() {
    for (const char* surface : {"mud", "sand", "snow", "gravel", "grass", "dirt", "skid"}) {
        // Gives names such as "Ground/mud". The lambda keeps just the pointer, which stays valid
        // because it points at a string literal.
        SoundLibrary::Register(std::string("Ground/") + surface,
                               [surface] { return GroundSounds::Make(surface); });
    }
}

void RegisterWinchSounds() {
    SoundLibrary::Register("WinchMotor", &WinchSounds::Motor);
    SoundLibrary::Register("SearchClick", &WinchSounds::Click);
}

}  // namespace

void RegisterSounds() {
    RegisterTruckSounds();
    RegisterGroundSounds();
    RegisterWinchSounds();
    WeatherSounds::Register();
}

}  // namespace mudtruck
