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

void SettleBelow(const Transform& node, const Rect& nodeRect) {
    for (Transform* child : node.children()) {
        Rect childRect;
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
            rect->Settle(nodeRect);
            childRect = rect->RectIn(nodeRect);
        }
        SettleBelow(*child, childRect);
    }
}

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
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
    scaleFactor_ = scaler != nullptr ? scaler->ScaleFactorFor(screenSize) : 1.0f;
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
    rect->sizeDelta = screenSize / scaleFactor_;
    rect->Settle({});
    Transform& placement = transform();
    placement.SetLocalPosition({screenSize * 0.5f, 0.0f});
    placement.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    placement.SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
    SettleBelow(placement, rect->rect());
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
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

}  // namespace platform
