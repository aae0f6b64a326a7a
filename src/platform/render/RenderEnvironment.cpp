/*
 * Copies this component's fields into the global RenderSettings on waking; a field changed later
 * has no effect by itself.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/render/RenderSettings.h"

namespace platform {

void RenderEnvironment::Awake() {
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetAmbientLight(ambientLight);
}

}  // namespace platform
