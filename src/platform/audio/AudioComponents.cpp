/*
 * Registers the source and listener component types with the registry, one call for each type.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<AudioListener>();
}

}  // namespace platform
