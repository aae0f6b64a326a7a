#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Backends.h"
#include "menus/LocalServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Application.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceStore.h"

namespace mudtruck {
namespace {

using platform::Log;
using platform::SceneManager;

void OpenUserData(const Options& options) {
    const auto directory = platform::DataDirectory::Resolve(options.dataDir);
    Log::SetFile(directory / platform::Log::kFileName);
    platform::PreferenceStore::Open(directory / platform::PreferenceStore::kFileName);
}

uint64_t Seed(const Options& options) {
    if (options.seed) {
        return *options.seed;
    }
    // Headless runs and screenshots repeat exactly; played runs differ.
    return options.headless || options.screenshot
               ? 0
               : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool LoadFirstScene(const Options& options) {
    const auto data = platform::Resources::DataRoot();
    SceneManager::LoadBuildList(data / "scenes" / "build.json");
    if (options.sceneFile) {
        return SceneManager::LoadNow(*options.sceneFile, -1);
    }
    const int index = options.sceneIndex.value_or(0);
    const auto file = SceneManager::ScenePathAt(index);
    if (file.empty()) {
        Log::Error("no scene at build index " + std::to_string(index));
        return false;
    }
    return SceneManager::LoadNow(file, index);
}

bool AttachInputScript(const Options& options, platform::Engine& engine) {
    if (!options.inputFile) {
        return true;
    }
    auto script = platform::InputScript::Load(*options.inputFile);
    if (script) {
        engine.SetInputScript(std::move(*script));
    }
    return script.has_value();
}

void RunHeadless(const Options& options, platform::Engine& engine) {
    const uint64_t frames = Game::FixedFrames(options);
    while (engine.running() && engine.framesRun() < frames) {
        engine.Frame(Game::kHeadlessFrameSeconds);
    }
}

void RunPlayed(const Options& options, platform::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (engine.running() && (!options.frames || engine.framesRun() < *options.frames)) {
        const auto now = Clock::now();
        engine.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

void PrintSummary(const platform::Engine& engine) {
    const platform::Scene& scene = SceneManager::ActiveScene();
    std::printf(
        "mudtruck: scene '%s' (build index %d), %llu frames, %.2f s simulated, %.2f s game time\n",
        scene.name().c_str(), scene.buildIndex(),
        static_cast<unsigned long long>(engine.framesRun()), platform::Time::realtimeSinceStartup(),
        platform::Time::time());
}

}  // namespace

uint64_t Game::FixedFrames(const Options& options) {
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    return options.frames.value_or(uint64_t(seconds / kHeadlessFrameSeconds + 0.5));
}

int Game::Run(const Options& options) {
    platform::Application::SetHeadless(options.headless);
    OpenUserData(options);
    platform::Random::Seed(Seed(options));
    RegisterComponents();
    const LocalServices localServices;

    platform::EngineBackends backends;
    backends.presentation = MakePresentation(options);
    if (!backends.presentation) {
        Log::Error("no window could be opened");
        platform::PreferenceStore::Close();
        return kNoWindowStatus;
    }
    backends.physics = MakePhysicsBackend();
    backends.audio = MakeAudioBackend(options);

    bool ok = LoadFirstScene(options);
    {
        platform::Engine engine(std::move(backends));
        ok = AttachInputScript(options, engine) && ok;
        // Screenshots step the clock like headless runs, so the same picture comes out.
        if (options.headless || options.screenshot) {
            RunHeadless(options, engine);
        } else {
            RunPlayed(options, engine);
        }
        ok = SaveScreenshot(engine.presentation(), options) && ok;
        PrintSummary(engine);
    }
    SceneManager::Reset();
    platform::TemplateLibrary::Clear();
    platform::Resources::UnloadAll();
    platform::PreferenceStore::Close();
    return ok ? 0 : 1;
}

}  // namespace mudtruck
