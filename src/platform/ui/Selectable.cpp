/*
 * Keeps the pressed and focused state of a widget and turns it into a tint on one graphic. Pointer
 * and focus calls change the state and reapply the tint at once.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

void Selectable::OnDisable() {
    pressCount_ = 0;
    focused_ = false;
    if (Graphic* graphic = tinted()) {
        graphic->SetRendererColor(glm::vec4(1.0f));
    }
}

void Selectable::SetFocused(bool focused) {
    focused_ = focused;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressCount_;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // A release arriving after OnDisable() has zeroed the count would otherwise leave it at -1,
    // and the next press would not register as held.
    pressCount_ = std::max(pressCount_ - 1, 0);
    ApplyTint();
}

void Selectable::VisitSelectable(FieldVisitor& v) {
    FIELDS(v, interactable, targetGraphic, colors);
}

void Selectable::ApplyTint() {
    Graphic* graphic = tinted();
    if (graphic == nullptr) {
        return;
    }
    // The first match wins: disabled hides pressed, and pressed hides focus.
    const glm::vec4 tint = !interactable ? colors.disabledColor
                           : pressed()   ? colors.pressedColor
                           : focused_    ? colors.selectedColor
                                         : colors.normalColor;
    graphic->SetRendererColor(tint);
}

Graphic* Selectable::tinted() const {
    if (Graphic* graphic = targetGraphic.get()) {
        return graphic;
    }
    Graphic* own = ownGraphic_.get();
    // Looked up again only when the remembered graphic is gone or destroyed.
    if (own == nullptr || own->IsDestroyed()) {
        own = gameObject().GetComponent<Graphic>();
        ownGraphic_ = own;
    }
    return own;
}

}  // namespace platform
