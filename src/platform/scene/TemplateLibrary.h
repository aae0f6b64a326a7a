#pragma once

#include <string>
#include <string_view>

namespace platform {

class GameObject;
class Scene;

// Template objects from data/templates/<name>.json, loaded once into a dormant scene
// that is never updated; game code copies them with Instantiate.
class TemplateLibrary {
public:
    // nullptr (with `error` set) when the template cannot be loaded.
    static GameObject* Get(std::string_view name, std::string& error);
    static Scene& Store();
    static void Clear();
};

}  // namespace platform
