/*
 * Registers fifteen component classes with the platform's component registry, one templated call
 * per class, and then the dashboard pictures, all from one function. It creates no component and
 * keeps no state of its own; the class named as the template argument is all that each call is
 * given.
 */
#include "truck/TruckComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "truck/CarFreer.h"
#include "truck/CenterofMess.h"
#include "truck/DashboardTextures.h"
#include "truck/EngineCooler.h"
#include "truck/Exhaust.h"
#include "truck/GearInfo.h"
#include "truck/GearScript.h"
#include "truck/Needles.h"
#include "truck/RPMCanvas.h"
#include "truck/TreadedTyre.h"
#include "truck/TruckBody.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/WaitBar.h"
#include "truck/WheelSelector.h"
#include "truck/buttondikkat.h"
#include "truck/dikkatGecici.h"

namespace mudtruck {

void RegisterTruckComponents() {
    using platform::ComponentRegistry;
    // A new truck component that scene files should know needs a line here and its header among
    // the includes.
    ComponentRegistry::Register<VDX_CarControllerV3>();
    ComponentRegistry::Register<CenterofMess>();
    ComponentRegistry::Register<TruckBody>();
    ComponentRegistry::Register<TreadedTyre>();
    ComponentRegistry::Register<CarFreer>();
    ComponentRegistry::Register<GearScript>();
    ComponentRegistry::Register<GearInfo>();
    ComponentRegistry::Register<WheelSelector>();
    ComponentRegistry::Register<EngineCooler>();
    ComponentRegistry::Register<buttondikkat>();
    ComponentRegistry::Register<dikkatGecici>();
    ComponentRegistry::Register<Exhaust>();
    ComponentRegistry::Register<RPMCanvas>();
    ComponentRegistry::Register<Needles>();
    ComponentRegistry::Register<WaitBar>();
    // The dashboard pictures that the stage display's images name.
    DashboardTextures::Register();
}

}  // namespace mudtruck
