#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"
#include "platform/scene/Fields.h"

namespace platform {

enum class CameraClearFlags { Skybox = 0, SolidColor = 1, Depth = 2 };

// A perspective view of the scene over the whole screen. Viewport points run 0..1 from the
// bottom-left corner with z the distance in front of the camera; screen points are pixels
// from the bottom-left corner.
class Camera final : public Component {
    MUD_COMPONENT(Camera)
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in rising depth order, later ones over earlier ones.
    float depth = 0.0f;

    void Visit(FieldVisitor& v) override {
        FIELDS(v, fieldOfView, nearClipPlane, farClipPlane, clearFlags, backgroundColor, depth);
    }

    // The first enabled camera on an active object tagged "MainCamera" in the active scene.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
};

}  // namespace platform
