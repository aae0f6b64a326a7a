/*
 * Checks how JSON scene files become objects, and how those objects are copied. Build writes the
 * text to a temporary file, lets a SceneBuilder create everything and wakes the scene only if that
 * worked. Rig, a component registered just for these tests, has fields for values, nested groups,
 * references and assets, so one good file can exercise them together. A table of faulty files then
 * checks the error texts and that the scene stays empty. The last tests cover templates with
 * changed fields and ObjectCopier's copies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/Asset.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

using platform::GameObject;
using platform::Scene;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A nested group of fields. Loading changes just the members the file names, so {"grip": 0.5}
// leaves gears at 4.
struct Tuning {
    float grip = 1.0f;
    int gears = 4;
    void Visit(platform::FieldVisitor& v) { FIELDS(v, grip, gears); }
};

// Loaded from a file under resources and reached through an AssetRef, so several components can
// point at the same one.
class Settings : public platform::Asset {
public:
    float gravity = 9.81f;
    void Visit(platform::FieldVisitor& v) override { FIELDS(v, gravity); }
};

// A component with one field of every kind scene files can set.
class Rig : public platform::Component {
    MUD_COMPONENT(Rig)
public:
    float speed = 0.0f;
    std::string label;
    bool loud = false;
    glm::vec3 offset{0.0f};
    std::vector<float> steps;
    Tuning tuning;
    // Set from an object's path in the scene, such as "Truck/Wheel"; the reference ends up at that
    // object's Transform.
    platform::Ref<platform::Transform> target;
    // Takes either a scene path or {"template": "Marker"}, which names a template file and not an
    // object of the scene.
    platform::Ref<GameObject> marker;
    // Set from a path below resources without the extension: "Tuning/Heavy" is
    // resources/Tuning/Heavy.json.
    platform::AssetRef<Settings> settings;
    void Visit(platform::FieldVisitor& v) override {
        // The names listed here are the keys a scene file may use. A member left out would be
        // refused as an unknown field, and one renamed here needs its files changed as well.
        FIELDS(v, speed, label, loud, offset, steps, tuning, target, marker, settings);
    }
};

class SceneFileTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        // Registration makes the type name "Rig" known, so it has to come before a file that uses
        // it is built.
        platform::ComponentRegistry::Register<Rig>();
        // Templates and assets are looked up below this root, so the tests see just the files
        // written here.
        platform::Resources::SetDataRoot(dir.Path());
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "resources" / "Tuning");
        dir.WriteFile("templates/Marker.json",
                      R"({"objects": [{"name": "Marker", "tag": "Tree",
                          "children": [{"name": "Arrow"}]}]})");
        dir.WriteFile("resources/Tuning/Heavy.json", R"({"gravity": 20})");
        dir.WriteFile("templates/Rigged.json",
                      R"({"objects": [{"name": "Rigged", "components": [{"type": "Rig",
                          "fields": {"speed": 3, "label": "kept"}}],
                          "children": [{"name": "Hub"}]}]})");
    }
    void TearDown() override {
        // The data root outlives the fixture, while its temporary folder does not, so the usual
        // root is put back for later tests.
        platform::Resources::SetDataRoot(MUDTRUCK_DATA_DIR);
        EngineTestBase::TearDown();
    }
    // Builds `text` into `scene`; returns the builder's error ("" on success).
    std::string Build(const std::string& text, Scene& scene) {
        // The same file name is used each time, which is why the error texts can be checked for
        // "stage.json".
        const auto file = dir.WriteFile("stage.json", text);
        platform::SceneBuilder builder(file, scene);
        if (!builder.BuildAll()) {
            return builder.error();
        }
        // Waking comes after the whole file has been built, so no component starts in a scene that
        // failed halfway.
        builder.Wake();
        return {};
    }

    TempDirectory dir;
};

// Truck's target names Wheel, a child listed after the components, so references can be resolved
// only once the objects exist. The tuning group leaves out gears on purpose, to show that defaults
// survive.
constexpr const char* kGoodScene = R"({"objects": [
  {"name": "Truck", "tag": "Player", "layer": 8,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
   "components": [{"type": "Rig", "fields": {
      "speed": 12.5, "label": "go", "loud": true, "offset": [0, 1, 0], "steps": [1, 2, 3],
      "tuning": {"grip": 0.5}, "target": "Truck/Wheel", "marker": {"template": "Marker"},
      "settings": "Tuning/Heavy"}}],
   "children": [{"name": "Wheel", "transform": {"position": [0, -1, 2]}}]},
  {"name": "Pole", "active": false},
  {"template": "Marker", "name": "Sign", "transform": {"position": [5, 0, 0]}}
]})";

TEST_F(SceneFileTest, AGoodFileSetsEveryKindOfField) {
    Scene scene("stage");
    ASSERT_EQ(Build(kGoodScene, scene), "");
    GameObject* truck = scene.Find("Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->tag(), "Player");
    EXPECT_EQ(truck->layer(), 8);
    EXPECT_NEAR(truck->transform().eulerAngles().y, 90.0f, 1e-3f);
    const Rig& rig = *truck->GetComponent<Rig>();
    EXPECT_EQ(rig.speed, 12.5f);
    EXPECT_EQ(rig.label, "go");
    EXPECT_TRUE(rig.loud);
    EXPECT_EQ(rig.offset, glm::vec3(0, 1, 0));
    EXPECT_THAT(rig.steps, ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rig.tuning.grip, 0.5f);
    EXPECT_EQ(rig.tuning.gears, 4);
    EXPECT_EQ(rig.target.get(), &scene.Find("Truck/Wheel")->transform());
    ASSERT_TRUE(rig.marker);
    // The template's object keeps its plain name here, unlike the results of Instantiate, which
    // gain "(Clone)".
    EXPECT_EQ(rig.marker->name(), "Marker");
    EXPECT_EQ(rig.settings->gravity, 20.0f);
    // Truck's turn of 90 degrees about y carries the wheel's local z of 2 over to x, so the world
    // z stays at Truck's 3 and does not become 5.
    EXPECT_NEAR(scene.Find("Truck/Wheel")->transform().position().z, 3.0f, 1e-4f);

    EXPECT_EQ(scene.Find("Pole"), nullptr);  // inactive objects are not found
    GameObject* sign = scene.Find("Sign");
    ASSERT_NE(sign, nullptr);
    // The name and position come from the scene file, while the tag and the child Arrow come from
    // the template.
    EXPECT_EQ(sign->tag(), "Tree");
    EXPECT_NE(scene.Find("Sign/Arrow"), nullptr);
}

struct Mistake;
// GoogleTest finds this by argument-dependent lookup, so it must be in Mistake's namespace. It is
// declared ahead of the tests so that parameters print as their description and not as raw bytes.
void PrintTo(const Mistake& mistake, std::ostream* out);

// One faulty file. The description also becomes the test's name, so it must be unique and hold
// just letters, digits and spaces; the error has to contain every one of the mentions.
struct Mistake {
    const char* what;
    const char* text;
    std::vector<const char*> mentions;
};

void PrintTo(const Mistake& mistake, std::ostream* out) {
    *out << mistake.what;
}

class SceneFileMistakeTest : public SceneFileTest, public ::testing::WithParamInterface<Mistake> {};

TEST_P(SceneFileMistakeTest, IsOneClearErrorAndNothingLoads) {
    const Mistake& mistake = GetParam();
    Scene scene("stage");
    const std::string error = Build(mistake.text, scene);
    EXPECT_THAT(error, HasSubstr("stage.json"));
    for (const char* fragment : mistake.mentions) {
        EXPECT_THAT(error, HasSubstr(fragment)) << mistake.what;
    }
    // Holds even where the fault sits deep in the tree, as with A/B: objects already made before
    // the error must not remain.
    EXPECT_TRUE(scene.RootObjects().empty()) << mistake.what;
}

// The mentions pin down how errors point at a place: nested objects as A/B, nested fields as
// tuning.grpi, and list entries by index from zero, so the second step is steps[1].
INSTANTIATE_TEST_SUITE_P(
    EachKind, SceneFileMistakeTest,
    ::testing::Values(
        Mistake{"bad JSON", R"({"objects": [{"name": "A"})", {"JSON"}},
        Mistake{"no object list", R"({"things": []})", {"objects"}},
        Mistake{"unknown component",
                R"({"objects": [{"name": "A", "children": [{"name": "B",
                    "components": [{"type": "Rocket"}]}]}]})",
                {"A/B", "Rocket", "unknown component"}},
        Mistake{"unknown field",
                R"({"objects": [{"name": "A", "components": [{"type": "Rig",
                    "fields": {"sped": 1}}]}]})",
                {"'A'", "sped", "unknown field"}},
        Mistake{"unknown nested field",
                R"({"objects": [{"name": "A", "components": [{"type": "Rig",
                    "fields": {"tuning": {"grpi": 1}}}]}]})",
                {"tuning.grpi", "unknown field"}},
        Mistake{"wrong type",
                R"({"objects": [{"name": "A", "components": [{"type": "Rig",
                    "fields": {"speed": "fast"}}]}]})",
                {"'A'", "speed", "expected a number"}},
        Mistake{"wrong type in a list",
                R"({"objects": [{"name": "A", "components": [{"type": "Rig",
                    "fields": {"steps": [1, "two"]}}]}]})",
                {"steps[1]", "expected a number"}},
        Mistake{"dangling reference",
                R"({"objects": [{"name": "A", "components": [{"type": "Rig",
                    "fields": {"target": "A/Nothing"}}]}]})",
                {"target", "A/Nothing"}},
        Mistake{
            "unknown template", R"({"objects": [{"template": "Ghost", "name": "G"}]})", {"Ghost"}},
        Mistake{"missing asset",
                R"({"objects": [{"name": "A", "components": [{"type": "Rig",
                    "fields": {"settings": "Tuning/Light"}}]}]})",
                {"settings", "Tuning/Light"}},
        Mistake{"object without a name", R"({"objects": [{"tag": "Tree"}]})", {"name"}},
        Mistake{"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})", {"'A'", "layer"}}),
    [](const ::testing::TestParamInfo<Mistake>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so "bad JSON"
        // becomes "bad_JSON".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SceneFileTest, ATemplateCopyMayChangeFieldsOfItsRootComponents) {
    Scene scene("stage");
    ASSERT_EQ(Build(R"({"objects": [{"name": "Pole"},
        {"template": "Rigged", "name": "Canvas", "components": [{"type": "Rig",
         "fields": {"speed": 7, "target": "Canvas/Hub", "marker": "Pole"}}]}]})",
                    scene),
              "");
    // Speed 7 replaces the template's 3, while label, not mentioned in the scene file, keeps the
    // template's "kept". Paths use the copy's new name, hence Canvas/Hub and not Rigged/Hub.
    const Rig& rig = *scene.Find("Canvas")->GetComponent<Rig>();
    EXPECT_EQ(rig.speed, 7.0f);
    EXPECT_EQ(rig.label, "kept");
    EXPECT_EQ(rig.target.get(), &scene.Find("Canvas/Hub")->transform());
    EXPECT_EQ(rig.marker.get(), scene.Find("Pole"));

    Scene other("stage");
    // On a template copy the component list changes components the template already has and adds
    // none. Marker has no Rig, so this fails.
    EXPECT_THAT(Build(R"({"objects": [{"template": "Marker", "name": "M",
                          "components": [{"type": "Rig", "fields": {"speed": 1}}]}]})",
                      other),
                HasSubstr("no such component"));
}

// An object of a scene copied twice: names, field values and inner references follow.
TEST_F(SceneFileTest, CopiesAreNamedCloneAndPointInsideThemselves) {
    Scene& scene = platform::SceneManager::ActiveScene();
    ASSERT_EQ(Build(kGoodScene, scene), "");
    GameObject& truck = *scene.Find("Truck");
    GameObject& pole = scene.CreateObject("Pole2");
    // Pole2 lies outside the truck's own tree, which makes this the outside reference that copying
    // must leave alone, in contrast to target.
    truck.GetComponent<Rig>()->marker = &pole;

    GameObject& copy = platform::ObjectCopier::Instantiate(
        truck, scene, {.position = glm::vec3(10, 0, 0), .rotation = {}, .parent = nullptr});
    EXPECT_EQ(copy.name(), "Truck(Clone)");
    EXPECT_EQ(copy.transform().position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(copy.tag(), "Player");
    const Rig& rig = *copy.GetComponent<Rig>();
    EXPECT_EQ(rig.speed, 12.5f);
    EXPECT_EQ(rig.label, "go");
    ASSERT_EQ(copy.transform().childCount(), 1u);
    // The copy's own wheel, not the original's; outside references stay as they were.
    EXPECT_EQ(rig.target.get(), &copy.transform().GetChild(0));
    EXPECT_EQ(copy.transform().GetChild(0).gameObject().name(), "Wheel");
    EXPECT_EQ(rig.marker.get(), &pole);
    // Both Rigs share one Settings object: copying duplicates the reference, not the asset, so a
    // change to it would show in both.
    EXPECT_EQ(rig.settings.get(), truck.GetComponent<Rig>()->settings.get());

    // The suffix is added to the name of whatever is copied, so a copy of a copy carries it twice.
    GameObject& second = platform::ObjectCopier::Instantiate(copy, scene);
    EXPECT_EQ(second.name(), "Truck(Clone)(Clone)");
}

}  // namespace
