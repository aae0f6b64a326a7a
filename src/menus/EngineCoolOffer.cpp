/*
 * Each frame compares the truck's heat with the two limits, shows or hides the offer to match, and
 * plays a requested video once it is ready. Watch and Update share the wanted_ flag, which bridges
 * the wait for loading.
 */
#include "menus/EngineCoolOffer.h"

#include "menus/RewardedAds.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void EngineCoolOffer::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Offer, Video, Caption);
}

void EngineCoolOffer::Awake() {
    OnMessage("Watch", [this](const platform::MessageArg&) { Watch(); });
}

void EngineCoolOffer::Start() {
    if (platform::GameObject* player = gameObject().scene().FindWithTag("Player")) {
        truck_ = player->GetComponent<VDX_CarControllerV3>();
    }
}

void EngineCoolOffer::Update() {
    const bool hot = truck_ != nullptr && truck_->EngineHeat > VDX_CarControllerV3::kWarningHeat &&
                     truck_->EngineHeat <= VDX_CarControllerV3::kFailureHeat;
    if (Offer && Offer->activeSelf() != hot) {
        Offer->SetActive(hot);
    }
    // Cooling down or failing drops a pending request, so a video that loads late does not pop up.
    if (!hot) {
        wanted_ = false;
    }
    if (wanted_ && Video && Video->Ready) {
        // Cleared before showing, so one tap leads to one showing.
        wanted_ = false;
        Video->ShowInters();
    }
    if (Caption) {
        Caption->text = wanted_ ? "LOADING VIDEO..." : "WATCH VIDEO";
    }
}

void EngineCoolOffer::Watch() {
    if (!Video) {
        return;
    }
    if (Video->Ready) {
        Video->ShowInters();
    } else {
        // Update picks this up once Ready turns true.
        wanted_ = true;
        Video->RequestRewardBasedVideo();
    }
}

}  // namespace mudtruck
