/*
 * Ties the truck to a chosen tree and pulls the two together. ConnectMe closes the search and
 * starts a delayed routine, which finds the tree's parts and sets Connected last; from then on
 * Update drives sound, wrench and pull each frame. Power sets the strength and is put back to 0
 * while nothing is tied. Release only clears the flag and frees the driver's hand, leaving the
 * next Update to clear the line, stop the sound and hide the wrench.
 */
#include "winch/Hooker.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "winch/AnchorAngle.h"
#include "winch/DriverHand.h"
#include "winch/SearchCamera.h"
#include "winch/TreeChanger.h"
#include "winch/TreeHookFinder.h"

namespace mudtruck {

void Hooker::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Connected, Force, Multipler, Power, engineSound, Wrench);
}

void Hooker::Start() {
    platform::Scene& scene = gameObject().scene();
    if (platform::GameObject* hook = scene.FindWithTag("HookPoint")) {
        Hook = hook->transform();
        myAudio = hook->GetComponent<platform::AudioSource>();
        Truck = hook->transform().root().gameObject().GetComponent<platform::Rigidbody>();
    }
    if (myAudio) {
        myAudio->spatialBlend = 0.0f;
        myAudio->SetClip(engineSound);
    }
    myline = gameObject().GetComponent<platform::LineRenderer>();
    if (!Wrench) {
        Wrench = scene.Find("Wrench");
    }
}

// Both ends of the length range and the widest angle itself still count as holding.
bool Hooker::Holds(glm::vec3 hook, glm::vec3 forward, glm::vec3 tree) {
    const float length = glm::distance(hook, tree);
    return length >= kShortest && length <= kLongest &&
           AnchorAngle(forward, tree - hook) <= kWidestAngle;
}

void Hooker::ConnectMe(platform::GameObject& tree) {
    platform::Scene& scene = gameObject().scene();
    DriverHand::HoldCrank(scene);
    SearchCamera::Close(gameObject(), true);
    auto* changer = gameObject().GetComponent<TreeChanger>();
    platform::GameObject* physical = changer != nullptr ? changer->ChangeTree(tree) : &tree;
    auto* finder = gameObject().GetComponent<TreeHookFinder>();
    if (finder != nullptr) {
        if (finder->TreePoints) {
            finder->TreePoints->gameObject().SetActive(false);
        }
        // The search is over with the tap: driving during the delay must not reopen it.
        finder->Searching = false;
    }
    if (physical != nullptr) {
        // The id is passed, not the object, so a tree destroyed during the delay is noticed when
        // the routine looks it up.
        StartRoutine(TieAfterDelay(physical->id()), "tie");
    }
}

// Ties to the tree this tap made physical, even if another swap changed BrandTree meanwhile.
platform::Routine Hooker::TieAfterDelay(platform::ObjectId tree) {
    co_await platform::WaitForSeconds{kTieDelay};
    platform::Ref<platform::GameObject> anchorTree;
    anchorTree.Reset(tree);
    if (!anchorTree) {
        co_return;
    }
    Tree = anchorTree->transform();
    // The trunk's body is looked for on the first child; without one only the truck is pulled.
    Trunk =
        anchorTree->transform().childCount() > 0
            ? anchorTree->transform().GetChild(0).gameObject().GetComponent<platform::Rigidbody>()
            : nullptr;
    if (auto* finder = gameObject().GetComponent<TreeHookFinder>()) {
        finder->clean = true;
        finder->Searching = false;
    }
    Connected = true;
}

void Hooker::Update() {
    Multipler = Power ? Power->value() : 0.0f;
    if (!Connected) {
        if (myline) {
            // Both ends lie in one point, so no line shows.
            myline->SetPositions({glm::vec3(0.0f), glm::vec3(0.0f)});
        }
        // A new tie therefore starts without pull until the power is raised.
        if (Power) {
            Power->SetValue(0.0f);
        }
        ShowWrench(false);
        if (myAudio && myAudio->isPlaying()) {
            myAudio->Stop();
        }
        return;
    }
    ShowWrench(true);
    // Comes before the sound and the pull, so that a key press already counts for both in this
    // frame.
    PowerKeys();
    if (myAudio) {
        if (!myAudio->isPlaying()) {
            myAudio->Play();
        }
        // A Multipler of 5 gives a pitch of 1.5.
        myAudio->pitch = 1.0f + Multipler / 10.0f;
    }
    Pull();
}

void Hooker::Pull() {
    if (!Hook || !Tree) {
        Release();
        return;
    }
    const glm::vec3 h = Hook->position();
    const glm::vec3 t = Tree->position();
    const float dt = platform::Time::deltaTime();
    if (Truck) {
        // The vector isn't normalised, so the pull grows with distance: a tree 10 m away pulls
        // twice as hard as one at 5 m. The trunk gets the opposite force.
        Truck->AddForceAtPosition((t - h) * Force * Multipler * dt, h);
    }
    if (Trunk) {
        Trunk->AddForceAtPosition((h - t) * Force * Multipler * dt,
                                  t + glm::vec3(0.0f, kTreePullHeight, 0.0f));
    }
    if (myline) {
        myline->SetPositions({h, t});
    }
    // Checked after the forces, so a tie that breaks still pulls in this last frame.
    if (!Holds(h, Hook->forward(), t)) {
        Release();
    }
}

void Hooker::PowerKeys() {
    if (!Power) {
        return;
    }
    // Both keys going down in one frame cancel out.
    const float step = (platform::Input::GetKeyDown(kPowerUpKey) ? kPowerKeyStep : 0.0f) -
                       (platform::Input::GetKeyDown(kPowerDownKey) ? kPowerKeyStep : 0.0f);
    if (step != 0.0f) {
        Power->SetValue(Power->value() + step);
        // Read back from the control, so the value it holds counts, not the one requested.
        Multipler = Power->value();
    }
}

void Hooker::Release() {
    Connected = false;
    DriverHand::ReleaseCrank(gameObject().scene());
}

void Hooker::ShowWrench(bool shown) {
    // Update calls this every frame, so only a change is passed on to SetActive.
    if (Wrench && Wrench->activeSelf() != shown) {
        Wrench->SetActive(shown);
    }
}

}  // namespace mudtruck
