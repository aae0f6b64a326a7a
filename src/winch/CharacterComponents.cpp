/*
 * Registers the low-poly figure, the IK components and the crow's flight with the platform's
 * registry, one call per type; a component added to this group needs its own line here.
 */
#include "winch/CharacterComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "winch/CrowFlight.h"
#include "winch/IKControl.h"
#include "winch/KestokIkControl.h"
#include "winch/LowPolyFigure.h"
#include "winch/ToviMenuIK.h"

namespace mudtruck {

void RegisterCharacterComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<LowPolyFigure>();
    ComponentRegistry::Register<IKControl>();
    ComponentRegistry::Register<KestokIkControl>();
    ComponentRegistry::Register<ToviMenuIK>();
    ComponentRegistry::Register<CrowFlight>();
}

}  // namespace mudtruck
