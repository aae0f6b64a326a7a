#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/Backends.h"
#include "menus/LocalServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/physics/Rigidbody.h"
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

// An installed game keeps its data beside its binary (bin/../share/mudtruck/data), so it runs
// from any directory; a game run from its build tree reads the source tree's data.
void FindGameData() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return;
    }
    const std::filesystem::path installed =
        binary.parent_path().parent_path() / "share" / "mudtruck" / "data";
    if (std::filesystem::is_directory(installed / "scenes", error)) {
        platform::Resources::SetDataRoot(installed);
    }
}

void OpenUserData(const Options& options) {
    const auto directory = platform::DataDirectory::Resolve(options.dataDir);
    Log::SetFile(directory / platform::Log::kFileName);
    platform::PreferenceStore::Open(directory / platform::PreferenceStore::kFileName);
}

uint64_t Seed(const Options& options, const std::optional<platform::InputScript>& script) {
    if (options.seed) {
        return *options.seed;
    }
    // A recording replays with the seed it was made with.
    if (script && script->seed()) {
        return *script->seed();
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

// The --input script, read before anything else, since a recording carries the seed.
std::optional<platform::InputScript> LoadInput(const Options& options, bool& ok) {
    if (!options.inputFile) {
        return std::nullopt;
    }
    auto script = platform::InputScript::Load(*options.inputFile);
    ok = script.has_value();
    return script;
}

// The length of frame `frame`: a recording's own, as long as it lasts.
std::optional<double> RecordedFrame(const std::vector<double>& recorded, uint64_t frame) {
    return frame < recorded.size() ? std::optional<double>(recorded[frame]) : std::nullopt;
}

// Frames of a fixed length, or a recording's frames; a recording ends the run where it ends
// unless --frames or --seconds ask for another length.
void RunHeadless(const Options& options, const std::vector<double>& recorded,
                 platform::Engine& engine) {
    uint64_t frames = Game::FixedFrames(options);
    if (!recorded.empty() && !options.frames && !options.seconds) {
        frames = recorded.size();
    }
    while (engine.running() && engine.framesRun() < frames) {
        engine.Frame(
            RecordedFrame(recorded, engine.framesRun()).value_or(Game::kHeadlessFrameSeconds));
    }
}

// Frames as long as the real clock says, or as a recording says while it lasts.
void RunPlayed(const Options& options, const std::vector<double>& recorded,
               platform::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto more = [&] {
        if (options.frames) {
            return engine.framesRun() < *options.frames;
        }
        return recorded.empty() || engine.framesRun() < recorded.size();
    };
    while (engine.running() && more()) {
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        engine.Frame(RecordedFrame(recorded, engine.framesRun()).value_or(real));
        last = now;
    }
}

void SaveRecording(const Options& options, const platform::InputRecorder* recorder, bool& ok) {
    if (recorder != nullptr && options.recordFile) {
        ok = recorder->Save(*options.recordFile) && ok;
    }
}

// Where the run left the truck of a stage scene, so that two runs can be compared.
void PrintTruck(const platform::Scene& scene) {
    const platform::GameObject* truck = scene.FindWithTag("Player");
    if (truck == nullptr) {
        return;
    }
    const glm::vec3 at = truck->transform().position();
    const auto* body = truck->GetComponent<platform::Rigidbody>();
    const float speed = body != nullptr ? glm::length(body->velocity()) * 3.6f : 0.0f;
    std::printf("mudtruck: truck at (%.3f, %.3f, %.3f) m, %.2f km/h\n", at.x, at.y, at.z, speed);
}

void PrintSummary(const platform::Engine& engine) {
    const platform::Scene& scene = SceneManager::ActiveScene();
    std::printf(
        "mudtruck: scene '%s' (build index %d), %llu frames, %.2f s simulated, %.2f s game time\n",
        scene.name().c_str(), scene.buildIndex(),
        static_cast<unsigned long long>(engine.framesRun()), platform::Time::realtimeSinceStartup(),
        platform::Time::time());
    PrintTruck(scene);
}

}  // namespace

uint64_t Game::FixedFrames(const Options& options) {
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    return options.frames.value_or(uint64_t(seconds / kHeadlessFrameSeconds + 0.5));
}

int Game::Run(const Options& options) {
    platform::Application::SetHeadless(options.headless);
    platform::Application::SetDeveloperKeys(options.developer);
    FindGameData();
    OpenUserData(options);
    bool inputOk = true;
    std::optional<platform::InputScript> script = LoadInput(options, inputOk);
    const uint64_t seed = Seed(options, script);
    platform::Random::Seed(seed);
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

    bool ok = LoadFirstScene(options) && inputOk;
    {
        platform::Engine engine(std::move(backends));
        std::vector<double> recorded;
        if (script) {
            recorded = script->frameSeconds();
            engine.SetInputScript(std::move(*script));
        }
        std::optional<platform::InputRecorder> recorder;
        if (options.recordFile) {
            engine.SetInputRecorder(&recorder.emplace(seed));
        }
        // Screenshots step the clock like headless runs, so the same picture comes out.
        if (options.headless || options.screenshot) {
            RunHeadless(options, recorded, engine);
        } else {
            RunPlayed(options, recorded, engine);
        }
        engine.SetInputRecorder(nullptr);
        SaveRecording(options, recorder ? &*recorder : nullptr, ok);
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
