#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

class Graphic;
class RectTransform;
class Scene;
class Transform;

// A display root: its widgets are drawn over the 3D picture, in hierarchy order (children
// after their parent, siblings in order). The root's rectangle covers the screen in display
// units (see CanvasScaler); its Transform maps display units to screen pixels, so the world
// positions of widgets are pixels from the bottom-left corner.
//
// A root adds what it needs when it wakes: a RectTransform on itself and, when the scene has
// none, an EventSystem for pointer input.
class Canvas final : public Component {
    MUD_COMPONENT(Canvas)
public:
    // Roots with a higher order are drawn later, over the others.
    int sortingOrder = 0;

    void Visit(FieldVisitor& v) override { FIELDS(v, sortingOrder); }
    void Awake() override;

    // A canvas with no canvas above it. Nested canvases are drawn as part of their root.
    bool isRootCanvas() const;
    // Screen pixels per display unit at the last layout.
    float scaleFactor() const { return scaleFactor_; }

    // Fits the root to a screen of `screenSize` pixels and settles every widget below it.
    // Called every frame (pointer events, drawing); it works only when something the layout
    // reads has changed since the last time: the screen size or scale, the root's placement,
    // the hierarchy below (widgets added, removed, moved to another parent, shown, hidden) or
    // a widget's anchors, pivot or size. Moving, turning or scaling a widget through its
    // Transform needs no layout: the widget keeps its place relative to its anchors.
    void Layout(glm::vec2 screenSize);
    // The enabled graphics on active objects below this root, in drawing order.
    std::vector<Graphic*> Graphics() const;

    // The active root canvases of `scene` in drawing order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

private:
    // A widget as the last layout left it.
    struct Settled {
        const RectTransform* rect;
        const Transform* parent;
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        glm::vec2 pivot;
        glm::vec2 sizeDelta;
    };

    bool LayoutStands(glm::vec2 screenSize, float scaleFactor) const;

    float scaleFactor_ = 1.0f;
    bool laidOut_ = false;
    glm::vec2 laidOutScreen_{0.0f};
    uint64_t laidOutStructure_ = 0;  // the scene's structure revision at the last layout
    uint64_t laidOutPlacement_ = 0;  // the root's transform revision right after it
    std::vector<Settled> settled_;   // the root first, then the widgets below, depth first
};

}  // namespace platform
