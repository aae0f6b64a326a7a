#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Font.h"

namespace mudtruck {

// The current language, on the object named "InfoText": labels with TranslateME take their
// font from it. At creation the device's language replaces the scene's, when the device
// names one; the message "fontAlici" (a string) sets it later.
class fontShow : public platform::Component {
    MUD_COMPONENT(fontShow)
public:
    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;

    // `offroad` for exactly "English" or "Turkish", `bebas` for any other name.
    const platform::AssetRef<platform::Font>& ChosenFont() const;

    std::string font = "English";
    platform::AssetRef<platform::Font> bebas;
    platform::AssetRef<platform::Font> offroad;

private:
    void fontAlici(const std::string& x) { font = x; }
};

}  // namespace mudtruck
