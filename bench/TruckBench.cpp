#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/Backends.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/ui/Slider.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSimulated = 60.0;
// The first frame starts every component (ground-sound synthesis, particle and mud set-up): that
// is loading, so it runs before the clock and is left out of the simulated time as well.
constexpr int kFrames = int(kSimulated / kFrame + 0.5);
constexpr int kUntimedFrames = 1;

// The proving ground as a headless run plays it: real physics, no drawing, no sound.
std::unique_ptr<platform::Engine> LoadProvingGround() {
    platform::SceneManager::Reset();
    platform::TemplateLibrary::Clear();
    platform::Resources::UnloadAll();
    platform::Time::Reset();
    platform::Input::Reset();
    platform::Random::Seed(0);
    platform::SceneManager::LoadNow(
        platform::Resources::DataRoot() / "scenes" / "proving_ground.json", -1);
    platform::EngineBackends backends;
    backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
    return std::make_unique<platform::Engine>(std::move(backends));
}

// One iteration: a minute of full throttle from the start into the deep mud pit, in two-wheel
// drive (stuck in it, wheels spinning, the mud mesh dug up all the while) or four-wheel drive
// (through it and on). Loading and the first frame are left out of the time.
void DriveIntoTheDeepPit(benchmark::State& state) {
    mudtruck::RegisterComponents();
    const bool fourWheelDrive = state.range(0) == 1;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<platform::Engine> engine = LoadProvingGround();
        platform::Scene& scene = platform::SceneManager::ActiveScene();
        scene.Find("Canvas/TorqShift")
            ->GetComponent<platform::Slider>()
            ->SetValue(fourWheelDrive ? 1.0f : 0.0f);
        platform::Input::SetAxis("Vertical", 1.0f);
        for (int frame = 0; frame < kUntimedFrames; ++frame) {
            engine->Frame(kFrame);
        }
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = kUntimedFrames; frame < kFrames; ++frame) {
            engine->Frame(kFrame);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    const double timed = (kFrames - kUntimedFrames) * kFrame;
    const double steps = timed / platform::Time::fixedDeltaTime();
    state.counters["realtime_factor"] = timed * runs / seconds;
    state.counters["untimed_frames"] = kUntimedFrames;
    state.counters["us_per_physics_step"] = seconds / runs / steps * 1e6;
    platform::SceneManager::Reset();
}

}  // namespace

BENCHMARK(DriveIntoTheDeepPit)
    ->ArgName("fourWheelDrive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
