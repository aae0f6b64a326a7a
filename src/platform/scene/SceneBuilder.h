#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Scene;

// Builds the objects of a scene or template file into a scene, a few objects at a time so
// a loading bar can show real progress. Any mistake in the file (bad JSON, unknown component
// or field, wrong type, dangling reference) stops the build with one error naming the file,
// the object path and the field; the caller then drops the half-built scene.
//
// The target scene's construction stays open until Wake, so nothing wakes early.
class SceneBuilder {
public:
    SceneBuilder(std::filesystem::path file, Scene& into);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Reads and checks the file. False on error.
    bool Open();
    // Creates up to `maxObjects` more objects. False on error.
    bool Step(size_t maxObjects);
    bool created() const;
    // Resolves references; the roots are then ready to wake. False on error.
    bool Finish();
    // Closes the construction and wakes the finished objects. Without it, the builder's
    // destructor closes the construction (dropping the objects if the build failed).
    void Wake();
    float progress() const;
    const std::string& error() const;
    const std::vector<GameObject*>& roots() const;
    std::string sceneName() const;

    // Opens, builds and finishes in one go.
    bool BuildAll();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
