/*
 * Runs the main menu from stored settings and button messages. Awake binds message names to
 * operations, and Start either applies the saved quality and sound or writes first-run defaults.
 * Opening or resuming a stage stores the build index under LoadLevel before loading the "Loading"
 * scene, which reads it from there. The stage pages share currentStage, which NexStage moves and
 * NewGame shows again.
 */
#include "menus/MainMenu.h"

#include <utility>
#include <variant>

#include "menus/ReadyInterstitial.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/SystemInfo.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/InterstitialService.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

namespace {

// An unset reference is skipped, so a scene may leave out optional panels.
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

bool Shown(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

// Tests run from the largest memory down and the first match wins. 5001 MB gives 3 and 5000 gives
// 2; 2000 MB gives 1 with four cores but 0 with two, since the core count matters only from 1001
// to 3000 MB.
int32_t MainMenu::QualityFor(int32_t memory, int32_t processors) {
    if (memory >= 5001) {
        return 3;
    }
    if (memory >= 4001) {
        return 2;
    }
    if (memory >= 3001 || (memory >= 1001 && processors >= 3)) {
        return 1;
    }
    return 0;
}

void MainMenu::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Stages, ResumeGameButton, Options, StageMain, devamBut, MarketObj);
}

void MainMenu::Awake() {
    // Pairs each message with a member function, so an operation without an argument needs only
    // one more row. The names must match what the buttons in the scene send.
    const std::pair<const char*, void (MainMenu::*)()> buttons[] = {
        {"ChangeStage", &MainMenu::ChangeStage},     {"MarketToggle", &MainMenu::MarketToggle},
        {"ResumeGame", &MainMenu::ResumeGame},       {"ads", &MainMenu::ads},
        {"OptionsToggle", &MainMenu::OptionsToggle}, {"NewGame", &MainMenu::NewGame},
        {"CloseStages", &MainMenu::CloseStages},     {"QuitGame", &MainMenu::QuitGame},
    };
    for (const auto& [message, operation] : buttons) {
        OnMessage(message,
                  [this, operation](const platform::MessageArg&) { (this->*operation)(); });
    }
    OnMessage("NexStage", [this](const platform::MessageArg& arg) {
        // The argument is a variant; anything but an int is logged and the page stays as it is.
        if (const int* pages = std::get_if<int>(&arg)) {
            NexStage(*pages);
        } else {
            platform::Log::Error("MainMenu: the message 'NexStage' needs an int argument");
        }
    });
}

void MainMenu::Start() {
    platform::InterstitialService::Instance().HideBanner();
    platform::Time::SetTimeScale(1.0f);
    // The entry for level 1 doubles as the mark of an earlier run, because StoreFirstRunDefaults
    // writes it.
    if (Stored::Has(keys::Level, 1)) {
        platform::QualitySettings::SetQualityLevel(Stored::Get(keys::Qlty));
        // A stored value of 1 means muted; the first-run default 0 leaves sound on.
        platform::AudioListener::SetPause(Stored::Get(keys::Vlm) == 1);
    } else {
        StoreFirstRunDefaults();
    }
    // Without a last played level there is nothing to continue, so the button is hidden.
    if (!Stored::Has(keys::PlayedLastlevel)) {
        Show(devamBut, false);
    }
}

void MainMenu::StoreFirstRunDefaults() {
    Stored::Set(keys::Level, 1, 0);
    Stored::Set(keys::Vbr, 1);
    Stored::Set(keys::Vlm, 0);
    Stored::Set(keys::Steer, 0);
    Stored::Set(keys::Sens, kFirstRunSensitivity);
    // A quality level already stored is kept, and the device is not measured.
    if (Stored::Has(keys::Qlty)) {
        return;
    }
    using platform::SystemInfo;
    const int32_t level =
        QualityFor(SystemInfo::systemMemorySize() + SystemInfo::graphicsMemorySize(),
                   SystemInfo::processorCount());
    Stored::Set(keys::Qlty, level);
    platform::QualitySettings::SetQualityLevel(level);
}

void MainMenu::Update() {
    // Developer reset from a hardware keyboard: the next start is a first run again.
    if (platform::Application::developerKeys() && platform::Input::GetKeyDown("x")) {
        Stored::EraseAll();
    }
}

void MainMenu::ChangeStage() {
    if (!StageMain || StageMain->transform().childCount() < 2) {
        platform::Log::Error("MainMenu: the stage select needs two sub-panels to swap");
        return;
    }
    platform::GameObject& first = StageMain->transform().GetChild(0).gameObject();
    platform::GameObject& second = StageMain->transform().GetChild(1).gameObject();
    // Read before either panel changes. The second takes the first's old state, so exactly one is
    // active afterwards even if both or neither were before.
    const bool firstShown = first.activeSelf();
    first.SetActive(!firstShown);
    second.SetActive(firstShown);
}

void MainMenu::OpenStage(int32_t stage, int32_t level) {
    // The index must be stored before the loading scene starts. It is one above the level:
    // OpenStage(2, 4) stores 5.
    Stored::Set(keys::LoadLevel, level + 1);
    Stored::Set(keys::Stage, stage);
    platform::SceneManager::LoadScene("Loading");
    ShowReadyInterstitial();
}

void MainMenu::MarketToggle() {
    Show(MarketObj, !Shown(MarketObj));
}

void MainMenu::ResumeGame() {
    Stored::Set(keys::LoadLevel, Stored::Get(keys::PlayedLastlevel));
    platform::SceneManager::LoadScene("Loading");
    ShowReadyInterstitial();
}

void MainMenu::ads() {
    ShowReadyInterstitial();
}

void MainMenu::OptionsToggle() {
    Show(Options, !Shown(Options));
}

void MainMenu::NewGame() {
    // Guards against an empty page list, where index 0 has no page.
    if (currentStage >= 0 && size_t(currentStage) < Stages.size()) {
        Show(Stages[size_t(currentStage)], true);
    }
    Show(StageMain, true);
}

// Leaves currentStage alone, so NewGame reopens the page the player last looked at.
void MainMenu::CloseStages() {
    for (const auto& page : Stages) {
        Show(page, false);
    }
    Show(StageMain, false);
}

void MainMenu::NexStage(int32_t i) {
    if (Stages.empty()) {
        return;
    }
    const int32_t last = int32_t(Stages.size()) - 1;
    currentStage += i;
    // A step past either end lands on the opposite end without carrying the remainder. With four
    // pages, page 3 plus 1 gives 0, page 0 minus 1 gives 3, and page 2 plus 3 also gives 0.
    if (currentStage > last) {
        currentStage = 0;
    } else if (currentStage < 0) {
        currentStage = last;
    }
    ShowOnlyPage(currentStage);
}

void MainMenu::ShowOnlyPage(int32_t page) {
    for (size_t p = 0; p < Stages.size(); ++p) {
        Show(Stages[p], int32_t(p) == page);
    }
}

void MainMenu::QuitGame() {
    platform::Application::Quit();
}

}  // namespace mudtruck
