/*
 * Keeps a screen marker over one tree and passes a tap on to the winch. Each Update projects the
 * tree into canvas coordinates, then destroys the marker's object once Keeps fails for the hook
 * point found in Start. A "Connect" message hands the tree to the Hooker on the canvas, which ties
 * the rope.
 */
#include "winch/Targetter.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "winch/AnchorAngle.h"
#include "winch/Hooker.h"

namespace mudtruck {

void Targetter::Visit(platform::FieldVisitor& v) {
    FIELDS(v, WorldObject, UI_Element);
}

void Targetter::Start() {
    CanvasRect = transform().root().gameObject().GetComponent<platform::RectTransform>();
    if (platform::GameObject* hook = gameObject().scene().FindWithTag("HookPoint")) {
        truck = hook->transform();
    }
    OnMessage("Connect", [this](const platform::MessageArg&) { Connect(); });
}

bool Targetter::Keeps(glm::vec3 hook, glm::vec3 forward, glm::vec3 tree) {
    return glm::distance(tree, hook) <= kKeepRange &&
           AnchorAngle(forward, tree - hook) <= kKeepAngle;
}

void Targetter::Update() {
    if (!WorldObject) {
        return;
    }
    const glm::vec3 tree = WorldObject->transform().position();
    FollowTree(tree);
    // Without a hook point in the scene this test is skipped and the marker stays.
    if (truck && !Keeps(truck->position(), truck->forward(), tree)) {
        gameObject().scene().Destroy(gameObject());
    }
}

// A tree behind the camera would project to a mirrored place on the screen, so its marker
// is hidden (children off) until the tree comes in front again.
void Targetter::FollowTree(glm::vec3 tree) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr || !UI_Element || !CanvasRect) {
        return;
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(tree);
    const bool inFront = viewport.z > 0.0f;
    for (platform::Transform* child : UI_Element->transform().children()) {
        child->gameObject().SetActive(inFront);
    }
    // Viewport coordinates run from 0 to 1 from a corner, while the anchored position is offset by
    // half the canvas to count from its centre: on an 800-wide canvas, 0.75 gives 600 - 400 = 200
    // and 0.5 gives 0.
    const glm::vec2 size = CanvasRect->rect().size;
    UI_Element->SetAnchoredPosition(
        {viewport.x * size.x - size.x / 2.0f, viewport.y * size.y - size.y / 2.0f});
}

void Targetter::Connect() {
    platform::GameObject* canvas = gameObject().scene().Find("Canvas");
    if (canvas == nullptr || !WorldObject) {
        return;
    }
    if (auto* hooker = canvas->GetComponent<Hooker>()) {
        hooker->ConnectMe(*WorldObject);
    }
}

}  // namespace mudtruck
