// Readers that take a file: scene and template files, settings assets, the build list and
// the service settings. Each input is written to the work folder and read from there.
#include <fstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "menus/ServiceSettings.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/Asset.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "targets/FuzzFiles.h"

namespace fuzz {

namespace {

struct Tuning {
    float grip = 1.0f;
    int gears = 4;
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    void Visit(platform::FieldVisitor& v) { FIELDS(v, grip, gears, turn); }
};

class FuzzSettings : public platform::Asset {
public:
    float gravity = 9.81f;
    int samples = 3;
    bool wet = false;
    std::string name;
    glm::vec2 range{0.0f};
    glm::vec4 colour{1.0f};
    std::vector<Tuning> layers;
    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, gravity, samples, wet, name, range, colour, layers);
    }
};

// One field of every kind a scene file can set.
class FuzzRig : public platform::Component {
    MUD_COMPONENT(FuzzRig)
public:
    float speed = 0.0f;
    int count = 0;
    std::string label;
    bool loud = false;
    glm::vec3 offset{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> steps;
    std::vector<Tuning> stages;
    Tuning tuning;
    platform::Ref<platform::Transform> target;
    platform::Ref<platform::GameObject> marker;
    platform::AssetRef<FuzzSettings> settings;
    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, speed, count, label, loud, offset, turn, steps, stages, tuning, target, marker,
               settings);
    }
};

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A small data folder of its own: a template and a settings asset that inputs can refer to.
const std::filesystem::path& DataRoot() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path data = WorkFolder() / "data";
        Write(data / "templates" / "Marker.json",
              R"({"objects": [{"name": "Marker", "tag": "Tree", "components": [{"type":
                  "FuzzRig", "fields": {"speed": 2}}], "children": [{"name": "Arrow"}]}]})");
        Write(data / "resources" / "Tuning" / "Heavy.json", R"({"gravity": 20, "samples": 5})");
        platform::ComponentRegistry::Register<FuzzRig>();
        platform::Resources::SetDataRoot(data);
        return data;
    }();
    return root;
}

}  // namespace

int SceneFile(const std::uint8_t* data, std::size_t size) {
    DataRoot();
    const auto file = WriteInput("scene.json", data, size);
    {
        platform::Scene scene("Fuzz");
        platform::SceneBuilder builder(file, scene);
        if (builder.BuildAll()) {
            builder.Wake();
        } else if (builder.error().empty()) {
            std::abort();  // A refusal always says why.
        }
    }
    // Templates and assets are cached; forget them so every input starts alike.
    platform::TemplateLibrary::Clear();
    platform::Resources::UnloadAll();
    return 0;
}

int SettingsAsset(const std::uint8_t* data, std::size_t size) {
    const auto root = DataRoot();
    WriteInput("data/resources/Fuzzed.json", data, size);
    const auto asset = platform::Resources::Load<FuzzSettings>("Fuzzed");
    if (asset == nullptr) {
        std::abort();
    }
    platform::Resources::UnloadAll();
    return 0;
}

int BuildList(const std::uint8_t* data, std::size_t size) {
    const auto file = WriteInput("build.json", data, size);
    if (platform::SceneManager::LoadBuildList(file)) {
        for (int i = 0; i < platform::SceneManager::sceneCountInBuildSettings(); ++i) {
            const auto path = platform::SceneManager::ScenePathAt(i);
            if (path.lexically_relative(WorkFolder()).native().starts_with("..")) {
                std::abort();  // Every listed scene stays beside the list.
            }
        }
    }
    return 0;
}

int ServiceSettings(const std::uint8_t* data, std::size_t size) {
    const auto file = WriteInput("services.json", data, size);
    mudtruck::ServiceSettings::Load(file);
    return 0;
}

}  // namespace fuzz
