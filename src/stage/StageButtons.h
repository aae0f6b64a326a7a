#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class CallAndShowInterstitial;
class GameEngine;

// Lets the buttons of the stage display reach the stage controller and the end-of-stage
// dispatcher beside it: each button sends one of these messages to the display root.
//   "MenuToggle", "OptionsTogge", "Ads", "ReloadCheckpoint", "MakeItDouble": GameEngine.
//   "RequestReklam" with an int (0 restart, 1 next stage, 2 main menu): CallAndShowInterstitial.
// The doubled-reward button is hidden once it has paid.
class StageButtons : public platform::Component {
    MUD_COMPONENT(StageButtons)
public:
    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;

    platform::Ref<platform::GameObject> DoubleButton;

private:
    void Forward(const char* message, void (GameEngine::*operation)());
    void MakeItDouble();
    void RequestReklam(const platform::MessageArg& arg);
    bool HasStage(const char* message) const;

    platform::Ref<GameEngine> stage;
    platform::Ref<CallAndShowInterstitial> dispatcher;
};

}  // namespace mudtruck
