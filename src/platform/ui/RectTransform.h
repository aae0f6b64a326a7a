#pragma once

#include <array>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/ui/Rect.h"

namespace platform {

// The rectangle of a display widget, laid out inside its parent's rectangle.
//
// The anchors pick two points of the parent's rectangle (0..1 on each axis); the widget's
// size is the distance between them plus `sizeDelta`, and `pivot` is the point of the widget
// (0..1) that sits at `anchoredPosition` from the anchors' reference point. The object's
// Transform holds the result as its local position (relative to the parent's pivot), so game
// code may move, scale and rotate widgets through the Transform as well; when the parent's
// rectangle changes size, widgets keep their anchored position.
//
// A parent without a RectTransform counts as an empty rectangle at its origin. The display
// root (Canvas) sizes its own rectangle to the screen.
class RectTransform final : public Component {
    MUD_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    // Files give the place as "anchoredPosition"; it is applied when the widget is first
    // laid out (on waking, or by its display root), after which the Transform holds it.
    void Visit(FieldVisitor& v) override;
    void Awake() override;

    glm::vec2 anchoredPosition();
    void SetAnchoredPosition(glm::vec2 position);

    // In the widget's own local units, the pivot at the origin.
    Rect rect() const;
    // The same, for a parent whose rectangle is already known (layout passes going down).
    Rect RectIn(const Rect& parent) const;
    // The parent's rectangle in the parent's local units.
    Rect parentRect() const;
    // Corners in world units (screen pixels under a display root): lower-left, upper-left,
    // upper-right, lower-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // Whether a world (screen pixel) point lies inside the rectangle.
    bool ContainsWorldPoint(glm::vec2 point) const;
    // A world (screen pixel) point in the widget's local units.
    glm::vec2 WorldToLocal(glm::vec2 point) const;

    // Follows a change of the parent's rectangle so the anchored position stays; applies the
    // file's anchored position on the first call. The display root calls it every frame.
    void Settle(const Rect& parent);

private:
    glm::vec2 AnchorReference(const Rect& parent) const;

    glm::vec2 fileAnchoredPosition_{0.0f};
    bool hasFilePosition_ = false;
    bool settled_ = false;
    ObjectId settledParent_;
    glm::vec2 reference_{0.0f};
};

}  // namespace platform
