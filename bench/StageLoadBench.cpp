// How long a stage takes to load: from the start of the loading scene to the end of the
// stage's first frame, on the game's own scenes, components and physics (no window). The
// loading scene builds a few objects per frame, so the frame count is reported beside the
// time: on a 60 Hz screen the load lasts at least frames / 60 seconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Backends.h"
#include "menus/LocalServices.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace {

using platform::PreferenceStore;
using platform::SceneManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLoading = 2;

// The game as the headless binary sets it up, with preferences in a folder of its own.
class Game {
public:
    Game() : folder_(std::filesystem::temp_directory_path() / "mudtruck-stage-load-bench") {
        std::filesystem::create_directories(folder_);
        platform::Application::SetHeadless(true);
        PreferenceStore::Open(folder_ / "preferences.json");
        mudtruck::RegisterComponents();
        services_ = std::make_unique<mudtruck::LocalServices>();
        SceneManager::LoadBuildList(platform::Resources::DataRoot() / "scenes" / "build.json");
        platform::EngineBackends backends;
        backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
        engine_ = std::make_unique<platform::Engine>(std::move(backends));
    }
    ~Game() {
        engine_.reset();
        SceneManager::Reset();
        platform::TemplateLibrary::Clear();
        platform::Resources::UnloadAll();
        services_.reset();
        PreferenceStore::DeleteAll();
        PreferenceStore::Close();
        std::filesystem::remove_all(folder_);
    }

    // Opens the loading scene on its way to `stage` of the pack at `pack`.
    bool OpenLoading(int pack, int stage) {
        PreferenceStore::SetInt("LoadLevel", pack);
        PreferenceStore::SetInt("Stage", stage);
        return SceneManager::LoadNow(SceneManager::ScenePathAt(kLoading), kLoading);
    }
    // Runs frames until the pack is the active scene and has run its first frame; the number
    // of frames, or -1 when the pack never came.
    int RunToFirstFrame(int pack) {
        for (int frames = 1; frames < 3600; ++frames) {
            engine_->Frame(kFrame);
            if (SceneManager::ActiveScene().buildIndex() == pack) {
                engine_->Frame(kFrame);
                return frames + 1;
            }
        }
        return -1;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<mudtruck::LocalServices> services_;
    std::unique_ptr<platform::Engine> engine_;
};

// Arguments: the pack's build index and the stage.
void BM_StageLoad(benchmark::State& state) {
    const int pack = int(state.range(0));
    const int stage = int(state.range(1));
    Game game;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool opened = game.OpenLoading(pack, stage);
        state.ResumeTiming();
        frames = opened ? game.RunToFirstFrame(pack) : -1;
        if (frames < 0) {
            state.SkipWithError("the stage never loaded");
            break;
        }
    }
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_StageLoad)
    ->Args({3, 0})
    ->Args({3, 4})
    ->Args({4, 0})
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
