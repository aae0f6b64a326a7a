/*
 * Holds the language name and maps it to one of two fonts. Awake and the "fontAlici" message both
 * write `font`, and ChosenFont works out the answer at each call.
 */
#include "story/fontShow.h"

#include <variant>

#include "platform/scene/Fields.h"
#include "platform/services/Locale.h"

namespace mudtruck {

void fontShow::Visit(platform::FieldVisitor& v) {
    FIELDS(v, font, bebas, offroad);
}

void fontShow::Awake() {
    const std::string language = platform::Locale::systemLanguage();
    if (!language.empty()) {
        fontAlici(language);
    }
    OnMessage("fontAlici", [this](const platform::MessageArg& arg) {
        if (const auto* x = std::get_if<std::string>(&arg)) {
            fontAlici(*x);
        }
    });
}

const platform::AssetRef<platform::Font>& fontShow::ChosenFont() const {
    // The comparison is exact, so "english" in lower case gets `bebas`.
    if (font == "English") {
        return offroad;
    }
    if (font == "Turkish") {
        return offroad;
    }
    return bebas;
}

}  // namespace mudtruck
