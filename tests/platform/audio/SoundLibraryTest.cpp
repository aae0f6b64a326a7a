/*
 * Checks how a clip name in a scene file becomes a shared audio clip, be it a clip registered in
 * code, a sound file or a clip asset. Each test works in a temporary data folder; Build writes a
 * one-speaker scene file there and loads it, and the test compares the speaker's clip with what
 * SoundLibrary finds under the same name. The library and the data root are global, so SetUp and
 * TearDown both set them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SoundLibrary;

// A 16-bit mono WAV file of `frames` silent frames at 8 kHz.
std::string SilentWav(uint32_t frames) {
    std::string wav = "RIFF";
    const auto put32 = [&wav](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&wav](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    // The size fields follow from the frame count at 2 bytes a frame: 400 frames give 800 data
    // bytes and a RIFF size of 836.
    put32(36 + 2 * frames);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000 * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(2 * frames);
    wav.append(size_t(2 * frames), '\0');
    return wav;
}

class SoundLibraryTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        // Clears whatever was registered earlier before the fixture adds its own clip.
        SoundLibrary::Reset();
        platform::RegisterAudioComponents();
        std::filesystem::create_directories(data / "sounds");
        std::filesystem::create_directories(data / "resources" / "Sounds");
        platform::Resources::SetDataRoot(data.Path());
        // The maker captures the fixture, so the library must drop it before the fixture is gone;
        // the Reset in TearDown does that. 800 samples at 8 kHz last 0.1 s.
        SoundLibrary::Register("Beep", [this] {
            ++made;
            return AudioClip::Create("Beep", std::vector<float>(800, 0.0f), 1, 8000);
        });
    }
    void TearDown() override {
        SoundLibrary::Reset();
        platform::Resources::SetDataRoot(MUDTRUCK_DATA_DIR);
        EngineTestBase::TearDown();
    }

    // Builds a scene of one speaker whose clip field is `clip`; the builder's error if it fails.
    std::string Build(const std::string& clip) {
        // The name is pasted into the JSON text as it is, so it must not contain quotes or
        // backslashes.
        const auto file =
            data.WriteFile("scenes.json", R"({"objects": [{"name": "Speaker", "components": [
                {"type": "AudioSource", "fields": {"playOnAwake": false, "clip": ")" +
                                              clip + R"("}}]}]})");
        platform::SceneBuilder builder(file, scene);
        if (!builder.BuildAll()) {
            return builder.error();
        }
        // Waking follows only a complete build; after an error the method has already returned.
        builder.Wake();
        return {};
    }

    // Lets a loop build a new scene in each round. Destroy merely marks objects, and the flush
    // removes them, so that Speaker cannot meet one left from an earlier round.
    void Empty() {
        for (platform::GameObject* root : scene.RootObjects()) {
            scene.Destroy(*root);
        }
        scene.FlushDestroyed();
    }

    // Needs a Build that succeeded, since neither lookup is checked.
    AudioSource& Speaker() { return *scene.Find("Speaker")->GetComponent<AudioSource>(); }

    TempDirectory data;
    platform::Scene scene{"sounds"};
    // How often the maker of "Beep" has run.
    int made = 0;
};

TEST_F(SoundLibraryTest, SceneFieldsNameCodeClipsFilesAndClipAssets) {
    data.WriteFile("sounds/click.wav", SilentWav(400));
    data.WriteFile("sounds/knock.wav", SilentWav(1600));
    // The asset is named without the resources folder and without its extension, while the file
    // inside it is given from the data folder.
    data.WriteFile("resources/Sounds/Knock.json", R"({"file": "sounds/knock.wav"})");
    struct Case {
        std::string name;
        float seconds;
    };
    // The lengths tell the clips apart: 800, 400 and 1600 frames at 8 kHz.
    for (const Case& c :
         {Case{"Beep", 0.1f}, Case{"sounds/click.wav", 0.05f}, Case{"Sounds/Knock", 0.2f}}) {
        SCOPED_TRACE(c.name);
        Empty();
        ASSERT_EQ(Build(c.name), "");
        ASSERT_NE(Speaker().clip(), nullptr);
        EXPECT_FLOAT_EQ(Speaker().clip()->length(), c.seconds);
        // The same object and not merely an equal one: scene and library share a single clip.
        EXPECT_EQ(Speaker().clip(), SoundLibrary::Find(c.name).get());
    }
}

TEST_F(SoundLibraryTest, CodeClipIsMadeOnceAndSharedByCopies) {
    ASSERT_EQ(Build("Beep"), "");
    platform::GameObject& copy = platform::ObjectCopier::Instantiate(*scene.Find("Speaker"), scene);
    EXPECT_EQ(copy.GetComponent<AudioSource>()->clip(), Speaker().clip());
    // Loading the scene and copying the speaker together ran the maker once.
    EXPECT_EQ(made, 1);
}

TEST_F(SoundLibraryTest, UnknownNamesAndPathsOutOfTheDataFolderAreFileMistakes) {
    TempDirectory outside;
    // This file really exists, so the two names leading to it must be refused for where it lies
    // and not for being absent.
    outside.WriteFile("escape.wav", SilentWav(10));
    // Climbs out of the data folder and into the sibling temporary folder.
    const std::string escape = "../" + outside.Path().filename().string() + "/escape.wav";
    for (const std::string& name : {std::string("Beeep"), std::string("sounds/missing.ogg"), escape,
                                    (outside / "escape.wav").string()}) {
        SCOPED_TRACE(name);
        Empty();
        const std::string error = Build(name);
        // The message has to name the field, so that the mistake can be found in the scene file.
        EXPECT_NE(error.find("clip"), std::string::npos) << error;
        EXPECT_EQ(SoundLibrary::Find(name), nullptr);
    }
}

TEST_F(SoundLibraryTest, RegisteringAgainReplacesTheClip) {
    // Holding the old clip keeps its address in use, so the comparison below cannot match by a
    // reused address.
    const auto first = SoundLibrary::Find("Beep");
    SoundLibrary::Register(
        "Beep", [] { return AudioClip::Create("Beep", std::vector<float>(8000, 0.0f), 1, 8000); });
    EXPECT_NE(SoundLibrary::Find("Beep"), first);
    EXPECT_FLOAT_EQ(SoundLibrary::Find("Beep")->length(), 1.0f);
}

}  // namespace
