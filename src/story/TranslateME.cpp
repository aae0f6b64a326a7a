/*
 * Gives a text label its font shortly after creation and lets a message replace its text. Awake
 * registers the message handler and starts ChooseFont, which runs once, so a language change after
 * the wait does not reach the label.
 */
#include "story/TranslateME.h"

#include <variant>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "story/fontShow.h"

namespace mudtruck {

void TranslateME::Awake() {
    OnMessage("Corrected", [this](const platform::MessageArg& arg) {
        if (const auto* s = std::get_if<std::string>(&arg)) {
            Corrected(*s);
        }
    });
    StartRoutine(ChooseFont(), "ChooseFont");
}

platform::Routine TranslateME::ChooseFont() {
    // Each label draws its own wait, so labels made together do not all change at once. The
    // language is read after it, so a "fontAlici" message that arrives during the wait still
    // counts.
    co_await platform::WaitForSecondsRealtime{platform::Random::Range(kShortestWait, kLongestWait)};
    auto* label = gameObject().GetComponent<platform::Text>();
    if (label == nullptr) {
        co_return;
    }
    platform::GameObject* info = gameObject().scene().Find("InfoText");
    if (const auto* language = info != nullptr ? info->GetComponent<fontShow>() : nullptr) {
        label->font = language->ChosenFont();
    }
    // Overflow is set even when no fontShow was found.
    label->horizontalOverflow = platform::HorizontalWrapMode::Overflow;
    label->verticalOverflow = platform::VerticalWrapMode::Overflow;
}

void TranslateME::Corrected(const std::string& s) {
    if (auto* label = gameObject().GetComponent<platform::Text>()) {
        label->text = s;
    }
}

}  // namespace mudtruck
