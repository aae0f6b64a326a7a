/*
 * Picks the scene's sun as the first enabled light the search returns, and reads a light's
 * direction from its object's transform, so turning the object turns the light.
 */
#include "platform/render/Light.h"

#include "platform/scene/Scene.h"

namespace platform {

glm::vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::sun(Scene& scene) {
    for (Light* light : scene.FindObjectsOfType<Light>()) {
        if (light->enabled()) {
            return light;
        }
    }
    return nullptr;
}

}  // namespace platform
