// Engine heat: it rises with the throttle, falls in park, warns above 450 and fails the stage
// above 500.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "stage/GameEngine.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/buttondikkat.h"

namespace mudtruck {

namespace {

constexpr float kParkCooling = 40.0f;
constexpr const char* kDanger = "Danger";

void FailStage(const platform::Scene& scene) {
    platform::GameObject* canvas = scene.Find("Canvas");
    GameEngine* stage = canvas != nullptr ? canvas->GetComponent<GameEngine>() : nullptr;
    if (stage == nullptr) {
        platform::Log::Error("the engine overheated but no object 'Canvas' has a GameEngine");
        return;
    }
    stage->LevelFailed();
}

void ShowHint(const platform::Ref<platform::GameObject>& hint, bool shown) {
    if (hint) {
        hint->SetActive(shown);
    }
}

}  // namespace

// This only sets the rate; HeatStep applies it while ParkPos is set. At a step of 0.02 it takes
// off 0.8 per call.
void VDX_CarControllerV3::CoolerPremium() {
    coolercount = kParkCooling;
}

// Heater is the heat gained per second at full throttle, and ChangeWheel sets it: four-wheel drive
// heats four times as fast as two-wheel drive. The floor at 0 keeps a long stay in park from
// storing up cold for later.
void VDX_CarControllerV3::HeatStep() {
    const float step = platform::Time::deltaTime();
    EngineHeat += step * _gasInput() * Heater;
    if (ParkPos) {
        EngineHeat -= step * coolercount;
    }
    EngineHeat = std::max(EngineHeat, 0.0f);
}

void VDX_CarControllerV3::HeatCheck() {
    if (EngineHeat > kFailureHeat) {
        // onceWork makes the stage fail a single time, although the heat may stay above the limit
        // for many calls. Returning here also leaves the warning as it stands.
        if (!onceWork) {
            engineRunning = false;
            fuelInput = 0.0f;
            onceWork = true;
            FailStage(gameObject().scene());
        }
        return;
    }
    // Without a dashboard there is no label to keep the warning in; the hint alone follows.
    const bool warned =
        dangerText ? dangerText->text == kDanger : DikkatHandle && DikkatHandle->activeSelf();
    if (EngineHeat > kWarningHeat && !warned) {
        if (dangerText) {
            if (auto* pulse = dangerText->gameObject().GetComponent<buttondikkat>()) {
                pulse->SetEnabled(true);
            }
            dangerText->text = kDanger;
        }
        ShowHint(DikkatHandle, true);
    } else if (EngineHeat <= kWarningHeat && warned) {
        if (dangerText) {
            dangerText->text.clear();
        }
        ShowHint(DikkatHandle, false);
    }
}

}  // namespace mudtruck
