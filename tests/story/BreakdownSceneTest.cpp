// The engine-failure scenes against the dialogue box of a stage display: what the box shows
// over the 13 s of a scene, who sets it off, and what it hands over to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StoryRig.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "story/Stage16TruckStop.h"
#include "story/Stage4TruckStop.h"

namespace {

// One line of dialogue as the box should show it. The portrait is a pointer to a member of the
// dialogue box, so the tables can be constants and the picture's name is read from the live box
// when a test compares it.
struct Said {
    const char* text;
    std::string mudtruck::typeWriter::*portrait;
    const char* name;
    double at;  // seconds after the truck drove in
};

using W = mudtruck::typeWriter;

// The lines come 2 s apart, from 1 s to 9 s. The order test and the fit test both use these
// tables, so a changed line is checked for its timing and its width.
const std::vector<Said> kStage4 = {
    {"Come on big boy!", &W::Tovi, "Tovi: ", 1},
    {"What is happening?", &W::Kesto, "Kesto: ", 3},
    {"Looks like there's water in a place he shouldn't have.", &W::Tovi, "Tovi: ", 5},
    {"What are we gonna do?", &W::Kesto, "Kesto: ", 7},
    {"I can't leave you or the truck alone. We'll think of something.", &W::Tovi, "Tovi: ", 9},
};
const std::vector<Said> kStage16 = {
    {"Engine stopped.", &W::Tovi, "Tovi: ", 1},
    {"Do you think we have the bad luck?", &W::Kesto, "Kesto: ", 3},
    {"I don't know, boy. But the engine doesn't work!", &W::Tovi, "Tovi: ", 5},
    {"What are we going to do?", &W::Kesto, "Kesto: ", 7},
    {"I guess you need to repair it again.", &W::Tovi, "Tovi: ", 9},
};
// The last line starts at 9 s, so it has 4 s before the continuation is switched on.
constexpr double kSceneLasts = 13.0;

class BreakdownSceneTest : public StoryRig {
protected:
    // A trigger with a hidden first child, the scene's continuation, and a smoke template.
    template <class Scene>
    Scene& MakeScene() {
        // "Continuation" is created first and so becomes the first child, the one the scene
        // switches on at its end. The scene component comes last, once its trigger and child
        // exist; the caller still has to hand it the smoke.
        platform::GameObject& zone = scene().CreateObject("Breakdown");
        zone.AddComponent<platform::BoxCollider>().isTrigger = true;
        scene().CreateObject("Continuation", &zone.transform()).SetActive(false);
        smoke = &scene().CreateObject("Smoke");
        return zone.AddComponent<Scene>();
    }
    // Relies on Find passing over inactive objects, so the hidden child counts as absent until it
    // is switched on.
    bool ContinuationOn() { return scene().Find("Continuation") != nullptr; }
    // Counts the truck's direct children, of which there are none before the smoke is attached.
    size_t SmokeOnTruck() { return scene().Find("Truck")->transform().childCount(); }

    platform::GameObject* smoke = nullptr;
};

TEST_F(BreakdownSceneTest, EachEngineFailureSaysItsLinesInOrderThenHandsOver) {
    struct Case {
        const char* name;
        // A function, not a ready object, so each scene is created when its case begins. It also
        // hides that the two classes name their smoke field differently.
        std::function<platform::Component&()> make;
        const std::vector<Said>* lines;
    };
    const Case cases[] = {
        {"Stage4TruckStop",
         [&]() -> platform::Component& {
             auto& stop = MakeScene<mudtruck::Stage4TruckStop>();
             stop.smoke = smoke;
             return stop;
         },
         &kStage4},
        {"Stage16TruckStop",
         [&]() -> platform::Component& {
             auto& stop = MakeScene<mudtruck::Stage16TruckStop>();
             stop.uralsmoke = smoke;
             return stop;
         },
         &kStage16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Component& stop = c.make();
        Run(0.1);
        stop.OnTriggerEnter(Collider("Truck"));
        EXPECT_EQ(SmokeOnTruck(), 1u) << "smoke rides on the truck";
        EXPECT_EQ(box().Name, "Tovi: ");
        Run(0.9);
        // Seconds since the truck drove in. The 0.1 s run before that is for the component's start
        // and is not counted.
        double now = 0.9;
        EXPECT_FALSE(Shown()) << "nothing new for the first second";
        for (const Said& line : *c.lines) {
            SCOPED_TRACE(line.text);
            // Looks 0.1 s after each line is due. For the first line that runs 1 + 0.1 - 0.9 = 0.2
            // s, and 2 s for each later one.
            Run(line.at + 0.1 - now);
            now = line.at + 0.1;
            EXPECT_TRUE(Shown());
            EXPECT_EQ(ShownText(), line.text);
            EXPECT_EQ(Portrait(), box().*line.portrait);
            EXPECT_EQ(box().Name, line.name);
        }
        // From 9.1 s this runs 3.7 s, to 12.8 s; the next 0.2 s reaches the 13 s mark.
        Run(kSceneLasts - 0.2 - now);
        EXPECT_FALSE(ContinuationOn()) << "not before 13 s";
        Run(0.2);
        EXPECT_TRUE(ContinuationOn());
        EXPECT_FALSE(Shown()) << "the portrait goes";
        EXPECT_EQ(ShownText(), c.lines->back().text) << "the last line stays";

        // Driving in again changes nothing.
        stop.OnTriggerEnter(Collider("Truck"));
        Run(2.0);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(SmokeOnTruck(), 1u);

        scene().Destroy(stop.gameObject());
        scene().Destroy(*smoke);
        // The smoke on the truck is a copy, separate from the template destroyed above. Left
        // there, it would make the next case count two.
        for (platform::Transform* cloud : scene().Find("Truck")->transform().children()) {
            scene().Destroy(cloud->gameObject());
        }
        Run(0.1);
    }
}

TEST_F(BreakdownSceneTest, OnlyTheTruckSetsAnEngineFailureOff) {
    auto& stop = MakeScene<mudtruck::Stage4TruckStop>();
    stop.smoke = smoke;
    Run(0.1);
    stop.OnTriggerEnter(Collider("Crate"));
    Run(2.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SmokeOnTruck(), 0u);
    // The crate gets no smoke either, so the scene does not simply attach it to whatever drives
    // in.
    EXPECT_EQ(scene().Find("Crate")->transform().childCount(), 0u);

    stop.OnTriggerEnter(Collider("Truck"));
    Run(1.1);
    EXPECT_TRUE(Shown()) << "the crate did not use the scene up";
}

// The breakdowns' lines fit the box whole at its size: nothing is cut or runs out of it.
TEST_F(BreakdownSceneTest, EveryBreakdownLineFitsTheBoxWhole) {
    // The lines are put straight into the label, without the timed dialogue, because just the
    // layout matters here.
    auto& label = *box().gameObject().GetComponent<platform::Text>();
    const float width = label.GetRect().size.x;
    for (const auto* lines : {&kStage4, &kStage16}) {
        for (const Said& said : *lines) {
            label.text = said.text;
            std::u32string laidOut;
            for (const auto& line : label.Layout()) {
                EXPECT_LE(line.width, width) << said.text;
                laidOut += line.text;
            }
            std::u32string whole = platform::TextLayout::DecodeUtf8(said.text);
            // A line break may swallow the space it falls on, so spaces are dropped from both
            // sides. What remains has to match character for character, which shows up text cut
            // off at the end.
            std::erase(whole, U' ');
            std::erase(laidOut, U' ');
            EXPECT_EQ(laidOut, whole) << "cut short: " << said.text;
        }
    }
}

}  // namespace
