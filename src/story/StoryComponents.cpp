#include "story/StoryComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "story/DialoguePortraits.h"
#include "story/TextTrigger.h"
#include "story/TranslateME.h"
#include "story/fontShow.h"
#include "story/typeWriter.h"

namespace mudtruck {

void RegisterStoryComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<typeWriter>();
    ComponentRegistry::Register<TextTrigger>();
    ComponentRegistry::Register<fontShow>();
    ComponentRegistry::Register<TranslateME>();
    DialoguePortraits::Register();
}

}  // namespace mudtruck
