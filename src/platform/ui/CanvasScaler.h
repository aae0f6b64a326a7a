#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How a display root's units map to screen pixels. With ScaleWithScreenSize the layout is
// made for `referenceResolution`; `matchWidthOrHeight` 0 keeps the reference width on screen,
// 1 the reference height, values between blend the two (logarithmically).
class CanvasScaler final : public Component {
    MUD_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;

    void Visit(FieldVisitor& v) override {
        FIELDS(v, uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight);
    }

    // Screen pixels per display unit on a screen of `screenSize` pixels.
    float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace platform
