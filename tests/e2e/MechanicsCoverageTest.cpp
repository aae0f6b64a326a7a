// Between them the two stage packs bring every mechanic of the game into play: each of the
// components and tags below is on at least one object of pack 2 or pack 3 as the game loads
// them, or on a template they copy at run time (the guide signs' arrows); templates placed in
// the scene, such as the stage display, count as their copies.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "GameRig.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

class MechanicsCoverageTest : public GameRig {
protected:
    // Counts what every object of the active scene carries, shown or not.
    void Walk(const platform::GameObject& object) {
        for (const auto& component : object.components()) {
            ++found[std::string(component->TypeName())];
            if (object.name() == "Canvas") {
                ++found[std::string(component->TypeName()) + " on Canvas"];
            }
        }
        if (!object.tag().empty()) {
            ++found["tag " + object.tag()];
        }
        for (const platform::Transform* child : object.transform().children()) {
            Walk(child->gameObject());
        }
    }

    std::map<std::string, int> found;
};

TEST_F(MechanicsCoverageTest, BothPacksTogetherUseEveryMechanic) {
    for (const int pack : {kPack2, kPack3}) {
        Boot(pack);
        for (const platform::GameObject* root : scene().RootObjects()) {
            Walk(*root);
        }
    }
    // The templates the two packs loaded for copying later.
    for (const platform::GameObject* root : platform::TemplateLibrary::Store().RootObjects()) {
        Walk(*root);
    }
    const std::string_view wanted[] = {
        // Breakdowns.
        "Stage4TruckStop", "Stage16TruckStop", "l2s6zilboz",
        // Tutorials.
        "tutroail_1", "tutorial_2",
        // Language.
        "fontShow", "TranslateME",
        // Weather and ambience.
        "RainStarter", "CoverAPI", "WindSounder", "SoundPlayer",
        // Guide signs.
        "Tabela", "TabelaFoot", "TabelaObj",
        // Winch and dialogue.
        "TreeDetector", "ChipScript", "TextTrigger",
        // Screen mud and rain drops on the stage display.
        "WaterEffectEngine on Canvas",
        // Places where the passenger turns to the driver; obstacles that come loose.
        "tag CamTrigger", "tag Rigider"};
    for (const std::string_view name : wanted) {
        EXPECT_GT(found[std::string(name)], 0) << "no " << name << " in pack 2 or pack 3";
    }
}

}  // namespace
