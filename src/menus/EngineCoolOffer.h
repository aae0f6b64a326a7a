#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mudtruck {

class RewardedAds;
class VDX_CarControllerV3;

// The offer of a rewarded video while the truck's engine is dangerously hot (above the
// warning heat, not yet failed): "watch a video to cool the engine". Its button sends
// "Watch"; the video is requested then and shown as soon as it has loaded, and watching it
// to the end cools the engine (`RewardedAds`). Sits on an object that stays shown; `Offer` is
// the panel it shows and hides.
class EngineCoolOffer : public platform::Component {
    MUD_COMPONENT(EngineCoolOffer)
public:
    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Watch();

    platform::Ref<platform::GameObject> Offer;
    platform::Ref<RewardedAds> Video;
    // The button's caption: what a tap does now.
    platform::Ref<platform::Text> Caption;

private:
    VDX_CarControllerV3* truck_ = nullptr;
    // The player asked for the video before it had loaded.
    bool wanted_ = false;
};

}  // namespace mudtruck
