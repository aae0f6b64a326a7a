/*
 * Drives the main menu through its real scene on a fresh preference store and checks what each
 * widget leaves behind: stored keys, visible panels, the scene opened next and the calls made to
 * the recording interstitial service. Most tests store some settings, call Open(kMenu) so that the
 * menu reads them as it starts, click by path and then read the state back. Settings have to be
 * stored before Open, because first-run defaults, stored quality and stage locks are worked out
 * while the scene and its pages come up. Three tests do without the menu scene: the quality table
 * calls a static function, and the page wrapping and odd-name tests build their own objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "MenuTestBase.h"
#include "menus/LevelButton.h"
#include "menus/MainMenu.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/SystemInfo.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "stage/GameEngine.h"

namespace {

using mudtruck::LevelButton;
using mudtruck::MainMenu;
using platform::GameObject;
using platform::PreferenceStore;

const std::string kStages = "Canvas/StageMain/Stages/";
// The pack the stage select opens.
constexpr int kPack2 = 3;

// A page of the stage select holds five stage buttons.
std::string StageButton(int stage) {
    // Integer division picks the page: stage 4 gives 4 / 5 + 1 = 1 and "Pages/Page1/4", while
    // stage 5 gives "Pages/Page2/5". The object's name is the stage number itself, counted from 0.
    return kStages + "Pages/Page" + std::to_string(stage / 5 + 1) + "/" + std::to_string(stage);
}

class MainMenuTest : public MenuTestBase {
protected:
    // Stage buttons decide their lock when they first become active, as their page opens.
    void ShowEveryPage() {
        // The parent panel has to be on as well, since a page under an inactive parent is not
        // active in the hierarchy. Both pages are forced on together here, which paging with the
        // buttons does not do; the frame then lets the buttons start.
        Object("Canvas/StageMain").SetActive(true);
        Object(kStages + "Pages/Page1").SetActive(true);
        Object(kStages + "Pages/Page2").SetActive(true);
        engine.Frame(kFrame);
    }
};

TEST(MainMenuQuality, TheDeviceMemoryPicksTheFirstQualityLevel) {
    struct Device {
        int memory;
        int processors;
        int level;
    };
    // The rows sit on both sides of each limit. Above 5000 MB gives level 3, above 4000 level 2
    // and above 3000 level 1, whatever the processor count. From 3000 MB down the processors
    // decide: three or more with over 1000 MB still reach level 1, so {1001, 3} gives 1 but {3000,
    // 2} and {1000, 8} give 0.
    const Device devices[] = {
        {5001, 1, 3}, {5000, 8, 2}, {4096, 2, 2}, {4001, 1, 2}, {4000, 8, 1}, {3001, 1, 1},
        {3000, 2, 0}, {3000, 3, 1}, {2000, 4, 1}, {2000, 2, 0}, {1001, 3, 1}, {1000, 8, 0},
    };
    for (const Device& d : devices) {
        EXPECT_EQ(MainMenu::QualityFor(d.memory, d.processors), d.level)
            << d.memory << " MB, " << d.processors << " cores";
    }
}

TEST_F(MainMenuTest, AFirstRunStoresTheDefaultsAndHidesContinue) {
    // Stops the clock beforehand, so that the scale of 1 checked at the end can only come from the
    // menu.
    platform::Time::SetTimeScale(0.0f);
    Open(kMenu);
    EXPECT_TRUE(PreferenceStore::HasKey("Level1"));
    // The fallback of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(PreferenceStore::GetInt("Level1", -1), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Vbr"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Vlm", -1), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Steer", -1), 0);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sens"), 0.5f);
    using platform::SystemInfo;
    // The expected level is worked out from the machine running the test, with system and graphics
    // memory added together, so the test holds on any hardware.
    const int quality =
        MainMenu::QualityFor(SystemInfo::systemMemorySize() + SystemInfo::graphicsMemorySize(),
                             SystemInfo::processorCount());
    EXPECT_EQ(PreferenceStore::GetInt("Qlty", -1), quality);
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), quality);
    EXPECT_FALSE(Shown("Canvas/Continue"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(interstitials->calls, std::vector<std::string>{"HideBanner"});
}

TEST_F(MainMenuTest, AFirstRunKeepsAQualityStoredBefore) {
    // Level1 is still absent, so this counts as a first run, yet the quality already stored must
    // win over the one derived from the device.
    PreferenceStore::SetInt("Qlty", 1);
    Open(kMenu);
    EXPECT_EQ(PreferenceStore::GetInt("Qlty"), 1);
}

TEST_F(MainMenuTest, ALaterStartAppliesTheStoredQualityAndSoundAndKeepsTheRest) {
    // The presence of Level1 marks a later start, not its value: 0 is also what a first run
    // stores.
    PreferenceStore::SetInt("Level1", 0);
    PreferenceStore::SetInt("Qlty", 1);
    PreferenceStore::SetInt("Vlm", 1);
    PreferenceStore::SetInt("Vbr", 0);
    PreferenceStore::SetFloat("Sens", 0.2f);
    PreferenceStore::SetInt("PlayedLastlevel", 3);
    Open(kMenu);
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 1);
    // A stored Vlm of 1 means silence, so the listener is paused.
    EXPECT_TRUE(platform::AudioListener::pause());
    EXPECT_EQ(PreferenceStore::GetInt("Vbr", -1), 0);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sens"), 0.2f);
    EXPECT_TRUE(Shown("Canvas/Continue"));
}

TEST_F(MainMenuTest, TheDeveloperKeyXErasesTheWholeStore) {
    platform::Application::SetDeveloperKeys(true);
    PreferenceStore::SetInt("Money", 500);
    PreferenceStore::SetInt("neverrate", 1);
    Open(kMenu);
    Tap("x");
    for (const char* key : {"Level1", "Vbr", "Qlty", "Money", "neverrate", "InAd"}) {
        EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
    }
    // With the store empty, opening the menu again is a first run and writes the defaults back.
    Open(kMenu);
    EXPECT_TRUE(PreferenceStore::HasKey("Level1"));
}

TEST_F(MainMenuTest, StageButtonsUnlockUpToTheStoredProgressOfTheFirstPack) {
    struct Progress {
        int level2;  // -1: absent
        int highestOpen;
    };
    // Level2 holds the highest open stage. With 3, stages 0 to 3 are open and 4 to 9 locked;
    // absent and 0 both leave just stage 0 open.
    for (const Progress& p :
         {Progress{-1, 0}, Progress{0, 0}, Progress{3, 3}, Progress{6, 6}, Progress{9, 9}}) {
        // Each round clears the store and loads the scene anew, because a button settles its lock
        // once and would keep the answer of the round before.
        PreferenceStore::DeleteAll();
        if (p.level2 >= 0) {
            PreferenceStore::SetInt("Level2", p.level2);
        }
        Open(kMenu);
        ShowEveryPage();
        for (int stage = 0; stage < 10; ++stage) {
            GameObject& button = Object(StageButton(stage));
            const bool open = stage <= p.highestOpen;
            const auto* level = button.GetComponent<LevelButton>();
            EXPECT_EQ(level->stage(), stage);
            EXPECT_EQ(level->level(), 2);
            // The first child is the lock picture, shown on closed stages. A closed stage also has
            // the locked tint and no Button component, so a click finds nothing to press.
            EXPECT_EQ(button.transform().GetChild(0).gameObject().activeSelf(), !open)
                << "lock of " << stage << " with Level2 = " << p.level2;
            EXPECT_EQ(button.GetComponent<platform::Image>()->color,
                      open ? LevelButton::kUnlockedTint : LevelButton::kLockedTint);
            EXPECT_EQ(button.GetComponent<platform::Button>() != nullptr, open);
        }
    }
}

TEST_F(MainMenuTest, TappingAnUnlockedStageStoresItAndOpensTheLoadingScene) {
    PreferenceStore::SetInt("Level2", 3);
    Open(kMenu);
    ClickOn("Canvas/Main Buttons/Play");
    ClickOn(StageButton(4));
    EXPECT_FALSE(PreferenceStore::HasKey("LoadLevel")) << "stage 4 is locked";
    interstitials->ready = true;
    ClickOn(StageButton(2));
    // The button's level is 2, and what gets stored is level + 1 = 3, the build index of the
    // pack's scene.
    EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), 3);
    EXPECT_EQ(PreferenceStore::GetInt("Stage"), 2);
    EXPECT_EQ(scene().name(), "Loading");
    // Only the last two calls count here, since opening the menu already recorded a HideBanner.
    // The advert is shown first and the next one requested after it.
    const std::vector<std::string> last(interstitials->calls.end() - 2, interstitials->calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"Show", "Load"}));
}

TEST_F(MainMenuTest, ContinueReloadsThePackPlayedLastAtItsStoredStage) {
    PreferenceStore::SetInt("Level1", 0);
    // The value is already a build index, so it goes to LoadLevel unchanged, and Stage is left as
    // stored.
    PreferenceStore::SetInt("PlayedLastlevel", 4);
    PreferenceStore::SetInt("Stage", 3);
    Open(kMenu);
    ClickOn("Canvas/Continue");
    EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), 4);
    EXPECT_EQ(PreferenceStore::GetInt("Stage"), 3);
    EXPECT_EQ(scene().name(), "Loading");
}

TEST_F(MainMenuTest, TheStageSelectPagesWrapAndItsSubPanelsSwap) {
    const std::string page1 = kStages + "Pages/Page1";
    const std::string page2 = kStages + "Pages/Page2";
    Open(kMenu);
    EXPECT_FALSE(Shown("Canvas/StageMain"));
    ClickOn("Canvas/Main Buttons/Play");
    EXPECT_TRUE(Shown(page1));
    EXPECT_FALSE(Shown(page2));
    ClickOn(kStages + "Next");
    EXPECT_TRUE(Shown(page2));
    EXPECT_FALSE(Shown(page1));
    ClickOn(kStages + "Next");
    EXPECT_TRUE(Shown(page1)) << "past the last page comes the first";
    ClickOn(kStages + "Previous");
    EXPECT_TRUE(Shown(page2)) << "before the first page comes the last";

    ClickOn(kStages + "How To Play");
    EXPECT_FALSE(Shown("Canvas/StageMain/Stages"));
    EXPECT_TRUE(Shown("Canvas/StageMain/How To Play"));
    ClickOn("Canvas/StageMain/How To Play/Stages");
    EXPECT_TRUE(Shown("Canvas/StageMain/Stages"));
    EXPECT_FALSE(Shown("Canvas/StageMain/How To Play"));

    ClickOn(kStages + "Back");
    // Back clears the pages' own flags too. The checks read activeSelf because Shown would be
    // false for both pages as soon as their parent is off.
    EXPECT_FALSE(Object("Canvas/StageMain").activeSelf());
    EXPECT_FALSE(Object(page1).activeSelf());
    EXPECT_FALSE(Object(page2).activeSelf());
    ClickOn("Canvas/Main Buttons/Play");
    EXPECT_TRUE(Shown(page2)) << "the stage select opens at the page shown last";
    EXPECT_FALSE(Shown(page1));
}

// Every stage button opens a stage that the pack it opens holds.
TEST_F(MainMenuTest, EveryStageButtonIsAStageOfThePack) {
    // The pack's scene is opened first to read how many stages its GameEngine holds; the count is
    // copied, as loading the menu replaces that scene.
    Open(kPack2);
    engine.Frame(kFrame);
    const auto* stage = scene().Find("Canvas")->GetComponent<mudtruck::GameEngine>();
    ASSERT_NE(stage, nullptr);
    const int stages = int(stage->Stages.size());
    ASSERT_GT(stages, 0);
    Open(kMenu);
    ShowEveryPage();
    std::vector<int> numbers;
    for (const LevelButton* button : scene().FindObjectsOfType<LevelButton>()) {
        numbers.push_back(button->stage());
        EXPECT_EQ(button->level() + 1, kPack2) << "a button of pack 2";
    }
    // The search order doesn't matter once the numbers are sorted. Comparing them with 0, 1, ...
    // stages - 1 catches gaps, duplicates and extra buttons alike.
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> expected(static_cast<size_t>(stages));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(numbers, expected) << "one button for each stage of the pack, none more";
}

TEST_F(MainMenuTest, NexStageWrapsAtBothEndsOfFourPages) {
    struct Move {
        int from;
        int step;
        int to;
    };
    // Running past an end lands on the opposite end, however far the step goes. 3 + 2 gives page 0
    // and 0 - 3 gives page 3, where a remainder by four would give 1 both times.
    const Move moves[] = {{3, 1, 0}, {0, -1, 3}, {1, 1, 2}, {2, -1, 1}, {3, 2, 0}, {0, -3, 3}};
    for (const Move& m : moves) {
        MainMenu& menu = scene().CreateObject("Canvas").AddComponent<MainMenu>();
        for (int p = 0; p < 4; ++p) {
            menu.Stages.emplace_back(&scene().CreateObject("Page" + std::to_string(p)));
        }
        // A new menu stands at page 0, so stepping by m.from brings it to the starting page
        // without wrapping; the second call is the move under test.
        menu.NexStage(m.from);
        menu.NexStage(m.step);
        EXPECT_EQ(menu.shownPage(), m.to) << m.from << " + " << m.step;
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(menu.Stages[size_t(p)]->activeSelf(), p == m.to);
        }
        // Clears the menu and its pages and runs a frame, so that the next round's "Canvas" and
        // "Page0" to "Page3" are the only ones of their names.
        for (GameObject* root : scene().RootObjects()) {
            scene().Destroy(*root);
        }
        engine.Frame(kFrame);
    }
}

TEST_F(MainMenuTest, TheOptionsAndMarketPanelsOpenAndCloseWithTheirButtons) {
    struct Panel {
        const char* open;
        const char* panel;
        const char* close;
    };
    const Panel panels[] = {
        {"Canvas/Main Buttons/Options", "Canvas/Options", "Canvas/Options/Window/Back"},
        {"Canvas/Main Buttons/Market", "Canvas/Market", "Canvas/Market/Window/Back"},
    };
    Open(kMenu);
    for (const Panel& p : panels) {
        EXPECT_FALSE(Shown(p.panel));
        ClickOn(p.open);
        EXPECT_TRUE(Shown(p.panel));
        ClickOn(p.close);
        EXPECT_FALSE(Shown(p.panel));
    }
}

TEST_F(MainMenuTest, TheMarketShowsAReadyAdvertAndQuitEndsTheGame) {
    Open(kMenu);
    ClickOn("Canvas/Main Buttons/Market");
    // With no advert ready the click must reach neither Show nor Load, which leaves the HideBanner
    // from opening the menu as the sole call.
    ClickOn("Canvas/Market/Window/Watch Advert");
    EXPECT_EQ(interstitials->calls, std::vector<std::string>{"HideBanner"}) << "none was ready";
    interstitials->ready = true;
    ClickOn("Canvas/Market/Window/Watch Advert");
    EXPECT_EQ(interstitials->calls, (std::vector<std::string>{"HideBanner", "Show", "Load"}));
    ClickOn("Canvas/Market/Window/Back");
    ClickOn("Canvas/Main Buttons/Quit");
    EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(MainMenuTest, AStageButtonWhoseNameIsNoNumberStaysLocked) {
    // Progress 9 would open every numbered stage, so the lock seen below can only come from the
    // name.
    PreferenceStore::SetInt("Level2", 9);
    GameObject& button = scene().CreateObject("Bonus");
    button.AddComponent<platform::Image>();
    button.AddComponent<LevelButton>();
    // The capture starts before the frame, because the button reads its name and complains during
    // that frame.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    engine.Frame(kFrame);
    EXPECT_TRUE(log.Contains("'Bonus'"));
    EXPECT_EQ(button.GetComponent<platform::Image>()->color, LevelButton::kLockedTint);
    EXPECT_EQ(button.GetComponent<platform::Button>(), nullptr);
}

}  // namespace
