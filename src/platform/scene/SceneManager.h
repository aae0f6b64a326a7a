#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

// Progress of a background scene load.
struct AsyncOperation {
    float progress = 0.0f;  // 0..1
    bool isDone = false;
    bool failed = false;
};

// The build list (index → scene file) and the active scene. Loads happen at the end of the
// frame that asked for them; a background load builds a few objects per frame first.
// A change destroys the old scene's objects and saves the preference store.
class SceneManager {
public:
    // Objects created per frame by a background load.
    static constexpr size_t kObjectsPerFrame = 64;

    // Reads data/scenes/build.json: {"scenes": ["start.json", "menu.json", ...]}.
    static bool LoadBuildList(const std::filesystem::path& file);
    static int sceneCountInBuildSettings();
    static std::string SceneNameAt(int buildIndex);
    // Empty when the index is not in the list.
    static std::filesystem::path ScenePathAt(int buildIndex);
    static int BuildIndexOf(std::string_view name);

    // The active scene; never null once the engine runs (an empty scene before any load).
    static Scene& ActiveScene();

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static void LoadSceneFile(const std::filesystem::path& file);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // Engine side: runs background work and the requested switch; called once per frame.
    static void EndOfFrame();
    // Builds and switches at once (start-up, tests).
    static bool LoadNow(const std::filesystem::path& file, int buildIndex);
    static void Reset();
};

}  // namespace platform
