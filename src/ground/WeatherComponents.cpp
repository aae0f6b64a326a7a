/*
 * Adds eight component types to the platform's component registry and then hands over to
 * WeatherSounds, which puts its clips into the sound library under their names. The single
 * function keeps no state of its own and has to run before a scene that uses these components or
 * clips is loaded.
 */
#include "ground/WeatherComponents.h"

#include "ground/CoverAPI.h"
#include "ground/ObstacleMass.h"
#include "ground/RainStarter.h"
#include "ground/SoundPlayer.h"
#include "ground/Tabela.h"
#include "ground/TabelaFoot.h"
#include "ground/TabelaObj.h"
#include "ground/WeatherSounds.h"
#include "ground/WindSounder.h"
#include "platform/scene/ComponentRegistry.h"

namespace mudtruck {

void RegisterWeatherComponents() {
    platform::ComponentRegistry::Register<RainStarter>();
    platform::ComponentRegistry::Register<CoverAPI>();
    platform::ComponentRegistry::Register<WindSounder>();
    platform::ComponentRegistry::Register<SoundPlayer>();
    platform::ComponentRegistry::Register<Tabela>();
    platform::ComponentRegistry::Register<TabelaFoot>();
    platform::ComponentRegistry::Register<TabelaObj>();
    platform::ComponentRegistry::Register<ObstacleMass>();
    // The clips their scene fields name.
    WeatherSounds::Register();
}

}  // namespace mudtruck
