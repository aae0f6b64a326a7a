/*
 * Lays out the widgets under a display root and tells which graphics are drawn, in what order.
 * Layout fits the root to the screen, then settles the RectTransforms below it from the top down,
 * because a child's rectangle is worked out from its parent's. It records the values it used in
 * settled_, and the next call returns early while LayoutStands finds them unchanged. Graphics and
 * RootCanvases both list back to front, so a hit test has to walk them in reverse.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

template <class Out>
void Remember(const RectTransform& rect, Out& out) {
    out.push_back({&rect, rect.transform().parent(), rect.anchorMin, rect.anchorMax, rect.pivot,
                   rect.sizeDelta});
}

template <class Out>
void SettleBelow(const Transform& node, const Rect& nodeRect, Out& settled) {
    for (Transform* child : node.children()) {
        // Below a child without a RectTransform, widgets settle against this default rectangle,
        // not against the one of the nearest widget above.
        Rect childRect;
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
            rect->Settle(nodeRect);
            childRect = rect->RectIn(nodeRect);
            Remember(*rect, settled);
        }
        SettleBelow(*child, childRect, settled);
    }
}

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    // An inactive object hides its whole subtree, while a disabled graphic further down is left
    // out alone and its children are still visited.
    if (!object.activeInHierarchy() || object.IsDestroyed()) {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->enabled()) {
            out.push_back(graphic);
        }
    }
    for (const Transform* child : object.transform().children()) {
        CollectGraphics(child->gameObject(), out);
    }
}

}  // namespace

void Canvas::Awake() {
    // The RectTransform has to exist before the Layout call below, which gives up without one.
    if (gameObject().GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
    if (isRootCanvas() && gameObject().scene().FindObjectOfType<EventSystem>() == nullptr) {
        gameObject().AddComponent<EventSystem>();
    }
    Layout({float(Screen::width()), float(Screen::height())});
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::Layout(glm::vec2 screenSize) {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    const float scaleFactor = scaler != nullptr ? scaler->ScaleFactorFor(screenSize) : 1.0f;
    if (LayoutStands(screenSize, scaleFactor)) {
        return;
    }
    scaleFactor_ = scaleFactor;
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
    // A 1920 x 1080 screen at factor 1.5 gives a root of 1280 x 720 units. Placed at pixel (960,
    // 540), its left edge lies at 960 - 640 * 1.5 = 0.
    rect->sizeDelta = screenSize / scaleFactor_;
    rect->Settle({});
    Transform& placement = transform();
    // Written after Settle, so that this placement is the one that stands.
    placement.SetLocalPosition({screenSize * 0.5f, 0.0f});
    placement.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    placement.SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
    settled_.clear();
    Remember(*rect, settled_);
    SettleBelow(placement, rect->rect(), settled_);
    laidOut_ = true;
    laidOutScreen_ = screenSize;
    laidOutStructure_ = gameObject().scene().structureRevision();
    // Read after the setters above; an earlier value could make the next call take this layout's
    // own writes for a change.
    laidOutPlacement_ = placement.revision();
}

bool Canvas::LayoutStands(glm::vec2 screenSize, float scaleFactor) const {
    // settled_ holds plain pointers, so the structure revision is compared before any of them is
    // followed: once widgets have been removed, the list is rebuilt, not read.
    if (!laidOut_ || screenSize != laidOutScreen_ || scaleFactor != scaleFactor_ ||
        gameObject().scene().structureRevision() != laidOutStructure_ ||
        transform().revision() != laidOutPlacement_) {
        return false;
    }
    return std::all_of(settled_.begin(), settled_.end(), [](const Settled& widget) {
        const RectTransform& rect = *widget.rect;
        return rect.transform().parent() == widget.parent && rect.anchorMin == widget.anchorMin &&
               rect.anchorMax == widget.anchorMax && rect.pivot == widget.pivot &&
               rect.sizeDelta == widget.sizeDelta;
    });
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> graphics;
    CollectGraphics(gameObject(), graphics);
    return graphics;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->enabled() && canvas->isRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Stable, so canvases of equal order keep the sequence in which the scene returned them:
    // orders 1, 0, 1 become 0, first 1, second 1.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

}  // namespace platform
