/*
 * Checks a stage's display from the button to its effect on screens, time scale, stored values and
 * the active scene. The first group builds bare panels and sends the canvas the messages its
 * buttons would send. The second loads the StageCanvas template and clicks real widgets, so it
 * also covers the template's wiring, and the last overrides two of the template's pictures from
 * the scene. In each group a few frames run before the first action, so that the components have
 * started, and a scene change shows up only after a further frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "StageRig.h"
#include "app/Backends.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "stage/StageButtons.h"
#include "support/InputEvents.h"
#include "truck/RPMCanvas.h"
#include "truck/WaitBar.h"

namespace {

using platform::GameObject;
using platform::PreferenceStore;

// The display's buttons send their messages to "Canvas"; StageButtons hands them on.
class StageButtonsTest : public StageRig {
protected:
    // StageButtons goes on the same object as the stage controller, and the six frames run here
    // let both start before a test sends a message.
    mudtruck::GameEngine& MakeDisplay() {
        mudtruck::GameEngine& stage = MakeStage();
        buttons = &canvas().AddComponent<mudtruck::StageButtons>();
        buttons->DoubleButton = Panel("DoubleReward", true);
        Run(0.1);
        return stage;
    }
    // The return value says whether a receiver took the message, not whether it acted on it, so
    // requests with a bad argument pass here too.
    void Send(const std::string& message, const platform::MessageArg& arg = {}) {
        EXPECT_TRUE(canvas().SendMessage(message, arg)) << message;
    }

    mudtruck::StageButtons* buttons = nullptr;
};

TEST_F(StageButtonsTest, MenuAndOptionsMessagesReachTheStageController) {
    mudtruck::GameEngine& stage = MakeDisplay();
    Send("MenuToggle");
    EXPECT_TRUE(stage.Menu->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // Messages are matched by name, so this string has to equal the receiver's letter for letter;
    // Send fails the test otherwise.
    Send("OptionsTogge");
    EXPECT_TRUE(stage.Options->activeSelf());
    // The second toggle closes the options window along with the menu and lets time run again.
    Send("MenuToggle");
    EXPECT_FALSE(stage.Menu->activeSelf());
    EXPECT_FALSE(stage.Options->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    Send("Ads");
}

TEST_F(StageButtonsTest, LeavingMessagesStoreTheWayOutAndLoadTheLoadingScene) {
    struct Case {
        const char* message;
        platform::MessageArg arg;
        const char* key;
        int value;
    };
    // The number is the way out. 1 raises Stage from its absent 0 to 1, and 2 sets LoadLevel to 1,
    // the index of menu.json in the rig's build list; 0 leaves LoadLevel at the pack's own index,
    // 3.
    const Case cases[] = {
        {"RequestReklam", 0, "LoadLevel", 3},
        {"RequestReklam", 1, "Stage", 1},
        {"RequestReklam", 2, "LoadLevel", 1},
        {"ReloadCheckpoint", {}, "CheckPoint", 1},
    };
    for (const Case& c : cases) {
        // Each case leaves the pack scene, so the rig is rebuilt by hand. TearDown comes first
        // because the framework has already run SetUp once, and it will tear down the last rig
        // itself.
        TearDown();
        SetUp();
        PreferenceStore::SetInt("LoadLevel", 3);
        MakeDisplay();
        Send(c.message, c.arg);
        EXPECT_EQ(PreferenceStore::GetInt(c.key), c.value) << c.message;
        // The load is carried out in the frame after the request, not inside Send.
        engine->Frame(kFrame);
        EXPECT_EQ(scene().name(), "Loading") << c.message;
    }
}

TEST_F(StageButtonsTest, TheDoubledRewardPaysOnceAndItsButtonGoes) {
    PreferenceStore::SetInt("Money", 100);
    mudtruck::GameEngine& stage = MakeDisplay();
    stage.FinishStage();
    Run(1.0);
    // Stage 0 pays 500 less 50 for damage and 20 for time, which is 430.
    ASSERT_EQ(PreferenceStore::GetInt("Money"), 100 + 430);
    Send("MakeItDouble");
    EXPECT_EQ(PreferenceStore::GetInt("Money"), 100 + 2 * 430);
    EXPECT_FALSE(buttons->DoubleButton->activeSelf());
    // Sending the message directly bypasses the hidden button, so this shows that the handler
    // itself refuses a second payment.
    Send("MakeItDouble");
    EXPECT_EQ(PreferenceStore::GetInt("Money"), 100 + 2 * 430);
}

TEST_F(StageButtonsTest, ALeaveRequestWithoutAnActionIsReportedAndIgnored) {
    MakeDisplay();
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    Send("RequestReklam");
    // A float is not taken as the whole number 1: no Stage is stored and the scene stays. With the
    // empty request before it, that makes two errors.
    Send("RequestReklam", 1.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
    engine->Frame(kFrame);
    EXPECT_EQ(scene().name(), "pack2");
    EXPECT_FALSE(PreferenceStore::HasKey("Stage"));
}

// The stage display template in a pack scene, played with the pointer.
class StageDisplayTest : public StageRig {
protected:
    // The components are registered before the rig loads the pack scene, whose template is built
    // from them by type name. The stage's figures are then set before the first frame runs.
    void SetUp() override {
        mudtruck::RegisterComponents();
        StageRig::SetUp();
        stage = canvas().GetComponent<mudtruck::GameEngine>();
        ASSERT_NE(stage, nullptr);
        stage->MaxStage = 5;
        stage->prices = {500, 600, 700, 800, 900};
        stage->dmgpen = 50;
        stage->timepen = 20;
        Run(0.1);
    }
    // The object must be called "Canvas", the name by which the rig looks up the display root.
    std::string PackScene() const override {
        return R"({"objects": [{"template": "StageCanvas", "name": "Canvas"}]})";
    }

    GameObject& Widget(const std::string& path) {
        platform::Transform* found = canvas().transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    // Presses and releases the pointer over the widget at `path`.
    void Tap(const std::string& path) {
        // The script is built from the current frame number and the widget's present centre, so it
        // is made just before it is played. Three frames cover the press and the release.
        auto script = testsupport::Script(testsupport::ClickEvents(
            platform::Time::frameCount(), testsupport::Centre(Widget(path))));
        ASSERT_TRUE(script);
        engine->SetInputScript(std::move(*script));
        Run(3 * kFrame);
    }

    mudtruck::GameEngine* stage = nullptr;
};

TEST_F(StageDisplayTest, EveryScreenOfTheTemplateIsWired) {
    const platform::RefBase* screens[] = {&stage->Menu,    &stage->NextLevel, &stage->ResumeLevel,
                                          &stage->Options, &stage->FailedObj, &stage->PassedObj,
                                          &stage->pricet,  &stage->dmgt,      &stage->timet,
                                          &stage->totalt,  &stage->reloadObj};
    for (const platform::RefBase* screen : screens) {
        EXPECT_TRUE(*screen);
    }
    EXPECT_TRUE(canvas().GetComponent<mudtruck::StageButtons>()->DoubleButton);
    auto* dashboard = canvas().GetComponentInChildren<mudtruck::RPMCanvas>();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(dashboard->Heat && dashboard->RPM && dashboard->speed && dashboard->headMultipler);
    auto* bar = canvas().GetComponentInChildren<mudtruck::WaitBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Bar);
    EXPECT_TRUE(bar->transform().IsChildOf(stage->PassedObj->transform()));
}

TEST_F(StageDisplayTest, ThePauseButtonOpensTheMenuAndResumeClosesIt) {
    Tap("PauseButton");
    EXPECT_TRUE(stage->Menu->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(stage->reloadObj->activeSelf());
    Tap("Menu/OptionsButton");
    EXPECT_TRUE(stage->Options->activeSelf());
    Tap("Options/Window/Back");
    EXPECT_FALSE(stage->Options->activeSelf());
    // The menu is still open under the closed options window, which is why its Resume button can
    // be tapped.
    Tap("Menu/Resume");
    EXPECT_FALSE(stage->Menu->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(StageDisplayTest, ThePassedScreenCountsTheRewardAndTheFullBarMovesOn) {
    PreferenceStore::SetInt("Money", 1000);
    stage->FinishStage();
    Run(1.0);
    EXPECT_EQ(stage->pricet->text, "+ 500 STAGE REWARD");
    EXPECT_EQ(stage->dmgt->text, "- 50 DAMAGE");
    EXPECT_EQ(stage->timet->text, "- 20 TIME");
    EXPECT_EQ(stage->totalt->text, "TOTAL : 430");
    // 1000 + 430 gives 1430, and the doubled reward below adds the same 430 again for 1860.
    EXPECT_EQ(PreferenceStore::GetInt("Money"), 1430);
    EXPECT_TRUE(stage->NextLevel->activeSelf());

    Tap("Passed/DoubleReward");
    EXPECT_EQ(PreferenceStore::GetInt("Money"), 1860);
    EXPECT_FALSE(Widget("Passed/DoubleReward").activeSelf());

    // The bar fills in real time while the finished stage holds game time still.
    Run(8.5);
    EXPECT_EQ(scene().name(), "pack2");
    Run(1.0);
    EXPECT_EQ(scene().name(), "Loading");
}

TEST_F(StageDisplayTest, TheNextStageButtonLoadsTheNextStage) {
    stage->FinishStage();
    Run(1.0);
    Tap("Passed/NextStage");
    EXPECT_EQ(PreferenceStore::GetInt("Stage"), 1);
    // 3 is the build index of pack2: the next stage belongs to the same pack, so Stage changes and
    // the scene to load does not.
    EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), 3);
    EXPECT_EQ(scene().name(), "Loading");
}

}  // namespace

// A pack scene that gives the stage controller its own dashboard pictures by name.
class StagePicturesTest : public StageDisplayTest {
protected:
    // The fields are laid over the template's own GameEngine component. The rig's SetUp calls this
    // virtual method, so the inherited fixture loads this scene without further changes.
    std::string PackScene() const override {
        return R"({"objects": [{"template": "StageCanvas", "name": "Canvas", "components": [
            {"type": "GameEngine", "fields": {"FanTexture": "ring", "TempTexture": "circle"}}]}]})";
    }
};

TEST_F(StagePicturesTest, TheSceneSetsTheFanAndThermometerPictures) {
    EXPECT_EQ(stage->FanTexture.texture(), platform::SpriteLibrary::Get("ring"));
    EXPECT_EQ(stage->TempTexture.texture(), platform::SpriteLibrary::Get("circle"));
    // A missing icon yields "(none)", so the comparison fails with a readable value instead of
    // following a null pointer.
    const auto icon = [&](const std::string& name) {
        const platform::Transform* found = canvas().transform().Find("Dashboard/" + name);
        return found != nullptr ? found->gameObject().GetComponent<platform::RawImage>()->texture
                                : std::string("(none)");
    };
    EXPECT_EQ(icon("Fan"), "ring");
    EXPECT_EQ(icon("Thermometer"), "circle");
}
