#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

class Scene;

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// The sun: a directional light shining along its object's forward axis. The renderer uses the
// first active one; its shadows are drawn at quality levels that allow them.
class Light final : public Component {
    MUD_COMPONENT(Light)
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;

    void Visit(FieldVisitor& v) override { FIELDS(v, color, intensity, shadows, shadowStrength); }

    // The direction light travels in, world space.
    glm::vec3 direction() const;
    // The first enabled light of `scene`, or nullptr.
    static Light* sun(Scene& scene);
};

}  // namespace platform
