/*
 * Runs the game's scenes headless and works them as a player would. SetUp opens the store,
 * registers the components and loads the scene list before it makes the engine; Boot then loads a
 * scene. Time moves on through engine->Frame, which Frames and RunUntil call with a fixed step.
 * Clicks and taps become scripts stamped with the current frame number, which Play hands to the
 * engine and runs at once. DriveStage, LoadThrough and CloseAdverts are built from these steps.
 */
#include "GameRig.h"

#include <algorithm>
#include <utility>

#include "RouteDriver.h"
#include "menus/LocalInterstitialService.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HeadlessPresentation.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/InputEvents.h"
#include "truck/VDX_CarControllerV3.h"

// The build index is one above the pack's number, so index 3 prints as pack 2.
void PrintTo(const StageCase& stage, std::ostream* out) {
    *out << "pack " << stage.pack - 1 << " stage " << stage.stage;
}

std::string StageName(const testing::TestParamInfo<StageCase>& info) {
    return "Pack" + std::to_string(info.param.pack - 1) + "Stage" +
           std::to_string(info.param.stage);
}

// Built once, on the first call: ten stages for build index 3 and five for index 4, 15 cases in
// all.
const std::vector<StageCase>& EveryStage() {
    static const std::vector<StageCase> stages = [] {
        std::vector<StageCase> all;
        for (const auto& [pack, count] : {std::pair{3, 10}, std::pair{4, 5}}) {
            for (int stage = 0; stage < count; ++stage) {
                all.push_back({pack, stage});
            }
        }
        return all;
    }();
    return stages;
}

void GameRig::SetUp() {
    EngineTestBase::SetUp();
    ResetSceneSettings();
    platform::Application::SetHeadless(true);
    platform::PreferenceStore::Open(data / "preferences.json");
    mudtruck::RegisterComponents();
    services = std::make_unique<mudtruck::LocalServices>();
    // If this fails, SetUp returns with `engine` still null. GoogleTest then skips the test body
    // but still calls TearDown, where resetting a null pointer does nothing.
    ASSERT_TRUE(platform::SceneManager::LoadBuildList(platform::Resources::DataRoot() / "scenes" /
                                                      "build.json"));
    platform::EngineBackends backends;
    backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
    backends.presentation = std::make_unique<platform::HeadlessPresentation>();
    engine = std::make_unique<platform::Engine>(std::move(backends));
}

void GameRig::TearDown() {
    // The engine goes first, while the scenes, services and store it was running with still exist.
    engine.reset();
    platform::SceneManager::Reset();
    services.reset();
    platform::PreferenceStore::Close();
    EngineTestBase::TearDown();
    ResetSceneSettings();
}

void GameRig::Boot(int buildIndex) {
    // A failed assertion returns from Boot only; the calling test runs on.
    ASSERT_TRUE(platform::SceneManager::LoadNow(platform::SceneManager::ScenePathAt(buildIndex),
                                                buildIndex));
}

void GameRig::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine->Frame(kFrame);
    }
}

bool GameRig::RunUntil(const std::function<bool()>& done, double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 20 s gives 1200 even if the division falls just
    // short. `done` is tested before each frame and once after the last, so a condition met by the
    // final frame still counts.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
        if (done()) {
            return true;
        }
        engine->Frame(kFrame);
    }
    return done();
}

bool GameRig::RunUntilScene(const std::string& name, double seconds) {
    return RunUntil([&] { return scene().name() == name; }, seconds);
}

platform::GameObject* GameRig::Find(const std::string& path) {
    return FindByPath(scene(), path);
}

platform::GameObject& GameRig::Object(const std::string& path) {
    return ObjectByPath(scene(), path);
}

glm::vec2 GameRig::Middle(const std::string& path) {
    return testsupport::Centre(Object(path));
}

void GameRig::Click(const std::string& path) {
    ClickAt(Middle(path));
}

void GameRig::ClickAt(glm::vec2 at) {
    Play(testsupport::ClickEvents(platform::Time::frameCount(), at));
}

void GameRig::Tap(const std::string& key) {
    Play({testsupport::KeyEvent(platform::Time::frameCount(), key, "tap")});
}

void GameRig::Play(const std::vector<std::string>& events) {
    auto script = testsupport::Script(events);
    ASSERT_TRUE(script);
    engine->SetInputScript(std::move(*script));
    // Two frames cover a whole click, press and release.
    Frames(2);
}

// Reaching `limit` is no failure here, so callers must check which screen came up. The time
// returned leaves out the lever and switch clicks made before the drive.
double GameRig::DriveStage(int stage, double limit, const std::function<void()>& eachFrame) {
    PutInDrive();
    // The right half of the switch is four-wheel drive. A switch locked at the start (the gear
    // tutorial's) is picked as soon as it opens, without holding the frames up.
    const auto& selector = *Object("Drive Controls/TorqShift").GetComponent<platform::Slider>();
    const glm::vec2 fourWheel = Middle("Drive Controls/TorqShift") + glm::vec2(40.0f, 0.0f);
    bool picked = selector.interactable;
    if (picked) {
        ClickAt(fourWheel);
    }
    platform::GameObject& truck = *scene().FindWithTag("Player");
    const auto& car = *truck.GetComponent<mudtruck::VDX_CarControllerV3>();
    RouteDriver driver(Object("Stage" + std::to_string(stage)));
    const double start = platform::Time::time();
    RunUntil(
        [&] {
            if (eachFrame) {
                eachFrame();
            }
            if (!picked && selector.interactable) {
                picked = true;
                // Play is not used here: it would run two frames of its own, unsteered, unseen by
                // `eachFrame` and not counted towards `limit`.
                auto script = testsupport::Script(
                    testsupport::ClickEvents(platform::Time::frameCount(), fourWheel));
                engine->SetInputScript(std::move(*script));
            }
            driver.Steer(truck.transform(), car.speed);
            return Shown("Canvas/Passed") || Shown("Canvas/Failed");
        },
        limit);
    return platform::Time::time() - start;
}

void GameRig::PutInDrive() {
    const auto& lever = *Object("Drive Controls/GearLever").GetComponent<platform::Slider>();
    // Drive is the top of the slider's range. The click takes its x from the lever and its y from
    // the "D" mark.
    if (lever.value() != lever.maxValue) {
        ClickAt({Middle("Drive Controls/GearLever").x, Middle("Drive Controls/GearLever/D").y});
    }
}

void GameRig::CloseAdverts() {
    constexpr const char* kInHouse = "Canvas/In House Advert";
    const bool inHouse = Find(kInHouse) != nullptr && Shown(kInHouse);
    // Escape is sent only when an advert is up, since on a bare stage it would open the pause
    // menu.
    if (inHouse || Find(mudtruck::LocalInterstitialService::kPanelName) != nullptr) {
        Tap("escape");
    }
    EXPECT_EQ(Find(mudtruck::LocalInterstitialService::kPanelName), nullptr);
}

float GameRig::LoadThrough(const std::string& target) {
    EXPECT_EQ(scene().name(), "Loading");
    float bar = 0.0f;
    const bool loaded = RunUntil(
        [&] {
            // Tested before the bar is looked up, because the bar is gone once the next scene is
            // active. `bar` keeps the highest fill seen.
            if (scene().name() != "Loading") {
                return true;
            }
            const auto* fill = Object("Canvas/Load Bar/Fill").GetComponent<platform::Image>();
            bar = std::max(bar, fill->fillAmount());
            return false;
        },
        20.0);
    EXPECT_TRUE(loaded) << "the loading scene never handed over";
    EXPECT_EQ(scene().name(), target);
    Frames(1);
    return bar;
}

void GameRig::PutTruckInto(int stage, const platform::GameObject& zone) {
    const glm::vec3 middle = zone.GetComponent<platform::BoxCollider>()->bounds().center;
    auto& ground =
        *Object("Stage" + std::to_string(stage)).GetComponentInChildren<platform::Terrain>();
    platform::GameObject& truck = *scene().FindWithTag("Player");
    // Only x and z come from the zone's box; the height is the ground's plus 0.5, so the truck
    // drops in. Clearing the velocity keeps earlier motion from carrying it off the spot.
    truck.transform().SetPosition(
        glm::vec3(middle.x, ground.SampleHeight(middle) + 0.5f, middle.z));
    truck.GetComponent<platform::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
}
