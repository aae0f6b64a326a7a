/*
 * Registers six of the package's component types with the platform's registry, one call per type.
 * VDX_Skidmarks and VDX_TruckTrailer are components too but are not in this list.
 */
#include "vdx/VdxComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "vdx/VDX_Camera.h"
#include "vdx/VDX_Chassis.h"
#include "vdx/VDX_InputManager.h"
#include "vdx/VDX_MobileButtons.h"
#include "vdx/VDX_UIController.h"
#include "vdx/VDX_UISteeringWheelController.h"

namespace mudtruck {

void RegisterVdxComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<VDX_UIController>();
    ComponentRegistry::Register<VDX_UISteeringWheelController>();
    ComponentRegistry::Register<VDX_MobileButtons>();
    ComponentRegistry::Register<VDX_InputManager>();
    ComponentRegistry::Register<VDX_Camera>();
    ComponentRegistry::Register<VDX_Chassis>();
}

}  // namespace mudtruck
