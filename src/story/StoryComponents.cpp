/*
 * Puts the story component types into the ComponentRegistry in one call, which is what lets a
 * scene file create them by type. A component class that is added to the story folder and placed
 * in a scene needs its own Register line here too.
 */
#include "story/StoryComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "story/DialoguePortraits.h"
#include "story/EngineRepair.h"
#include "story/LeverAtStart.h"
#include "story/Stage16TruckStop.h"
#include "story/Stage4TruckStop.h"
#include "story/TextTrigger.h"
#include "story/TowedToFinish.h"
#include "story/TranslateME.h"
#include "story/fontShow.h"
#include "story/l2s6zilboz.h"
#include "story/tutorial_2.h"
#include "story/tutroail_1.h"
#include "story/typeWriter.h"

namespace mudtruck {

void RegisterStoryComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<typeWriter>();
    ComponentRegistry::Register<TextTrigger>();
    ComponentRegistry::Register<fontShow>();
    ComponentRegistry::Register<TranslateME>();
    ComponentRegistry::Register<Stage4TruckStop>();
    ComponentRegistry::Register<Stage16TruckStop>();
    ComponentRegistry::Register<l2s6zilboz>();
    ComponentRegistry::Register<EngineRepair>();
    ComponentRegistry::Register<TowedToFinish>();
    ComponentRegistry::Register<tutroail_1>();
    ComponentRegistry::Register<tutorial_2>();
    ComponentRegistry::Register<LeverAtStart>();
    // DialoguePortraits has a Register of its own instead of going through the ComponentRegistry;
    // the dialogue box refers to those pictures by name.
    DialoguePortraits::Register();
}

}  // namespace mudtruck
