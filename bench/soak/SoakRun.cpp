// The soak run behind tools/soak: the real game, headless, for hours of simulated time,
// moving between the menu and the stages (stage select, restart, next stage, back to the
// menu) under a seeded random input script. Samples resident memory and, whenever the menu
// shows, the live heap and the engine's live objects, which judge leaks; looks for non-finite
// values in every transform of the active scene; prints one report.
//   mudtruck_soak [SIMULATED_SECONDS] [SEED]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "menus/LocalServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "stage/GameEngine.h"

namespace {

using platform::SceneManager;

constexpr double kFrame = mudtruck::Game::kHeadlessFrameSeconds;
constexpr double kSampleEvery = 60.0;  // simulated seconds

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes the program holds from the allocator, small blocks and mapped ones. Unlike
// resident memory it leaves out the allocator's own free space, so it rises with a leak but
// not with fragmentation.
long LiveHeapKiB() {
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// One sample a simulated minute from the first scene change. The menu is the same scene on
// every visit, so its live heap and live objects compare across the whole run.
struct Sample {
    long residentKiB = 0;
    bool menu = false;
    long liveHeapKiB = 0;
    long liveObjects = 0;
};

// Random driving, steering and taps anywhere on the screen, one event every 0.1..1 s.
platform::InputScript RandomInput(double seconds, std::mt19937& random) {
    static const char* kKeys[] = {"up", "down",  "left", "right", "w", "a",     "s",
                                  "d",  "space", "f",    "r",     "c", "escape"};
    std::string events;
    const auto add = [&events](const std::string& event) {
        events += (events.empty() ? "" : ",") + event;
    };
    std::uniform_real_distribution<double> gap(0.1, 1.0), unit(0.0, 1.0);
    for (double t = 1.0; t < seconds; t += gap(random)) {
        const std::string frame = R"({"frame": )" + std::to_string(uint64_t(t / kFrame)) + ", ";
        switch (random() % 4) {
            case 0:
                add(frame + R"("key": ")" + kKeys[random() % std::size(kKeys)] +
                    R"(", "action": ")" + (random() % 2 ? "press" : "release") + "\"}");
                break;
            case 1:
                add(frame + R"("axis": ")" + (random() % 2 ? "Horizontal" : "Vertical") +
                    R"(", "value": )" + std::to_string(unit(random) * 2.0 - 1.0) + "}");
                break;
            default: {
                const std::string at = std::to_string(int(unit(random) * 1280)) + ", " +
                                       std::to_string(int(unit(random) * 720));
                const char* action = random() % 3 == 0 ? "release" : "press";
                add(frame + R"("pointer": [)" + at + R"(], "action": ")" + action + "\"}");
            }
        }
    }
    std::string error;
    auto script = platform::InputScript::Parse(R"({"events": [)" + events + "]}", error);
    if (!script) {
        std::fprintf(stderr, "soak: bad input script: %s\n", error.c_str());
        std::exit(2);
    }
    return std::move(*script);
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Counts transforms holding a non-finite value; names the first one found.
int CountNonFinite(const platform::Transform& transform, std::string& first) {
    int count = 0;
    if (!Finite(transform.localPosition()) || !Finite(transform.localRotation()) ||
        !Finite(transform.localScale()) || !Finite(transform.position())) {
        ++count;
        if (first.empty()) {
            first = transform.gameObject().name();
        }
    }
    for (const platform::Transform* child : transform.children()) {
        count += CountNonFinite(*child, first);
    }
    return count;
}

// Random taps would sooner or later end the run through the menu's quit button.
void HideQuitButton(const platform::Scene& scene) {
    if (platform::GameObject* quit = scene.Find("Quit")) {
        quit->SetActive(false);
    }
}

// The scene changes a player makes: stage select from the menu; in a stage restart, pass and
// go on to the next stage, or go back to the menu.
void ChangeScene(std::mt19937& random, int& changes) {
    platform::Scene& scene = SceneManager::ActiveScene();
    if (scene.name() == "menu") {
        platform::PreferenceStore::SetInt("Stage", int(random() % 5));
        platform::PreferenceStore::SetInt("LoadLevel", 3 + int(random() % 2));
        SceneManager::LoadScene("Loading");
        ++changes;
    } else if (auto* stage = scene.FindObjectOfType<mudtruck::GameEngine>()) {
        switch (random() % 4) {
            case 0:
                stage->Restart();
                break;
            case 1:
                stage->ReturnToMenu();
                break;
            default:
                stage->FinishStage();
                stage->LoadNextLevel();
        }
        ++changes;
    }
}

long Median(std::vector<long> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Memory is judged by the median of each simulated hour against the first hour's: single
// samples also catch the moment a scene switch holds two scenes. Prints one line of hourly
// medians of `value` over the samples `counted` takes ("-" for an hour without one); true
// when every hour stays within ±5 % of the first one that has samples, or none has any.
template <class Value, class Counted>
bool ReportHourly(const char* what, const std::vector<Sample>& samples, Value value,
                  Counted counted) {
    constexpr std::size_t kPerHour = std::size_t(3600.0 / kSampleEvery);
    std::vector<std::vector<long>> hours((samples.size() + kPerHour - 1) / kPerHour);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (counted(samples[i])) {
            hours[i / kPerHour].push_back(value(samples[i]));
        }
    }
    const auto first = std::find_if(hours.begin(), hours.end(),
                                    [](const std::vector<long>& hour) { return !hour.empty(); });
    std::printf("soak: %s, median of each hour after the first scene change:", what);
    if (first == hours.end()) {
        std::printf(" none, not judged\n");
        return true;
    }
    const long base = Median(*first);
    bool held = true;
    for (const std::vector<long>& hour : hours) {
        if (hour.empty()) {
            std::printf(" -");
            continue;
        }
        const long median = Median(hour);
        const double change = 100.0 * (double(median) / double(base) - 1.0);
        held = held && std::abs(change) <= 5.0;
        std::printf(" %ld (%+.1f%%)", median, change);
    }
    std::printf("\n");
    return held;
}

// A leak is judged by the menu's live heap and live objects: the menu is the same scene on
// every visit, and neither figure moves with the allocator's fragmentation, which makes
// resident memory creep by a few per cent over hours with nothing leaked. Resident memory is
// shown beside them.
bool ReportMemory(const std::vector<Sample>& samples) {
    if (samples.empty()) {
        std::printf("soak: no scene change, no memory figures\n");
        return false;
    }
    ReportHourly(
        "resident memory (KiB)", samples, [](const Sample& s) { return s.residentKiB; },
        [](const Sample&) { return true; });
    const auto [least, most] = std::minmax_element(
        samples.begin(), samples.end(),
        [](const Sample& a, const Sample& b) { return a.residentKiB < b.residentKiB; });
    std::printf("soak: single samples %ld..%ld KiB, last %ld KiB\n", least->residentKiB,
                most->residentKiB, samples.back().residentKiB);
    const auto inMenu = [](const Sample& sample) { return sample.menu; };
    const bool heap = ReportHourly(
        "live heap in the menu (KiB)", samples, [](const Sample& s) { return s.liveHeapKiB; },
        inMenu);
    const bool objects = ReportHourly(
        "live objects in the menu", samples, [](const Sample& s) { return s.liveObjects; }, inMenu);
    return heap && objects;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0 * 3600.0;
    const unsigned seed = argc > 2 ? unsigned(std::atoi(argv[2])) : 1;
    std::mt19937 random(seed);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mudtruck-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);

    platform::Application::SetHeadless(true);
    platform::Log::SetFile(data / platform::Log::kFileName);
    platform::PreferenceStore::Open(data / platform::PreferenceStore::kFileName);
    platform::Random::Seed(seed);
    mudtruck::RegisterComponents();
    const mudtruck::LocalServices localServices;
    mudtruck::Options options;
    options.headless = true;
    platform::EngineBackends backends;
    backends.presentation = mudtruck::MakePresentation(options);
    backends.physics = mudtruck::MakePhysicsBackend();
    backends.audio = mudtruck::MakeAudioBackend(options);
    SceneManager::LoadBuildList(platform::Resources::DataRoot() / "scenes" / "build.json");
    SceneManager::LoadNow(SceneManager::ScenePathAt(0), 0);

    int changes = 0, nanTransforms = 0, nanSamples = 0;
    const platform::Scene* shown = nullptr;
    std::vector<Sample> memory;
    int samples = 0;
    std::string firstNaN;
    {
        platform::Engine engine(std::move(backends));
        engine.SetInputScript(RandomInput(seconds, random));
        const uint64_t frames = uint64_t(seconds / kFrame);
        const uint64_t sampleEvery = uint64_t(kSampleEvery / kFrame);
        std::uniform_int_distribution<uint64_t> changeGap(uint64_t(30 / kFrame),
                                                          uint64_t(150 / kFrame));
        uint64_t nextChange = changeGap(random);
        std::printf("%10s %8s %12s %12s %8s %8s  %s\n", "sim_s", "changes", "rss_kib", "heap_kib",
                    "objects", "nan", "scene");
        for (uint64_t frame = 1; frame <= frames && engine.running(); ++frame) {
            engine.Frame(kFrame);
            if (&SceneManager::ActiveScene() != shown) {
                shown = &SceneManager::ActiveScene();
                HideQuitButton(*shown);
            }
            if (frame == nextChange) {
                ChangeScene(random, changes);
                nextChange += changeGap(random);
            }
            if (frame % sampleEvery != 0) {
                continue;
            }
            int nan = 0;
            for (platform::GameObject* root : SceneManager::ActiveScene().RootObjects()) {
                nan += CountNonFinite(root->transform(), firstNaN);
            }
            nanTransforms += nan;
            nanSamples += nan > 0 ? 1 : 0;
            ++samples;
            const Sample sample{ResidentKiB(), SceneManager::ActiveScene().name() == "menu",
                                LiveHeapKiB(), long(platform::Object::liveCount())};
            if (changes > 0) {
                memory.push_back(sample);
            }
            if (frame % (sampleEvery * 10) == 0) {
                std::printf("%10.0f %8d %12ld %12ld %8ld %8d  %s\n", double(frame) * kFrame,
                            changes, sample.residentKiB, sample.liveHeapKiB, sample.liveObjects,
                            nan, SceneManager::ActiveScene().name().c_str());
                std::fflush(stdout);
            }
        }
        if (!engine.running()) {
            std::printf("soak: the game quit after %llu frames\n",
                        static_cast<unsigned long long>(engine.framesRun()));
            return 1;
        }
    }
    std::printf(
        "soak: %.0f simulated s, %d scene changes, 0 crashes, %d samples, %d with "
        "non-finite transforms (%d transforms)%s%s\n",
        seconds, changes, samples, nanSamples, nanTransforms,
        firstNaN.empty() ? "" : "; first: ", firstNaN.c_str());
    const bool memoryHeld = ReportMemory(memory);
    SceneManager::Reset();
    platform::PreferenceStore::Close();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return nanTransforms == 0 && memoryHeld ? 0 : 1;
}
