#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class FieldVisitor;
class RectTransform;
class UiMesh;

// Something a display root draws inside its object's rectangle: an image, a raw image or a
// text label. The pointer hits the topmost graphic under it whose `raycastTarget` is set.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // A second colour multiplied in by the widget that owns this graphic (a pressed button
    // darkens it); game code sets `color`.
    glm::vec4 rendererColor() const { return rendererColor_; }
    void SetRendererColor(glm::vec4 colour) { rendererColor_ = colour; }
    glm::vec4 drawColor() const { return color * rendererColor_; }

    // nullptr when the object has no rectangle (then nothing is drawn or hit).
    RectTransform* rectTransform() const;
    // The object's rectangle in its local units; empty without a RectTransform.
    Rect GetRect() const;

    // Appends the triangles in local units. `pixelsPerUnit` is how many screen pixels one
    // local unit covers, so text can pick glyphs of the size they are seen at.
    virtual void Populate(UiMesh& mesh, float pixelsPerUnit) = 0;
    // Whether a pointer at the world (screen pixel) point hits this graphic.
    bool Raycast(glm::vec2 point) const;

protected:
    void VisitGraphic(FieldVisitor& v);

private:
    glm::vec4 rendererColor_{1.0f};
};

}  // namespace platform
