/*
 * Converts between world, viewport and screen space from the transform, the lens fields and the
 * current screen size, with nothing cached, so changes show on the next call. The
 * world-to-viewport direction goes through the matrices; the way back uses the field of view
 * directly and needs no matrix inverse. Screen variants only rescale by the pixel size and
 * delegate to the viewport ones.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/MathUtil.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace platform {

Camera* Camera::main() {
    // Disabled cameras are passed over, so a later one can win; null when none is enabled.
    for (GameObject* object : SceneManager::ActiveScene().FindGameObjectsWithTag(kMainCameraTag)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->enabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    return float(pixelWidth()) / float(pixelHeight());
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale does not change what a camera sees.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), transform().position()) *
                                glm::mat4_cast(transform().rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
    // Keeps the planes positive and apart, since the projection divides by their difference.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // Left-handed: view z grows forwards, and clip depth runs −1..1.
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // Points behind the camera mirror through the centre, as the projection divides by w.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // Maps −1..1 to 0..1. The z is view distance, not clip depth, which is what
    // ViewportToWorldPoint takes back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    // Half the view's height at distance 1: for 60 degrees about 0.577, so at z = 10 the top edge
    // lies 5.77 above the centre.
    const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * aspect() * viewport.z,
                          (viewport.y * 2.0f - 1.0f) * halfHeight * viewport.z, viewport.z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(
        {screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const glm::vec3 onNear = ViewportToWorldPoint({viewport, nearClipPlane});
    // The ray starts on the near plane, so it skips whatever lies between there and the camera.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay({screen.x / float(pixelWidth()), screen.y / float(pixelHeight())});
}

}  // namespace platform
