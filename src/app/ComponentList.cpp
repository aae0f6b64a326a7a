/*
 * Runs the register functions of the platform modules and then those of the game's own modules, so
 * that one call covers them. Game::Run makes that call before it loads the first scene or builds
 * the engine, and a new group of components has to be added to this list to be covered too.
 */
#include "app/Backends.h"
#include "app/SoundList.h"
#include "cameras/CameraComponents.h"
#include "ground/GroundComponents.h"
#include "ground/WeatherComponents.h"
#include "menus/MenuComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "stage/StageComponents.h"
#include "story/StoryComponents.h"
#include "truck/TruckComponents.h"
#include "vdx/VdxComponents.h"
#include "winch/CharacterComponents.h"
#include "winch/WinchComponents.h"

namespace mudtruck {

void RegisterComponents() {
    platform::RegisterAnimationComponents();
    platform::RegisterRenderComponents();
    platform::RegisterUiComponents();
    platform::RegisterAudioComponents();
    platform::RegisterPhysicsComponents();
    RegisterTruckComponents();
    RegisterGroundComponents();
    RegisterWeatherComponents();
    RegisterVdxComponents();
    RegisterStageComponents();
    RegisterMenuComponents();
    RegisterWinchComponents();
    // Clips are registered along with the components because scene and template files refer to
    // them by name.
    RegisterSounds();
    RegisterCameraComponents();
    RegisterStoryComponents();
    RegisterCharacterComponents();
}

}  // namespace mudtruck
