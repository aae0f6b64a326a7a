#include "app/Backends.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace mudtruck {

void RegisterComponents() {
    platform::RegisterRenderComponents();
    platform::RegisterUiComponents();
    platform::RegisterAudioComponents();
    platform::RegisterPhysicsComponents();
}

}  // namespace mudtruck
