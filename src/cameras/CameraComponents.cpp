/*
 * Enters component types in the platform's component registry, one call per type and with no other
 * state. The registry has to hold a type before it can create that type by name, so this runs
 * before a scene that uses these components is loaded.
 */
#include "cameras/CameraComponents.h"

#include "cameras/CamCast.h"
#include "cameras/CamCaster.h"
#include "cameras/CamCover.h"
#include "cameras/Camer.h"
#include "cameras/CameraViewGamepLay.h"
#include "cameras/Rotationequler.h"
#include "cameras/lookat.h"
#include "platform/scene/ComponentRegistry.h"
#include "winch/MatChangeScr.h"
#include "winch/TreeMatChanger.h"

namespace mudtruck {

void RegisterCameraComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<Camer>();
    ComponentRegistry::Register<CamCover>();
    ComponentRegistry::Register<CamCaster>();
    ComponentRegistry::Register<CamCast>();
    ComponentRegistry::Register<CameraViewGamepLay>();
    ComponentRegistry::Register<lookat>();
    ComponentRegistry::Register<Rotationequler>();
    // These two come from the winch folder.
    ComponentRegistry::Register<TreeMatChanger>();
    ComponentRegistry::Register<MatChangeScr>();
}

}  // namespace mudtruck
