/*
 * Runs the search for a tree to tie the rope to. The button message and the "f" key both end in
 * TreeSearchButton, which unties, opens or closes depending on the rope and the search camera.
 * Opening fills TreePoints with one marker for each tree that passes Offers; closing only sets
 * `clean`, and Update then removes the markers over the following frames.
 */
#include "winch/TreeHookFinder.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/buttondikkat.h"
#include "winch/AnchorAngle.h"
#include "winch/DriverHand.h"
#include "winch/Hooker.h"
#include "winch/SearchCamera.h"
#include "winch/Targetter.h"

namespace mudtruck {

void TreeHookFinder::Visit(platform::FieldVisitor& v) {
    FIELDS(v, TargetterObj, TreePoints, clean, OnOff, myAudio, Searching);
}

void TreeHookFinder::Start() {
    TruckHook = gameObject().scene().FindWithTag("HookPoint");
    if (TruckHook) {
        car = TruckHook->transform().root().gameObject().GetComponent<VDX_CarControllerV3>();
    }
    OnMessage("TreeSearchButton", [this](const platform::MessageArg&) { TreeSearchButton(); });
}

bool TreeHookFinder::Offers(glm::vec3 hook, glm::vec3 forward, glm::vec3 tree) {
    // Both limits are strict: a tree 20 m away and 60 degrees off passes, while one at exactly 25
    // m or 75 degrees does not.
    return glm::distance(tree, hook) < kOfferRange &&
           AnchorAngle(forward, tree - hook) < kOfferAngle;
}

void TreeHookFinder::TreeSearchButton() {
    auto* hooker = gameObject().GetComponent<Hooker>();
    // A tied rope is dealt with first, so a press while connected only unties it and leaves the
    // search view alone.
    if (hooker != nullptr && hooker->Connected) {
        hooker->Connected = false;
        DriverHand::ReleaseCrank(gameObject().scene());
        Searching = false;
    } else if (!SearchCamera::Showing(gameObject())) {
        SearchForTrees();
    } else {
        SearchCamera::Close(gameObject(), false);
        clean = true;
        Searching = false;
    }
    if (myAudio) {
        myAudio->PlayOneShot(OnOff);
    }
}

void TreeHookFinder::SearchForTrees() {
    Searching = true;
    // The one place the timer is reset: driving time adds up over the whole search, even when the
    // truck stops in between.
    timer = 0.0f;
    SearchCamera::Open(gameObject());
    platform::Scene& scene = gameObject().scene();
    Trees.clear();
    for (platform::GameObject* tree : scene.FindGameObjectsWithTag("Tree")) {
        Trees.emplace_back(tree);
    }
    if (!TruckHook || !TargetterObj || !TreePoints) {
        // The view is already open and Searching set by now, so a missing reference gives a search
        // without markers.
        return;
    }
    const platform::Transform& hook = TruckHook->transform();
    for (const auto& tree : Trees) {
        if (!Offers(hook.position(), hook.forward(), tree->transform().position())) {
            continue;
        }
        platform::GameObject& marker = platform::ObjectCopier::Instantiate(
            *TargetterObj, scene,
            {.position = glm::vec3(0.0f), .rotation = glm::quat(1, 0, 0, 0), .parent = nullptr});
        marker.transform().SetParent(TreePoints.get(), false);
        if (auto* targetter = marker.GetComponent<Targetter>()) {
            // Ties the marker to its own tree.
            targetter->WorldObject = tree.get();
        }
        marker.AddComponent<buttondikkat>();
    }
}

void TreeHookFinder::Update() {
    // The key acts only on a running game: under the pause menu or an advert time stands still
    // and the search button is covered.
    if (platform::Input::GetKeyDown("f") && platform::Time::timeScale() > 0.0f) {
        TreeSearchButton();
    }
    // Runs after the key check, so a press that closes the search removes its first marker in the
    // same frame; a close from DriveOffStep starts removing on the next one.
    if (clean) {
        CleanStep();
    }
    if (Searching) {
        DriveOffStep();
    }
}

void TreeHookFinder::CleanStep() {
    if (!TreePoints) {
        clean = false;
        return;
    }
    // Markers destroyed earlier this frame still count as children until the frame ends.
    for (platform::Transform* child : TreePoints->children()) {
        if (!child->gameObject().IsDestroyed()) {
            gameObject().scene().Destroy(child->gameObject());
            // One marker goes per frame, and `clean` stays set until a pass finds no live child.
            return;
        }
    }
    clean = false;
    TreePoints->gameObject().SetActive(true);
}

void TreeHookFinder::DriveOffStep() {
    if (car && car->gasInput > 0.0f && car->speed > kDrivingSpeed) {
        timer += platform::Time::deltaTime();
    }
    if (timer > kDriveOff) {
        TreeSearchButton();
    }
}

}  // namespace mudtruck
