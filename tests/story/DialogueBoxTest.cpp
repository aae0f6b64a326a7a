/*
 * Checks how a trigger volume hands its line and speaker to the dialogue box, and how long the box
 * keeps the line up. The tests make triggers with the StoryRig helpers, call the enter handler
 * directly instead of driving the truck, and advance time with Run before reading the box. The box
 * is found again by name on each read, so the helpers still work after the stage is loaded anew. A
 * second fixture at the end swaps in a scene with no box to cover that path.
 */
#include <gtest/gtest.h>

#include <string>

#include "StoryRig.h"
#include "platform/core/LogCapture.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"

namespace {

using mudtruck::TextTrigger;
using mudtruck::typeWriter;

class DialogueBoxTest : public StoryRig {};

TEST_F(DialogueBoxTest, TheBoxIsIdleUntilALineComes) {
    EXPECT_EQ(typeWriter::_instance.get(), &box());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ShownText(), "");
}

TEST_F(DialogueBoxTest, TheSpeakerFlagsPickPortraitAndName) {
    struct Case {
        bool kesto;
        bool tovi;
        // A pointer to member, because the expected picture is whatever the live box holds in that
        // field. The test thus checks which field is chosen and not a fixed sprite name.
        std::string typeWriter::*portrait;
        const char* name;
    };
    const Case cases[] = {
        {true, false, &typeWriter::Kesto, "Kesto: "},
        {false, true, &typeWriter::Tovi, "Tovi: "},
        {false, false, &typeWriter::Telsiz, "Radio: "},
        {true, true, &typeWriter::Kesto, "Kesto: "},  // Kesto wins
    };
    for (const Case& c : cases) {
        const std::string line = std::string("line by ") + c.name;
        // A new capture for each row, so a message logged by an earlier row cannot satisfy the
        // check below.
        platform::LogCapture log(platform::LogCapture::Echo::Silence);
        Enter(MakeTrigger(line, c.kesto, c.tovi));
        EXPECT_TRUE(Shown()) << line;
        EXPECT_EQ(ShownText(), line);
        EXPECT_EQ(Portrait(), box().*c.portrait) << line;
        EXPECT_FALSE(Portrait().empty());
        EXPECT_EQ(box().Name, c.name);
        EXPECT_TRUE(log.Contains("Collidewithchat"));
        // Longer than the 2.5 s a line stays up, so the next row starts with a hidden box and must
        // show it again itself.
        Run(3.0);
    }
    // The three portraits are different pictures.
    EXPECT_NE(box().Kesto, box().Tovi);
    EXPECT_NE(box().Tovi, box().Telsiz);
    EXPECT_NE(box().Kesto, box().Telsiz);
}

TEST_F(DialogueBoxTest, ALineStaysUpTwoAndAHalfSecondsOfGameTimeThroughAPause) {
    Enter(MakeTrigger("Mud ahead.", true, false));
    Run(1.0);
    platform::Time::SetTimeScale(0.0f);
    // If the wait ran on real time, these 5 s would already have taken the line down.
    Run(5.0);  // paused: the line waits with the game
    EXPECT_TRUE(Shown());
    platform::Time::SetTimeScale(1.0f);
    // Game time is now 1.0 + 1.4 = 2.4 s, just short of the limit. The next 0.2 s brings it to 2.6
    // s.
    Run(1.4);
    EXPECT_TRUE(Shown()) << "taken down before 2.5 s of game time";
    Run(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ShownText(), "");
}

TEST_F(DialogueBoxTest, ALineThatTakesOverTheBoxKeepsItsFullTime) {
    TextTrigger& call = MakeTrigger("Radio check.", false, false);
    TextTrigger& answer = MakeTrigger("Loud and clear.", false, true);
    Enter(call);
    Run(1.0);
    Enter(answer);
    EXPECT_EQ(ShownText(), "Loud and clear.") << "the second line replaces the first at once";
    EXPECT_EQ(Portrait(), box().Tovi);
    // The first line would now be 1.0 + 1.6 = 2.6 s old, but the second only 1.6 s. A leftover
    // timer from the first would hide the box here. The later steps bring the second line to 2.4 s
    // and then 2.6 s.
    Run(1.6);  // past the first line's 2.5 s
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ShownText(), "Loud and clear.");
    Run(0.8);
    EXPECT_TRUE(Shown()) << "taken down before its own 2.5 s";
    Run(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ShownText(), "");
}

TEST_F(DialogueBoxTest, ATriggerShowsItsLineOnceAndOnlyForTheTruck) {
    TextTrigger& trigger = MakeTrigger("Water ahead.", false, false);
    Enter(trigger, "Crate");
    EXPECT_FALSE(Shown()) << "a loose object is no truck";
    Enter(trigger);
    EXPECT_TRUE(Shown()) << "the crate must not have used the trigger up";
    Run(3.0);
    Enter(trigger);  // driving back through it
    EXPECT_FALSE(Shown());
}

TEST_F(DialogueBoxTest, TheVolumeIsNotDrawn) {
    platform::GameObject& zone = scene().CreateObject("Drawn Line");
    zone.AddComponent<platform::MeshFilter>().shape = "box";
    auto& renderer = zone.AddComponent<platform::MeshRenderer>();
    // Added after the renderer and checked with no Run between, so the renderer must be switched
    // off at the moment the component is added.
    zone.AddComponent<TextTrigger>();
    EXPECT_FALSE(renderer.enabled());
}

TEST_F(DialogueBoxTest, EachStagesBoxBecomesTheInstance) {
    // Kept for its address only: it is compared after the load below, not followed.
    mudtruck::typeWriter* first = &box();
    // A second box made while the first lives does not take over.
    platform::GameObject& spare = scene().CreateObject("Spare Box");
    spare.AddComponent<typeWriter>();
    EXPECT_EQ(typeWriter::_instance.get(), first);
    // The stage loaded again: its new box is the one lines go to.
    ASSERT_TRUE(platform::SceneManager::LoadNow(platform::SceneManager::ScenePathAt(3), 3));
    Run(0.1);
    EXPECT_NE(&box(), first);
    EXPECT_EQ(typeWriter::_instance.get(), &box());
    Enter(MakeTrigger("Again.", true, false));
    EXPECT_TRUE(Shown());
}

class NoDialogueBoxTest : public StoryRig {
protected:
    // The truck stays because Enter looks up its collider. Without InfoText, box() and the readers
    // built on it must not be called in this fixture.
    std::string PackScene() const override {
        return R"({"objects": [{"name": "Truck", "tag": "Player",
                                "components": [{"type": "BoxCollider"}]}]})";
    }
};

TEST_F(NoDialogueBoxTest, ATriggerWithoutABoxSaysSoOnce) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    TextTrigger& trigger = MakeTrigger("Nobody hears this.", true, false);
    Enter(trigger);
    // The second entry must add no error, so a trigger counts as used even when its line had
    // nowhere to go.
    Enter(trigger);
    Run(3.0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("InfoText"));
}

}  // namespace
