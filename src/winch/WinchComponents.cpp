/*
 * Registers seven winch-related component types with the platform's registry, one call for each
 * type. A scene file can name these components only after this has run, so it belongs before the
 * first scene that uses them is loaded.
 */
#include "winch/WinchComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "truck/VisualCracnk.h"
#include "winch/ChipScript.h"
#include "winch/Hooker.h"
#include "winch/Targetter.h"
#include "winch/TreeChanger.h"
#include "winch/TreeDetector.h"
#include "winch/TreeHookFinder.h"

namespace mudtruck {

void RegisterWinchComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<Hooker>();
    ComponentRegistry::Register<TreeChanger>();
    ComponentRegistry::Register<TreeHookFinder>();
    ComponentRegistry::Register<Targetter>();
    ComponentRegistry::Register<TreeDetector>();
    ComponentRegistry::Register<VisualCracnk>();
    ComponentRegistry::Register<ChipScript>();
}

}  // namespace mudtruck
