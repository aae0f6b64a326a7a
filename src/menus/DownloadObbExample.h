#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mudtruck {

// The start scene's component: starts the interstitial service and the app-services library,
// then passes to the main menu at once, without waiting for the library's answer.
class DownloadObbExample : public platform::Component {
    MUD_COMPONENT(DownloadObbExample)
public:
    static constexpr int kMainMenu = 1;

    // Not read by the game.
    platform::Ref<platform::Text> myt;
    bool leyn = false;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace mudtruck
