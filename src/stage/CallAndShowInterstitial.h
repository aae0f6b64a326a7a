#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mudtruck {

// The end-of-stage dispatcher beside the stage controller: performs the chosen way out of
// the stage at once (no advert is shown here).
class CallAndShowInterstitial : public platform::Component {
    MUD_COMPONENT(CallAndShowInterstitial)
public:
    static constexpr int32_t kRestart = 0;
    static constexpr int32_t kNextStage = 1;
    static constexpr int32_t kMainMenu = 2;

    void Visit(platform::FieldVisitor& v) override;
    void RequestReklam(int32_t x);
    void DoNext();
    // Picks the action DoNext performs later: the passed screen's wait bar leads on to the
    // next stage when it fills.
    void Choose(int32_t x) { whatDo = x; }

    platform::Ref<platform::GameObject> AdsPanel;

private:
    int32_t whatDo = kRestart;
};

}  // namespace mudtruck
