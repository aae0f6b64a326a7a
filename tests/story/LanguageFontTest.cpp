/*
 * Checks which font a translated label ends up with, when it takes it, and where the current
 * language name comes from. The language sits in a fontShow component on the InfoText object, and
 * each label has a TranslateME that picks one of that component's two fonts after a short wait.
 * The tests therefore set the language first, make the label next, and run past the wait before
 * comparing font paths. The last fixture has no InfoText, so its label has no language to go by.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StoryRig.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Locale.h"
#include "platform/ui/RectTransform.h"
#include "story/TranslateME.h"
#include "story/fontShow.h"

namespace {

using platform::HorizontalWrapMode;
using platform::Text;
using platform::VerticalWrapMode;

// The starting font. A label whose path is still this one counts as not yet changed.
constexpr const char* kLabelFont = "Fonts/DejaVuSans";

class LanguageFontTest : public StoryRig {
protected:
    // Needs InfoText in the scene, which is why the fixture without one derives from StoryRig and
    // not from this class.
    mudtruck::fontShow& language() {
        return *scene().Find("InfoText")->GetComponent<mudtruck::fontShow>();
    }
    // A wrapped, cut label in the plain font, made now.
    Text& MakeLabel(const std::string& name = "Label") {
        platform::GameObject& object = scene().CreateObject(name, &canvas().transform());
        object.AddComponent<platform::RectTransform>();
        Text& label = object.AddComponent<Text>();
        // Set before TranslateME is added, so a different path seen later is that component's
        // doing.
        label.font.Assign(kLabelFont);
        object.AddComponent<mudtruck::TranslateME>();
        return label;
    }
};

TEST_F(LanguageFontTest, OnlyTheExactNamesEnglishAndTurkishPickTheOffroadFont) {
    struct Case {
        const char* name;
        bool offroad;
    };
    const Case cases[] = {
        {"English", true},   {"Turkish", true}, {"english", false}, {"TURKISH", false},
        {"English ", false}, {"German", false}, {"", false},
    };
    // If both fonts had the same path, every row below would pass whichever one was chosen.
    ASSERT_NE(language().offroad.path(), language().bebas.path());
    for (const Case& c : cases) {
        language().font = c.name;
        Text& label = MakeLabel(c.name);
        // Past the longest wait of about 0.5 s, which the test of labels made together pins down.
        Run(0.6);
        const auto& expected = c.offroad ? language().offroad : language().bebas;
        EXPECT_EQ(label.font.path(), expected.path()) << '"' << c.name << '"';
        EXPECT_EQ(label.horizontalOverflow, HorizontalWrapMode::Overflow);
        EXPECT_EQ(label.verticalOverflow, VerticalWrapMode::Overflow);
    }
}

TEST_F(LanguageFontTest, TheFontIsChosenOnceWhenTheLabelIsMade) {
    language().font = "English";
    Text& early = MakeLabel("Early");
    // Lets the early label take its font before the language changes. Without this run it could
    // still be waiting and would show nothing about a later change.
    Run(0.6);
    language().font = "Russian";
    Text& late = MakeLabel("Late");
    Run(0.6);
    EXPECT_EQ(early.font.path(), language().offroad.path());
    EXPECT_EQ(late.font.path(), language().bebas.path());
}

TEST_F(LanguageFontTest, LabelsMadeTogetherTakeTheirFontsApartWithinTheWaitEvenWhilePaused) {
    // With game time stopped, the labels can only change if their wait runs on unscaled time.
    platform::Time::SetTimeScale(0.0f);
    std::vector<Text*> labels;
    for (int i = 0; i < 6; ++i) {
        labels.push_back(&MakeLabel("Label " + std::to_string(i)));
    }
    // A value of -1 means the label has not changed yet. It is overwritten once, at the first
    // frame that shows another font, and a label that never changes fails the lower bound below.
    std::vector<double> taken(labels.size(), -1.0);
    for (int frame = 1; frame <= 40; ++frame) {
        Run(kFrame);
        for (size_t i = 0; i < labels.size(); ++i) {
            if (taken[i] < 0.0 && labels[i]->font.path() != kLabelFont) {
                taken[i] = frame * kFrame;
            }
        }
    }
    for (const double at : taken) {
        // The small tolerance absorbs rounding in frame * kFrame. The upper bound allows one extra
        // frame, because a change is only noticed after the frame in which it happens.
        EXPECT_GE(at, 0.1 - 1e-9);
        EXPECT_LE(at, 0.5 + kFrame);
    }
    // Asks only that the six labels do not all change in the same frame. Some of them may still
    // share one.
    EXPECT_GT(*std::max_element(taken.begin(), taken.end()),
              *std::min_element(taken.begin(), taken.end()));
}

TEST_F(LanguageFontTest, MessagesSetTheLanguageAndReplaceALabelsText) {
    Text& label = MakeLabel();
    // Receivers are reached by a string, so a wrong name still compiles and shows up only in the
    // returned flag.
    EXPECT_TRUE(scene().Find("InfoText")->SendMessage("fontAlici", std::string("Turkish")));
    EXPECT_EQ(language().font, "Turkish");
    EXPECT_TRUE(label.gameObject().SendMessage("Corrected", std::string("YENİDEN DENE")));
    EXPECT_EQ(label.text, "YENİDEN DENE");
}

// The device's language replaces the scene's when the box is made.
TEST_F(LanguageFontTest, TheDevicesLanguageNameIsTheCurrentLanguage) {
    struct Case {
        const char* device;
        const char* language;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", "Turkish"},
        {"en-GB", "English"},
        {"de", "German"},
        {"C", "English"},  // no language: the scene's stays
    };
    for (const Case& c : cases) {
        platform::Locale::SetDeviceLanguage(c.device);
        // The scene is loaded again for each row because the device's language is read when the
        // box is made. The last row depends on this too: after "de" the new box must say English,
        // not keep German.
        ASSERT_TRUE(platform::SceneManager::LoadNow(platform::SceneManager::ScenePathAt(3), 3));
        EXPECT_EQ(language().font, c.language) << c.device;
    }
}

// Menus have no dialogue box: their labels keep the font they were given.
class NoInfoTextFontTest : public StoryRig {
protected:
    // Canvas is still needed as the parent of the label made below.
    std::string PackScene() const override { return R"({"objects": [{"name": "Canvas"}]})"; }
};

TEST_F(NoInfoTextFontTest, ALabelWithoutALanguageKeepsItsFont) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    platform::GameObject& object = scene().CreateObject("Title", &canvas().transform());
    object.AddComponent<platform::RectTransform>();
    Text& label = object.AddComponent<Text>();
    label.font.Assign(kLabelFont);
    object.AddComponent<mudtruck::TranslateME>();
    Run(0.6);
    EXPECT_EQ(label.font.path(), kLabelFont);
    // A missing language is a normal state here and is not reported, unlike a dialogue trigger
    // without a box, which logs one error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
