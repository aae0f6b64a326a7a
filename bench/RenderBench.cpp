#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "app/Backends.h"
#include "cameras/StageFlyOver.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlPresentation.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"

namespace {

// Frames drawn before timing starts: shaders compile and meshes go to the GPU on first use.
constexpr int kWarmUpFrames = 30;

// A stage opens with a fly-over that a tap skips; the frames that matter are the driving ones.
void SkipFlyOver(platform::Scene& scene) {
    for (auto* flyOver : scene.FindObjectsOfType<mudtruck::StageFlyOver>()) {
        scene.Destroy(flyOver->gameObject());
    }
}

// CPU time of every thread of the process: the software renderer draws on threads of its own.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A scene drawn off-screen at 1280×720, one full engine frame per iteration, at the quality
// level given. "Time" is wall-clock time per frame, "CPU" the main thread's share, "all_cpu_ms"
// the CPU time of all threads per frame (which the machine's load sways far less than "Time").
void RenderScene(benchmark::State& state, const char* sceneFile, int stage = 0) {
    mudtruck::RegisterComponents();
    auto presentation = platform::GlPresentation::Open({.offscreen = true, .size = {1280, 720}});
    if (presentation == nullptr) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    platform::GlPresentation& picture = *presentation;
    platform::QualitySettings::SetQualityLevel(int(state.range(0)));
    platform::Time::Reset();
    platform::SceneManager::Reset();
    platform::PreferenceStore::DeleteAll();
    platform::PreferenceStore::SetInt("Stage", stage);
    if (!platform::SceneManager::LoadNow(platform::Resources::DataRoot() / "scenes" / sceneFile,
                                         -1)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    SkipFlyOver(platform::SceneManager::ActiveScene());
    platform::Engine engine({.presentation = std::move(presentation)});
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.Frame(1.0 / 60.0);
    }
    picture.ReadPixels();

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessSeconds();
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
    }
    picture.ReadPixels();  // waits for the last frames to be drawn
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = double(state.iterations()) / seconds;
    state.counters["all_cpu_ms"] =
        (ProcessSeconds() - cpuStart) * 1000.0 / double(state.iterations());
    platform::SceneManager::Reset();
    platform::QualitySettings::Reset();
}

// Every kind of drawing the renderer does: terrain, trees, lit and snowy objects, water,
// smoke, a rope and the widgets.
void BM_RenderDemoScene(benchmark::State& state) {
    RenderScene(state, "render_demo.json");
}

// What a player sees: the first stage of pack 2 with its seven-layer terrain, the truck, the
// dashboard and the on-screen controls.
void BM_RenderStage(benchmark::State& state) {
    RenderScene(state, "pack2.json");
}

// The hardest stage to draw: the pack stage with the most trees and water, pack 3's second
// (53 trees, two ponds, two streams, two mud pits). Name another here as the packs grow.
constexpr const char* kHardStageScene = "pack3.json";
constexpr int kHardStage = 1;

void BM_RenderHardStage(benchmark::State& state) {
    RenderScene(state, kHardStageScene, kHardStage);
}

// Absolute frame times swing by 2x with the machine's load: the script measures a fixed
// outside workload in the same minutes and gives each frame as a multiple of it.
const bool kYardstickNote =
    (benchmark::AddCustomContext("yardstick", "tools/render-yardstick (glmark2 build, 1280x720)"),
     true);

}  // namespace

BENCHMARK(BM_RenderDemoScene)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderStage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderHardStage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
