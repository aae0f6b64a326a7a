/*
 * Turns an object's name into a stage number and compares it with stored progress to decide
 * whether the button can be used. A locked button is only a tinted image; the clickable part is
 * added on unlocking. A tap then goes through the MainMenu component on the "Canvas" object, which
 * opens the stage.
 */
#include "menus/LevelButton.h"

#include <charconv>
#include <string>

#include "menus/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

namespace {

bool ParseDecimal(const std::string& text, int32_t& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be a number that fits: "12" passes, while "12a", an empty name or an
    // overflowing value fails.
    return error == std::errc() && stop == end;
}

}  // namespace

void LevelButton::Start() {
    Level = MainMenu::kFirstPack;
    Tint(kLockedTint);
    if (!ParseDecimal(gameObject().name(), Stage)) {
        platform::Log::Error("LevelButton '" + gameObject().name() +
                             "': the name is not a stage number; the button stays locked");
        return;
    }
    // Progress 3 unlocks stages 0 to 3.
    if (Stored::Get(keys::Level, Level) >= Stage) {
        Unlock();
    }
}

void LevelButton::Tint(glm::vec4 colour) {
    if (auto* image = gameObject().GetComponent<platform::Image>()) {
        image->color = colour;
    }
}

void LevelButton::Unlock() {
    if (transform().childCount() > 0) {
        transform().GetChild(0).gameObject().SetActive(false);
    }
    Tint(kUnlockedTint);
    // Added only here, so a locked image has no Button to react to taps.
    auto& button = gameObject().AddComponent<platform::Button>();
    button.onClick.AddListener([this] { OpenLevel(); });
}

void LevelButton::OpenLevel() {
    // Looked up at tap time, so the menu need not exist when this button starts.
    platform::GameObject* canvas = gameObject().scene().Find("Canvas");
    MainMenu* menu = canvas != nullptr ? canvas->GetComponent<MainMenu>() : nullptr;
    if (menu == nullptr) {
        platform::Log::Error("LevelButton: no MainMenu on an object named 'Canvas'");
        return;
    }
    menu->OpenStage(Stage, Level);
}

}  // namespace mudtruck
