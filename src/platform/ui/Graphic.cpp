/*
 * Asks the game object for its RectTransform on each call and keeps no pointer to it here.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Rect Graphic::GetRect() const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->rect() : Rect{};
}

bool Graphic::Raycast(glm::vec2 point) const {
    const RectTransform* rect = rectTransform();
    return raycastTarget && rect != nullptr && rect->ContainsWorldPoint(point);
}

// Image and RawImage call this first in their own Visit, so the shared fields are visited before
// theirs.
void Graphic::VisitGraphic(FieldVisitor& v) {
    FIELDS(v, color, raycastTarget);
}

}  // namespace platform
