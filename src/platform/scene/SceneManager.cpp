/*
 * Keeps one active scene and at most one pending load in a single static record. A load request
 * only notes what to load; EndOfFrame later hands it to Advance, which builds the objects into a
 * separate staging scene and calls SwitchTo once the references are resolved. Callers follow a
 * load through a shared AsyncOperation, which outlives the pending record. A build that fails
 * drops the staging scene and leaves the active one in place. LoadNow takes the same path but
 * advances at once.
 */
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/PreferenceStore.h"

namespace platform {
namespace {

// Members are destroyed in reverse order, so the builder goes before the staging scene whose
// construction it holds open. Keep builder declared after staging.
struct PendingLoad {
    std::filesystem::path file;
    int buildIndex = -1;
    bool async = false;
    std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    std::unique_ptr<Scene> staging;
    std::unique_ptr<SceneBuilder> builder;
};

struct Manager {
    std::vector<std::filesystem::path> buildList;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Empty");
    // Read by ActiveScene instead of `active`, which is already empty while the old scene is being
    // torn down.
    Scene* current = active.get();
    std::unique_ptr<PendingLoad> pending;
};

Manager& State() {
    static Manager manager;
    return manager;
}

// The latest request wins. An unfinished earlier load is marked failed and done, so code polling
// its operation stops waiting, and its builder and staging scene are dropped.
std::shared_ptr<AsyncOperation> Request(std::filesystem::path file, int buildIndex, bool async) {
    Manager& m = State();
    if (m.pending) {
        m.pending->builder.reset();
        m.pending->operation->failed = m.pending->operation->isDone = true;
    }
    m.pending = std::make_unique<PendingLoad>();
    m.pending->file = std::move(file);
    m.pending->buildIndex = buildIndex;
    m.pending->async = async;
    return m.pending->operation;
}

// Gives callers an operation that is already over, so they can poll the result of a bad index or
// name like any other and never get null.
std::shared_ptr<AsyncOperation> Failed() {
    auto operation = std::make_shared<AsyncOperation>();
    operation->failed = operation->isDone = true;
    return operation;
}

// `error` is a reference handed out by the builder, so it is logged before the builder is
// destroyed. The active scene is not touched.
void FailPending(const std::string& error) {
    Manager& m = State();
    Log::Error(error + "; the scene was not loaded");
    m.pending->operation->failed = m.pending->operation->isDone = true;
    m.pending->builder.reset();
    m.pending.reset();
}

// Expects a load whose builder has finished. The old objects are gone before any new one wakes, so
// the two scenes never run side by side.
void SwitchTo(PendingLoad& load) {
    Manager& m = State();
    PreferenceStore::Save();
    // The old scene stays current while its objects are torn down.
    std::unique_ptr<Scene> old = std::move(m.active);
    old.reset();
    m.active = std::move(load.staging);
    m.current = m.active.get();
    // Waking comes after `active` and `current` point at the new scene, so code that runs on
    // waking finds its own scene through ActiveScene.
    load.builder->Wake();
    load.builder.reset();
    load.operation->progress = 1.0f;
    load.operation->isDone = true;
}

// The pointer leads into the build list and holds only until LoadBuildList or Reset changes it;
// Request takes its own copy of the path.
const std::filesystem::path* FileAt(int buildIndex) {
    const auto& list = State().buildList;
    if (buildIndex < 0 || buildIndex >= int(list.size())) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return &list[size_t(buildIndex)];
}

// Builds part (or, for a plain load, all) of the pending scene; switches when it is complete.
void Advance() {
    Manager& m = State();
    PendingLoad& load = *m.pending;
    // The first call for a load creates and opens the builder; later calls carry on with the same
    // one.
    if (!load.builder) {
        const std::string name = load.file.stem().string();
        load.staging = std::make_unique<Scene>(name, load.buildIndex);
        load.builder = std::make_unique<SceneBuilder>(load.file, *load.staging);
        if (!load.builder->Open()) {
            return FailPending(load.builder->error());
        }
    }
    // A background load of 200 objects needs at least four frames (64, 64, 64, 8), while a plain
    // load asks for everything in one step.
    if (!load.builder->Step(load.async ? SceneManager::kObjectsPerFrame : SIZE_MAX)) {
        return FailPending(load.builder->error());
    }
    // Creation fills only the first nine tenths: a half-created scene shows 0.45. SwitchTo sets
    // 1.0 once the scene is awake.
    load.operation->progress = 0.9f * load.builder->progress();
    if (!load.builder->created()) {
        return;
    }
    // The last point at which a load can fail, and still ahead of any change to the active scene.
    if (!load.builder->Finish()) {
        return FailPending(load.builder->error());
    }
    // Takes the load out of the manager first. A scene requested while old objects are destroyed
    // or new ones wake then becomes a fresh pending load instead of replacing the one being
    // switched to.
    std::unique_ptr<PendingLoad> done = std::move(m.pending);
    SwitchTo(*done);
}

}  // namespace

// A file that is unreadable or has the wrong shape leaves the previous list as it was; a bad entry
// empties the list, so a partial one is never kept.
bool SceneManager::LoadBuildList(const std::filesystem::path& file) {
    Manager& m = State();
    std::string problem;
    const std::optional<nlohmann::json> doc =
        JsonText::ReadFile(file, DataFile::kAssetLimit, problem);
    if (!doc || !doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        Log::Error(file.string() + ": " + (problem.empty() ? "" : problem + "; ") +
                   "expected {\"scenes\": [file names]}; no scenes are listed");
        return false;
    }
    m.buildList.clear();
    for (const auto& entry : (*doc)["scenes"]) {
        // The type test must come first, because get_ref throws on a value that is not a string.
        if (!entry.is_string() ||
            !Resources::ReferenceProblem(entry.get_ref<const std::string&>()).empty()) {
            Log::Error(file.string() +
                       ": every scene entry must be a file name inside the scenes folder");
            m.buildList.clear();
            return false;
        }
        // Entries are relative to the list's own folder: "menu.json" in data/scenes/build.json
        // becomes data/scenes/menu.json.
        m.buildList.push_back(file.parent_path() / entry.get<std::string>());
    }
    return true;
}

int SceneManager::sceneCountInBuildSettings() {
    return int(State().buildList.size());
}

// Out of range gives an empty string without a log line, unlike FileAt.
std::string SceneManager::SceneNameAt(int buildIndex) {
    const auto& list = State().buildList;
    if (buildIndex < 0 || buildIndex >= int(list.size())) {
        return {};
    }
    return list[size_t(buildIndex)].stem().string();
}

std::filesystem::path SceneManager::ScenePathAt(int buildIndex) {
    const auto& list = State().buildList;
    if (buildIndex < 0 || buildIndex >= int(list.size())) {
        return {};
    }
    return list[size_t(buildIndex)];
}

// Matches the file name without folder or extension, so "menu" finds menu.json. With duplicates
// the lowest index wins; -1 means no match.
int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = State().buildList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].stem() == name) {
            return int(i);
        }
    }
    return -1;
}

Scene& SceneManager::ActiveScene() {
    return *State().current;
}

// Nothing is built until EndOfFrame. A bad index is logged and leaves an earlier pending load in
// place.
void SceneManager::LoadScene(int buildIndex) {
    if (const std::filesystem::path* file = FileAt(buildIndex)) {
        Request(*file, buildIndex, false);
    }
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '" + std::string(name) + "' in the build list");
        return;
    }
    LoadScene(index);
}

// Index -1 marks a scene loaded by path, not through the build list.
void SceneManager::LoadSceneFile(const std::filesystem::path& file) {
    Request(file, -1, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const std::filesystem::path* file = FileAt(buildIndex);
    return file != nullptr ? Request(*file, buildIndex, true) : Failed();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '" + std::string(name) + "' in the build list");
        return Failed();
    }
    return LoadSceneAsync(index);
}

void SceneManager::EndOfFrame() {
    if (State().pending) {
        Advance();
    }
}

// Displaces any pending load. The operation is held here because Advance destroys the pending
// record before the result is read.
bool SceneManager::LoadNow(const std::filesystem::path& file, int buildIndex) {
    auto operation = Request(file, buildIndex, false);
    Advance();
    return !operation->failed;
}

// `current` keeps pointing at the old scene during its teardown, as in SwitchTo; only then does
// the fresh empty scene take over.
void SceneManager::Reset() {
    Manager& m = State();
    m.pending.reset();
    std::unique_ptr<Scene> old = std::move(m.active);
    old.reset();
    m.active = std::make_unique<Scene>("Empty");
    m.current = m.active.get();
    m.buildList.clear();
}

}  // namespace platform
