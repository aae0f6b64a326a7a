/*
 * Makes the ground code's components and drawn pictures available by name. Component types go to
 * the component registry and the two pictures to the sprite library, so this has to run before a
 * scene or template that names them is loaded.
 */
#include "ground/GroundComponents.h"

#include "ground/DropScript.h"
#include "ground/MudDrag.h"
#include "ground/MudSplashPicture.h"
#include "ground/RainDropPicture.h"
#include "ground/SandParticler.h"
#include "ground/TerrainRelief.h"
#include "ground/TerrainSurface.h"
#include "ground/VDX_WheelCollider.h"
#include "ground/VertexEditWater.h"
#include "ground/VertexEditer.h"
#include "ground/WaterEffectEngine.h"
#include "ground/WheelMudder.h"
#include "platform/scene/ComponentRegistry.h"
#include "vdx/VDX_Skidmarks.h"

namespace mudtruck {

// Calling this again draws nothing anew: each picture is kept in a static and only entered in the
// sprite library once more, which restores the names after the library has been cleared.
void RegisterGroundComponents() {
    platform::ComponentRegistry::Register<VDX_WheelCollider>();
    platform::ComponentRegistry::Register<VDX_Skidmarks>();
    platform::ComponentRegistry::Register<MudDrag>();
    platform::ComponentRegistry::Register<SandParticler>();
    platform::ComponentRegistry::Register<TerrainSurface>();
    platform::ComponentRegistry::Register<TerrainRelief>();
    platform::ComponentRegistry::Register<VertexEditer>();
    platform::ComponentRegistry::Register<VertexEditWater>();
    platform::ComponentRegistry::Register<WheelMudder>();
    platform::ComponentRegistry::Register<WaterEffectEngine>();
    platform::ComponentRegistry::Register<DropScript>();
    // The screen mud's picture, which the display's splash image names.
    MudSplashPicture::Register();
    // The screen's rain drops, which the drop template names.
    RainDropPicture::Register();
}

}  // namespace mudtruck
