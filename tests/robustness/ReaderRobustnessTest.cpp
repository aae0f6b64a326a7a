/*
 * Gives damaged files, out-of-range values and forbidden references to the readers of JSON data
 * and checks that they refuse them with a logged error instead of crashing. The first test crosses
 * a table of readers with a table of broken files: it makes the file, runs the reader under a log
 * capture, checks the log and then clears files and caches for the next pair. The other tests use
 * well-formed JSON with bad contents, in scenes and in input scripts. Scene checks depend on the
 * "home" scene that the fixture loads first, because a refused load must leave it active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menus/ServiceSettings.h"
#include "platform/core/Component.h"
#include "platform/core/LogCapture.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Asset.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;

class Tuning : public platform::Asset {
public:
    // The settings asset reader compares with this default to see that it fell back, so the two
    // 0.5 values must change together.
    float grip = 0.5f;
    void Visit(platform::FieldVisitor& v) override { FIELDS(v, grip); }
};

// Has one field for each kind of value that the refusal cases break: float, int, vector,
// quaternion and asset reference.
class Probe : public platform::Component {
    MUD_COMPONENT(Probe)
public:
    float speed = 0.0f;
    int count = 0;
    glm::vec3 offset{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    platform::AssetRef<Tuning> tuning;
    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, speed, count, offset, turn, tuning);
    }
};

// One reader of outside data: reads the file at `where` (readers that take a name read it
// from the data folder) and says whether it went on with its defaults.
struct Reader {
    const char* name;
    fs::path where;
    // Returns true when the reader fell back, so a refused load counts as success here.
    std::function<bool(const fs::path& file)> readAndFallBack;
    bool quietWhenMissing = false;  // A first run has no preferences file yet.
};

// Broken inputs every reader meets: how the file is made and what its log line says.
struct Broken {
    const char* label;
    std::function<void(const fs::path& file)> make;
    const char* says;
};

// The temporary stream closes at the end of the statement, so the whole text is in the file before
// a reader opens it. Binary mode keeps the bytes as given.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The makers expect nothing at the path: mkfifo and create_symlink fail if something is there, so
// the test has to clean up after each row. Some rows would hang a reader that simply opened the
// file and read to the end: a pipe without a writer blocks on opening, and /dev/zero never ends.
// In the UTF-8 row, c3 opens a two-byte sequence but 28 cannot continue it.
std::vector<Broken> BrokenFiles() {
    return {
        {"missing", [](const fs::path&) {}, "does not exist"},
        {"empty", [](const fs::path& f) { Write(f, ""); }, "JSON"},
        {"truncated", [](const fs::path& f) { Write(f, R"({"objects": [{"name": )"); }, "JSON"},
        {"not JSON",
         [](const fs::path& f) {
             // The literal is split because a hex escape takes in every hex digit that follows,
             // and the E of "ELF" is one.
             Write(f,
                   "\x7f"
                   "ELF\x02\x01");
         },
         "JSON"},
        {"ill-formed UTF-8", [](const fs::path& f) { Write(f, "{\"a\": \"\xc3\x28\"}"); }, "UTF-8"},
        {"number beyond a double", [](const fs::path& f) { Write(f, R"({"a": 1e400})"); },
         "number overflow"},
        {"nested too deep",
         [](const fs::path& f) { Write(f, "{\"a\": " + std::string(100000, '[')); },
         "nested deeper"},
        {"over the size limit",
         [](const fs::path& f) { Write(f, "{\"a\": \"" + std::string(9 << 20, 'x') + "\"}"); },
         "larger than the limit"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "folder"},
        {"a pipe", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }, "pipe"},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "device"},
    };
}

// Uses two folders: `data` becomes the data root, for readers that look files up by name, and
// `files` lies outside it, for readers that take a path.
class ReaderRobustnessTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        platform::ComponentRegistry::Register<Probe>();
        platform::Resources::SetDataRoot(data.Path());
        fs::create_directories(data / "scenes");
        fs::create_directories(data / "templates");
        fs::create_directories(data / "resources");
        // Loaded last, once the component type and the data root are in place.
        ASSERT_TRUE(platform::SceneManager::LoadNow(
            data.WriteFile("scenes/home.json", R"({"objects": []})"), -1));
    }
    void TearDown() override {
        platform::PreferenceStore::Close();
        // The data root is a static setting that outlives the fixture, while the temporary folder
        // does not, so later tests need the real one back.
        platform::Resources::SetDataRoot(MUDTRUCK_DATA_DIR);
        EngineTestBase::TearDown();
    }
    // A scene file that refers to the template or settings asset under test.
    fs::path SceneUsing(const std::string& reference) {
        // The argument is pasted in as the whole value of "fields", so it must be a complete JSON
        // object such as {"tuning": "Soft"}.
        return data.WriteFile("scenes/user.json",
                              R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                                  "fields": )" +
                                  reference + "}]}]}");
    }
    // Goes by name alone, which is enough because the scenes tried here are called stage, user or
    // copy.
    bool SceneStays() { return platform::SceneManager::ActiveScene().name() == "home"; }

    std::vector<Reader> Readers() {
        const fs::path outside = files.Path();
        return {
            {"preferences", outside / "preferences.json",
             [](const fs::path& file) {
                 platform::PreferenceStore::Open(file);
                 // Several broken files have a key "a", so finding it would mean that part of a
                 // refused file was taken in. The store is closed again so that the next row opens
                 // its own file.
                 const bool empty = !platform::PreferenceStore::HasKey("a");
                 platform::PreferenceStore::Close();
                 return empty;
             },
             true},
            {"scene", outside / "stage.json",
             [this](const fs::path& file) {
                 return !platform::SceneManager::LoadNow(file, -1) && SceneStays();
             }},
            {"template", data / "templates" / "Broken.json",
             [this](const fs::path&) {
                 // This scene is well formed and only the template it names is broken. The log
                 // line must therefore name Broken.json, not user.json.
                 const auto user = data.WriteFile(
                     "scenes/user.json", R"({"objects": [{"template": "Broken", "name": "B"}]})");
                 return !platform::SceneManager::LoadNow(user, -1) && SceneStays();
             }},
            {"settings asset", platform::Resources::FileFor("Broken"),
             [](const fs::path&) {
                 // Unlike the scene readers, this one must still hand back an object, with its
                 // fields at their defaults.
                 const auto asset = platform::Resources::Load<Tuning>("Broken");
                 return asset != nullptr && asset->grip == 0.5f;
             }},
            {"input script", outside / "drive.json",
             [](const fs::path& file) { return !platform::InputScript::Load(file).has_value(); }},
            {"build list", outside / "build.json",
             [](const fs::path& file) { return !platform::SceneManager::LoadBuildList(file); }},
            {"service settings", outside / "services.json",
             [](const fs::path& file) {
                 return mudtruck::ServiceSettings::Load(file).applicationKey.empty();
             }},
        };
    }

    TempDirectory data;
    TempDirectory files;
};

// Every reader meets every broken file: no crash and no exception, one error line that names
// the file and the problem, then defaults; a preferences file that held something is never
// lost (set aside, or left as it was).
TEST_F(ReaderRobustnessTest, EveryReaderSurvivesEveryBrokenFile) {
    for (const Reader& reader : Readers()) {
        for (const Broken& broken : BrokenFiles()) {
            SCOPED_TRACE(std::string(reader.name) + ", " + broken.label);
            broken.make(reader.where);
            // Starts after the broken file is made and lasts for one row, so the count below
            // covers this reader and this file alone.
            LogCapture log(LogCapture::Echo::Silence);

            EXPECT_TRUE(reader.readAndFallBack(reader.where));

            if (reader.quietWhenMissing && std::string(broken.label) == "missing") {
                EXPECT_TRUE(log.Lines().empty());
            } else {
                // An ASSERT, because back() on an empty list would be undefined. The checks read
                // the last line, so nothing may be logged after the error.
                ASSERT_EQ(log.Count(LogLevel::Error), 1u);
                EXPECT_THAT(log.Lines().back().text,
                            ::testing::HasSubstr(reader.where.filename().string()));
                EXPECT_THAT(log.Lines().back().text, ::testing::HasSubstr(broken.says));
            }
            std::error_code ignored;
            // Removes a file, folder, pipe or link alike, and takes away the link itself rather
            // than the device behind it. The error code overload reports failure without throwing.
            fs::remove_all(reader.where, ignored);
            for (const auto& entry : fs::directory_iterator(files.Path())) {
                fs::remove_all(entry.path(), ignored);  // Copies set aside.
            }
            // The template and the settings asset are called "Broken" in every row, so one kept
            // from an earlier row could answer without the new file being read.
            platform::Resources::UnloadAll();
            platform::TemplateLibrary::Clear();
        }
    }
}

// Values that parse but must not reach the game, and references that climb out of data/:
// each refuses the scene with one error naming the file, the object and the field.
TEST_F(ReaderRobustnessTest, SceneValuesOutOfRangeAndReferencesOutsideDataAreRefused) {
    // Makes "../resources/Soft" point to a file that exists, so its refusal comes from the ".."
    // and not from a missing file. The good reference after the loop uses it too.
    data.WriteFile("resources/Soft.json", R"({"grip": 0.25})");
    struct Case {
        const char* label;
        std::string fields;
        const char* says;
    };
    // A float ends near 3.4e38, so 1e39 and -3.5e38 do not fit. 3e38 does fit, but its square
    // overflows, which leaves the quaternion without a finite length to normalize by. 4294967296
    // is 2^32 and would become 0 if cut to 32 bits; 18446744073709551615 is 2^64 - 1 and would
    // become -1 as a signed 64-bit value.
    const std::vector<Case> cases = {
        {"float beyond float range", R"({"speed": 1e39})", "speed"},
        {"vector beyond float range", R"({"offset": [0, -3.5e38, 0]})", "offset"},
        {"zero quaternion", R"({"turn": [0, 0, 0, 0]})", "not all zero"},
        {"overflowing quaternion", R"({"turn": [3e38, 3e38, 0, 0]})", "not all zero"},
        {"int beyond int", R"({"count": 4294967296})", "out of range"},
        {"int beyond int64", R"({"count": 18446744073709551615})", "out of range"},
        {"asset climbing out", R"({"tuning": "../resources/Soft"})", "'..'"},
        {"asset by absolute path", R"({"tuning": "/etc/passwd"})", "absolute"},
        {"asset with an over-long name", "{\"tuning\": \"" + std::string(5000, 'a') + "\"}",
         "longer than"},
    };
    for (const Case& c : cases) {
        LogCapture log(LogCapture::Echo::Silence);
        EXPECT_FALSE(platform::SceneManager::LoadNow(SceneUsing(c.fields), -1)) << c.label;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.label;
        EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("user.json")) << c.label;
        EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr(c.says)) << c.label;
        EXPECT_TRUE(SceneStays()) << c.label;
    }
    // The same references, good, load.
    EXPECT_TRUE(platform::SceneManager::LoadNow(SceneUsing(R"({"tuning": "Soft"})"), -1));

    // The last name starts harmlessly but reduces to "../b", so looking only at the start of a
    // name would let it through. The first leads to a scene file that exists.
    for (const char* name : {"../scenes/home", "/tmp/Broken", "a/../../b"}) {
        LogCapture log(LogCapture::Echo::Silence);
        const auto scene =
            data.WriteFile("scenes/copy.json", R"({"objects": [{"template": ")" +
                                                   std::string(name) + R"(", "name": "C"}]})");
        EXPECT_FALSE(platform::SceneManager::LoadNow(scene, -1)) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << name;
        EXPECT_TRUE(log.Contains("data folder")) << name;
    }
}

// Input scripts whose events hold the wrong types or values: refused with one line, not
// thrown out of the reader.
TEST_F(ReaderRobustnessTest, InputScriptsWithWrongTypesAreRefused) {
    // Covers a number and an array where text belongs, values too large for a float, and negative
    // times and frames. 1e300 is a valid double, so it parses and has to be caught when it is
    // narrowed.
    const std::vector<std::string> events = {
        R"({"frame": 1, "key": "n", "action": 5})",
        R"({"frame": 1, "axis": "Horizontal", "value": 1e39})",
        R"({"frame": 1, "pointer": [1e300, 0], "action": "press"})",
        R"({"time": -1, "key": "n"})",
        R"({"frame": -1, "key": "n"})",
        R"({"frame": 1, "key": ["n"]})",
    };
    TempDirectory dir;
    for (const std::string& event : events) {
        const auto file = dir.WriteFile("script.json", R"({"events": [)" + event + "]}");
        LogCapture log(LogCapture::Echo::Silence);
        EXPECT_FALSE(platform::InputScript::Load(file).has_value()) << event;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << event;
        EXPECT_TRUE(log.Contains("script.json")) << event;
    }
}

}  // namespace
