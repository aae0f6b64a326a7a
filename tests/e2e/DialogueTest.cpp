// The lines of pack 2's stages, heard as the truck drives each stage's road: in road order,
// each with its speaker's portrait, each up for 2.5 s of game time unless the next line takes
// the box over sooner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRig.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/TextTrigger.h"
#include "story/typeWriter.h"

namespace {

using mudtruck::TextTrigger;
using mudtruck::typeWriter;

constexpr double kShownFor = 2.5;

// One showing of the dialogue box, timed in game seconds. At most the last entry of the list is
// open, with `to` still negative.
struct Heard {
    std::string text;
    std::string portrait;
    double from = 0.0;
    double to = -1.0;  // still up
};

class DialogueTest : public GameRig, public testing::WithParamInterface<int> {
protected:
    // The stage's triggers in the order the road meets them (they are numbered along it).
    std::vector<const TextTrigger*> Triggers(int stage) {
        auto triggers =
            Object("Stage" + std::to_string(stage)).GetComponentsInChildren<TextTrigger>();
        // Sorts by the number after the first five characters of the name, as a number, so 10
        // follows 9. A name with no number there makes std::stoi throw.
        std::sort(triggers.begin(), triggers.end(), [](const auto* a, const auto* b) {
            return std::stoi(a->gameObject().name().substr(5)) <
                   std::stoi(b->gameObject().name().substr(5));
        });
        return {triggers.begin(), triggers.end()};
    }
    // Kesto is tested first and so wins over Tovi; a trigger with neither set gets Telsiz. The
    // reference points into `box` and lasts no longer than it.
    static const std::string& PortraitOf(const typeWriter& box, const TextTrigger& trigger) {
        if (trigger.Kesto) {
            return box.Kesto;
        }
        return trigger.Tovi ? box.Tovi : box.Telsiz;
    }
};

TEST_P(DialogueTest, DrivingTheStageShowsItsLinesInOrderEachForItsTime) {
    const int stage = GetParam();
    // Stored before Boot, so that the pack opens on this stage.
    platform::PreferenceStore::SetInt("Stage", stage);
    Boot(kPack2);
    Frames(1);
    const auto triggers = Triggers(stage);
    ASSERT_GE(triggers.size(), 2u);
    const typeWriter& box = *Object("Canvas/DialogueBox/InfoText").GetComponent<typeWriter>();

    std::vector<Heard> heard;
    // DriveStage calls this before each frame and once after the last, so the box is sampled once
    // per frame.
    DriveStage(stage, 150.0, [&] {
        const bool shown = box.avatar->gameObject().activeSelf();
        const std::string& text = box.messagetext->text;
        const double now = platform::Time::time();
        // Closes the open entry when the box hides or its text changes. The next test can then
        // open a new entry in the same call, so a line that takes over starts at the very time the
        // last one ended.
        if (!heard.empty() && heard.back().to < 0.0 && (!shown || text != heard.back().text)) {
            heard.back().to = now;
        }
        if (shown && (heard.empty() || heard.back().to >= 0.0)) {
            heard.push_back({text, box.avatar->sprite, now});
        }
    });
    ASSERT_TRUE(Shown("Canvas/Passed"));

    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(heard.size(), triggers.size());
    bool takenOver = false;
    for (size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(heard[i].text);
        EXPECT_EQ(heard[i].text, triggers[i]->s);
        EXPECT_EQ(heard[i].portrait, PortraitOf(box, *triggers[i]));
        // A line up from 10.0 should end at 12.5, but if the next one starts at 11.2 the expected
        // end is 11.2.
        double until = heard[i].from + kShownFor;
        if (i + 1 < heard.size() && heard[i + 1].from < until) {
            until = heard[i + 1].from;
            takenOver = true;
        }
        if (heard[i].to >= 0.0) {
            // The box is seen once per frame, so an end may be off by a frame; 1.5 frames allow
            // 0.025 s.
            EXPECT_NEAR(heard[i].to, until, 1.5 * kFrame);
        } else {
            EXPECT_GT(platform::Time::time() + 1.5 * kFrame, until) << "up past its time";
        }
    }
    if (stage == 0) {
        EXPECT_TRUE(takenOver) << "the farm track's radio call and its answer come close together";
    }
}

// Every line fits the box whole at its size: nothing is cut or runs out of it.
class DialogueBoxFitTest : public GameRig {};

TEST_F(DialogueBoxFitTest, EveryLineOfThePackFitsTheBoxWhole) {
    Boot(kPack2);
    Frames(1);
    auto& label = *Object("Canvas/DialogueBox/InfoText").GetComponent<platform::Text>();
    const float width = label.GetRect().size.x;
    int lines = 0;
    std::vector<TextTrigger*> triggers;
    // `stage` moves on only when a root bears the next number, so the groups are found only if
    // they stand in ascending order among the roots.
    for (int stage = 0; platform::GameObject * group : scene().RootObjects()) {
        if (group->name() == "Stage" + std::to_string(stage)) {
            const auto own = group->GetComponentsInChildren<TextTrigger>(true);
            EXPECT_GE(own.size(), 2u) << group->name();
            triggers.insert(triggers.end(), own.begin(), own.end());
            ++stage;
        }
    }
    for (const TextTrigger* trigger : triggers) {
        ++lines;
        label.text = trigger->s;
        std::u32string laidOut;
        for (const auto& line : label.Layout()) {
            EXPECT_LE(line.width, width) << trigger->s;
            laidOut += line.text;
        }
        std::u32string whole = platform::TextLayout::DecodeUtf8(trigger->s);
        // Wrapping may drop the space at a line break, so spaces are removed from both sides: "go
        // on" laid out as "go" and "on" still matches. Other characters must all be there, in
        // order.
        std::erase(whole, U' ');
        std::erase(laidOut, U' ');
        EXPECT_EQ(laidOut, whole) << "cut short: " << trigger->s;
    }
    // Without this the test would pass on a pack with no triggers at all.
    EXPECT_GT(lines, 0);
}

// Range leaves out its end, so this runs stages 0 to 4.
INSTANTIATE_TEST_SUITE_P(Pack2, DialogueTest, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

}  // namespace
