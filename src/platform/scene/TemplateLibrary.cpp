/*
 * Builds a template file into a shared store scene on first request and answers later requests
 * from a map of names to object ids. Get checks the name, builds the file, insists on a single
 * root, then wakes and records it. A failed build is not recorded, so the next request tries
 * again.
 */
#include "platform/scene/TemplateLibrary.h"

#include <map>
#include <memory>
#include <set>

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"

namespace platform {
namespace {

struct Library {
    std::unique_ptr<Scene> store = std::make_unique<Scene>("Templates", -1, true);
    std::map<std::string, ObjectId, std::less<>> loaded;
    // Names being built right now. A Get for one of them, made during its own build, ends in an
    // error instead of endless recursion.
    std::set<std::string, std::less<>> loading;
};

Library& State() {
    static Library library;
    return library;
}

}  // namespace

Scene& TemplateLibrary::Store() {
    return *State().store;
}

GameObject* TemplateLibrary::Get(std::string_view name, std::string& error) {
    Library& library = State();
    if (auto found = library.loaded.find(name); found != library.loaded.end()) {
        return static_cast<GameObject*>(Object::Find(found->second));
    }
    if (std::string problem = Resources::ReferenceProblem(name); !problem.empty()) {
        error = "template '" + std::string(name) + "': " + problem;
        return nullptr;
    }
    if (library.loading.contains(name)) {
        error = "template '" + std::string(name) + "' refers to itself";
        return nullptr;
    }
    library.loading.emplace(name);
    SceneBuilder builder(Resources::DataRoot() / "templates" / (std::string(name) + ".json"),
                         *library.store);
    const bool built = builder.BuildAll();
    // Cleared before the result is checked, or a failed build would make later requests report a
    // self-reference.
    library.loading.erase(library.loading.find(name));
    if (!built) {
        error = builder.error();
        return nullptr;
    }
    if (builder.roots().size() != 1) {
        error = "template '" + std::string(name) + "' must hold exactly one root object";
        return nullptr;
    }
    builder.Wake();
    GameObject* root = builder.roots().front();
    library.loaded.emplace(std::string(name), root->id());
    return root;
}

// Forgets the ids before replacing the store that holds their objects. Pointers returned by Get
// earlier must not be used afterwards.
void TemplateLibrary::Clear() {
    Library& library = State();
    library.loaded.clear();
    library.store = std::make_unique<Scene>("Templates", -1, true);
}

}  // namespace platform
