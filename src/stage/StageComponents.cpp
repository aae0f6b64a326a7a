/*
 * Registers the stage components with the platform's registry, one type at a time; the function
 * takes nothing, returns nothing and keeps no state. It has to run before a scene using these
 * types is loaded, and a type added here needs its header too.
 */
#include "stage/StageComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "stage/CallAndShowInterstitial.h"
#include "stage/FailZone.h"
#include "stage/GameEngine.h"
#include "stage/GameSaver.h"
#include "stage/LevelFinisher.h"
#include "stage/StageButtons.h"
#include "story/ImlecKaydirici.h"

namespace mudtruck {

void RegisterStageComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<GameEngine>();
    ComponentRegistry::Register<CallAndShowInterstitial>();
    ComponentRegistry::Register<GameSaver>();
    ComponentRegistry::Register<FailZone>();
    ComponentRegistry::Register<LevelFinisher>();
    ComponentRegistry::Register<StageButtons>();
    ComponentRegistry::Register<ImlecKaydirici>();
}

}  // namespace mudtruck
