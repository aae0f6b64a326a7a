#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

// Scene-file side of RenderSettings: one per scene, applied when the scene wakes.
class RenderEnvironment final : public Component {
    MUD_COMPONENT(RenderEnvironment)
public:
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.21f, 0.23f, 0.26f, 1.0f};

    void Visit(FieldVisitor& v) override {
        FIELDS(v, fog, fogColor, fogStartDistance, fogEndDistance, ambientLight);
    }
    void Awake() override;
};

}  // namespace platform
