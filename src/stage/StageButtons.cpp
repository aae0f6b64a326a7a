/*
 * Receives the stage screen's messages by name and passes them to the GameEngine and
 * CallAndShowInterstitial on the same object. Awake looks both up once and registers the handlers.
 * The targets are checked when a message arrives, so a missing one is logged then and the message
 * dropped.
 */
#include "stage/StageButtons.h"

#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "stage/CallAndShowInterstitial.h"
#include "stage/GameEngine.h"

namespace mudtruck {

void StageButtons::Visit(platform::FieldVisitor& v) {
    FIELDS(v, DoubleButton);
}

void StageButtons::Awake() {
    stage = gameObject().GetComponent<GameEngine>();
    dispatcher = gameObject().GetComponent<CallAndShowInterstitial>();
    Forward("MenuToggle", &GameEngine::MenuToggle);
    Forward("OptionsTogge", &GameEngine::OptionsTogge);
    Forward("Ads", &GameEngine::Ads);
    Forward("ReloadCheckpoint", &GameEngine::ReloadCheckpoint);
    OnMessage("MakeItDouble", [this](const platform::MessageArg&) { MakeItDouble(); });
    OnMessage("RequestReklam", [this](const platform::MessageArg& arg) { RequestReklam(arg); });
}

void StageButtons::Forward(const char* message, void (GameEngine::*operation)()) {
    // Captures the message pointer, not a copy of the text, so the name must outlive the handler,
    // as the string literals in Awake do.
    OnMessage(message, [this, message, operation](const platform::MessageArg&) {
        if (HasStage(message)) {
            (stage.get()->*operation)();
        }
    });
}

void StageButtons::MakeItDouble() {
    if (!HasStage("MakeItDouble")) {
        return;
    }
    stage->MakeItDouble();
    if (DoubleButton) {
        DoubleButton->SetActive(false);
    }
}

void StageButtons::RequestReklam(const platform::MessageArg& arg) {
    // Gives null when the argument holds anything but an int, so a message sent without a number
    // ends in the error below.
    const int* action = std::get_if<int>(&arg);
    if (action == nullptr || !dispatcher) {
        platform::Log::Error("'" + gameObject().name() + "': RequestReklam needs an int argument " +
                             "and a CallAndShowInterstitial on this object");
        return;
    }
    dispatcher->RequestReklam(*action);
}

bool StageButtons::HasStage(const char* message) const {
    if (!stage) {
        platform::Log::Error("'" + gameObject().name() + "': " + message +
                             " needs a GameEngine on this object");
    }
    return bool(stage);
}

}  // namespace mudtruck
