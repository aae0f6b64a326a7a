#pragma once

#include <glm/vec4.hpp>

namespace platform {

// Scene-wide look: linear distance fog and the ambient light. Game code changes the fog
// distances at run time (quality levels); a scene's environment component sets the rest.
class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static glm::vec4 fogColor();
    static void SetFogColor(glm::vec4 colour);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static glm::vec4 ambientLight();
    static void SetAmbientLight(glm::vec4 colour);

    static void Reset();
};

}  // namespace platform
