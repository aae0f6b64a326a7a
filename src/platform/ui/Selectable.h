#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

// The tints a widget puts on its target graphic, by state.
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Above 1 it brightens, so the keyboard focus shows on dark widgets too.
    glm::vec4 selectedColor{2.0f, 2.0f, 2.0f, 1.0f};

    void Visit(FieldVisitor& v) {
        FIELDS(v, normalColor, pressedColor, disabledColor, selectedColor);
    }
};

// What buttons, toggles, sliders and drop-down lists share: they can be made
// non-interactable (then they ignore the pointer but still catch it, so nothing below gets
// it), and they tint `targetGraphic` (the graphic on their own object unless set) while held
// and while not interactable, and brighten it while it holds the keyboard focus.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Held down by at least one pointer.
    bool pressed() const { return pressCount_ > 0; }
    // Holds the keyboard focus (the event system moves it with Tab).
    bool focused() const { return focused_; }
    void SetFocused(bool focused);
    // The Return key on the focused widget: what a click on it would do.
    virtual void OnSubmit() {}

    void Update() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void VisitSelectable(FieldVisitor& v);
    void ApplyTint();

private:
    Graphic* tinted() const;

    int pressCount_ = 0;
    bool focused_ = false;
    // The object's own graphic as last found: components only ever join at the end, so while
    // it lives it stays the first one (the tint is applied every frame).
    mutable Ref<Graphic> ownGraphic_;
};

}  // namespace platform
