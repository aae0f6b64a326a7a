// What a headless frame of a stage costs with and without telling the objects in the main
// camera's view that they are about to be drawn (the guide signs' trigger), on the game's own
// scenes, components and physics, the truck standing at the start of the mountain pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Backends.h"
#include "menus/LocalServices.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/render/HeadlessPresentation.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace {

using platform::PreferenceStore;
using platform::SceneManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPack3 = 4;
constexpr int kMountainPass = 2;

// Argument: 1 tells the objects in view, 0 draws nothing and tells nothing.
void BM_HeadlessFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "mudtruck-headless-frame-bench";
    std::filesystem::create_directories(folder);
    platform::Application::SetHeadless(true);
    PreferenceStore::Open(folder / "preferences.json");
    mudtruck::RegisterComponents();
    auto services = std::make_unique<mudtruck::LocalServices>();
    SceneManager::LoadBuildList(platform::Resources::DataRoot() / "scenes" / "build.json");
    platform::EngineBackends backends;
    backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
    if (state.range(0) == 1) {
        backends.presentation = std::make_unique<platform::HeadlessPresentation>();
    }
    auto engine = std::make_unique<platform::Engine>(std::move(backends));
    PreferenceStore::SetInt("Stage", kMountainPass);
    if (!SceneManager::LoadNow(SceneManager::ScenePathAt(kPack3), kPack3)) {
        state.SkipWithError("the stage did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) {  // settles on its springs
        engine->Frame(kFrame);
    }
    for (auto _ : state) {
        engine->Frame(kFrame);
    }
    engine.reset();
    SceneManager::Reset();
    platform::TemplateLibrary::Clear();
    platform::Resources::UnloadAll();
    services.reset();
    PreferenceStore::DeleteAll();
    PreferenceStore::Close();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_HeadlessFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
