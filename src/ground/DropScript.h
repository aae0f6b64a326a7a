#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace mudtruck {

// One rain drop on the screen: a random size and life, a fade in and out, then gone.
class DropScript : public platform::Component {
    MUD_COMPONENT(DropScript)
public:
    // The most a drop is stretched from its picture's size (wider than tall).
    static constexpr glm::vec2 kLargestScale{1.4f * 1.3f, 1.4f};

    platform::Ref<platform::Image> iam;
    float Timer = 0.0f;
    float alpher = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace mudtruck
