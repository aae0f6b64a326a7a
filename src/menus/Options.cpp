/*
 * Connects the options widgets to stored settings and to the running game. Start fills the widgets
 * while the three lists are not interactable, and MakeInteractable enables them after a short
 * wait, so filling them is not taken for a player's change. After that each widget message stores
 * its value and applies it where needed. Steering toggles go through Methoder, which keeps one of
 * them on and passes the choice to the truck.
 */
#include "menus/Options.h"

#include <string>
#include <utility>
#include <variant>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "stage/StoredKeys.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck::menus {

namespace {

// Looked up at each use, and null when the scene has no tagged object or that object lacks the
// controller. In a menu without a truck the setting is then only stored.
VDX_CarControllerV3* Truck(const platform::Scene& scene) {
    platform::GameObject* truck = scene.FindWithTag("Player");
    return truck != nullptr ? truck->GetComponent<VDX_CarControllerV3>() : nullptr;
}

// False for a missing list as well as a disabled one, so a handler that passes this check may use
// the list directly.
bool Interactive(const platform::Ref<platform::Dropdown>& list) {
    return list && list->interactable;
}

}  // namespace

void Options::Visit(platform::FieldVisitor& v) {
    FIELDS(v, sens, quality, volume, vibration, Methods);
}

void Options::Awake() {
    const std::pair<const char*, void (Options::*)()> widgets[] = {
        {"ChangeSens", &Options::ChangeSens},
        {"ChangeQuality", &Options::ChangeQuality},
        {"ChangeVibration", &Options::ChangeVibration},
        {"ChangeVolume", &Options::ChangeVolume},
    };
    for (const auto& [message, operation] : widgets) {
        OnMessage(message,
                  [this, operation](const platform::MessageArg&) { (this->*operation)(); });
    }
    OnMessage("Methoder", [this](const platform::MessageArg& arg) {
        if (const int* y = std::get_if<int>(&arg)) {
            Methoder(*y);
        } else {
            platform::Log::Error("Options: the message 'Methoder' needs the toggle index as int");
        }
    });
}

void Options::Start() {
    // Must come before LoadWidgets: setting a list's value can send its change message, and the
    // handlers ignore it only while the list is disabled.
    SetListsInteractable(false);
    LoadWidgets();
    loaded_ = true;
    StartRoutine(MakeInteractable(), "MakeInteractable");
}

// A panel closed again before the lists came alive must not leave them dead for good.
void Options::OnEnable() {
    // Before Start has run, loaded_ is false and Start launches the routine itself. Afterwards
    // this restarts a wait that was cut off, until one has finished.
    if (loaded_ && !settled_) {
        StartRoutine(MakeInteractable(), "MakeInteractable");
    }
}

void Options::SetListsInteractable(bool interactable) {
    for (const auto* list : {&quality, &volume, &vibration}) {
        if (*list) {
            (*list)->interactable = interactable;
        }
    }
}

void Options::LoadWidgets() {
    if (sens) {
        sens->SetValue(Stored::Get(keys::Sens));
    }
    if (quality) {
        // Shows the level in force, not the stored one.
        quality->SetValue(platform::QualitySettings::GetQualityLevel());
    }
    if (volume) {
        volume->SetValue(Stored::Get(keys::Vlm));
    }
    if (vibration) {
        vibration->SetValue(Stored::Get(keys::Vbr));
    }
    // MethodToggle needs at least one toggle, since its fallback is the size minus one.
    if (!Methods.empty()) {
        const auto& toggle = Methods[MethodToggle(Stored::Get(keys::Steer))];
        if (toggle) {
            toggle->SetIsOn(true);
        }
    }
}

// With three toggles, a stored 1 gives toggle 1, while 7 and -1 both give toggle 2.
size_t Options::MethodToggle(int32_t steer) const {
    return steer >= 0 && size_t(steer) < Methods.size() ? size_t(steer) : Methods.size() - 1;
}

platform::Routine Options::MakeInteractable() {
    // Counts real time, so the lists also come alive while game time is stopped.
    co_await platform::WaitForSecondsRealtime{kSettleSeconds};
    SetListsInteractable(true);
    for (const auto& toggle : Methods) {
        if (toggle) {
            toggle->interactable = true;
        }
    }
    // Set only after the wait, so an interrupted run still counts as unsettled.
    settled_ = true;
}

// The slider has no settling guard: a message sent while it is being filled just stores the value
// it was given.
void Options::ChangeSens() {
    if (sens) {
        Stored::Set(keys::Sens, sens->value());
    }
}

void Options::ChangeQuality() {
    if (!Interactive(quality)) {
        return;
    }
    const int32_t level = quality->value();
    platform::QualitySettings::SetQualityLevel(level);
    Stored::Set(keys::Qlty, level);
    // The truck is told separately from the platform's quality setting.
    if (VDX_CarControllerV3* truck = Truck(gameObject().scene())) {
        truck->Qualiter(level);
    }
}

void Options::ChangeVibration() {
    if (Interactive(vibration)) {
        Stored::Set(keys::Vbr, vibration->value());
    }
}

void Options::ChangeVolume() {
    if (!Interactive(volume)) {
        return;
    }
    const int32_t sound = volume->value();
    Stored::Set(keys::Vlm, sound);
    // Entry 1 of the list is sound off; any other entry lets the listener play.
    platform::AudioListener::SetPause(sound == 1);
}

void Options::Methoder(int32_t y) {
    // This check also rules out an empty list, which MethodToggle below relies on.
    if (y < 0 || size_t(y) >= Methods.size() || !Methods[size_t(y)]) {
        platform::Log::Error("Options: no steering method toggle " + std::to_string(y));
        return;
    }
    platform::Toggle& chosen = *Methods[size_t(y)];
    if (!chosen.isOn()) {
        // Exactly one method stays on: the method in use cannot be switched off by itself.
        if (!switchingMethods_ && MethodToggle(Stored::Get(keys::Steer)) == size_t(y)) {
            // Set without notifying, so the correction does not send another message back here.
            chosen.SetIsOnWithoutNotify(true);
        }
        return;
    }
    // Switching a toggle off can send Methoder again. Suppose method 0 is stored and toggle 2 is
    // chosen: toggle 0 goes off while 0 is still stored, and without this flag the nested call
    // would switch it back on.
    switchingMethods_ = true;
    for (size_t i = 0; i < Methods.size(); ++i) {
        if (!Methods[i]) {
            continue;
        }
        if (i == size_t(y)) {
            Methods[i]->SetIsOn(true);
            Stored::Set(keys::Steer, y);
            if (VDX_CarControllerV3* truck = Truck(gameObject().scene())) {
                truck->SteerMethod(Stored::Get(keys::Steer));
            }
        } else {
            Methods[i]->SetIsOn(false);
        }
    }
    switchingMethods_ = false;
}

}  // namespace mudtruck::menus
