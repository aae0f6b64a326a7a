/*
 * Follows the play position of audio sources frame by frame, using silent clips since only the
 * bookkeeping matters, and checks how a clip reads a WAV file. Run stands in for the engine: it
 * advances game time by an exact eighth of a second and then updates the scene, which moves the
 * sources on. Listener pause, time scale and data root are set through static calls, so they are
 * put back when a test has changed them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

using platform::AudioClip;
using platform::AudioListener;
using platform::AudioSource;

// Mono at 8 kHz, so 0.25 s becomes 2000 samples. The lengths used here are whole numbers of
// samples, and the cast drops nothing.
std::shared_ptr<AudioClip> Silence(float seconds) {
    return AudioClip::Create("silence", std::vector<float>(size_t(seconds * 8000.0f), 0.0f), 1,
                             8000);
}

class AudioSourceTest : public EngineTestBase {
protected:
    void TearDown() override {
        AudioListener::Reset();
        EngineTestBase::TearDown();
    }

    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip) {
        auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
        // Playback then begins when a test asks for it and not by activation.
        source.playOnAwake = false;
        source.SetClip(std::move(clip));
        return source;
    }

    // Frames of 1/8 s, a length floats keep exactly.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The time step has to be set before the update that reads it.
            platform::Time::BeginFrame(0.125);
            scene.RunStarts();
            scene.Update();
        }
    }

    platform::Scene scene{"audio"};
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthAtItsPitchInGameTime) {
    AudioSource& source = MakeSource(Silence(1.0f));
    source.pitch = 2.0f;
    source.Play();
    // Three frames at double pitch move the clip 3 × 0.125 × 2 = 0.75 s; the fourth reaches its
    // full second and ends it.
    Run(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    Run(1);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    // Five frames cover 1.25 s, which wraps round to 0.25 s in the looping one-second clip.
    Run(5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

TEST_F(AudioSourceTest, NothingAdvancesWhilePausedOrWhileGameTimeStands) {
    AudioSource& source = MakeSource(Silence(1.0f));
    source.Play();
    AudioListener::SetPause(true);
    // Twenty frames are 2.5 s, well past the clip's end, so a source that ignored the pause would
    // have finished.
    Run(20);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    AudioListener::SetPause(false);
    platform::Time::SetTimeScale(0.0f);
    Run(20);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    platform::Time::SetTimeScale(1.0f);
    // Eight frames are exactly the one second of the clip, which shows that nothing was used up
    // while paused or while time stood still.
    Run(8);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutChangingIsPlaying) {
    AudioSource& source = MakeSource(Silence(1.0f));
    source.PlayOneShot(Silence(0.25f), 0.5f);
    source.PlayOneShot(Silence(0.5f));
    EXPECT_FALSE(source.isPlaying());
    // An assertion that ends the test, because the next line indexes both entries.
    ASSERT_EQ(source.oneShots().size(), 2u);
    EXPECT_LT(source.oneShots()[0].serial, source.oneShots()[1].serial);
    // Two frames make 0.25 s and finish the first shot; two more reach 0.5 s and finish the
    // second.
    Run(2);
    EXPECT_EQ(source.oneShots().size(), 1u);
    Run(2);
    EXPECT_TRUE(source.oneShots().empty());
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeStartsAgain) {
    AudioSource& source = MakeSource(Silence(1.0f));
    // Set after the source was added, so it first takes effect when the object is activated again
    // below.
    source.playOnAwake = true;
    source.Play();
    source.PlayOneShot(Silence(1.0f));
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.oneShots().empty());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // A new clip stops the old one; the same clip does not.
    source.SetClip(Silence(2.0f));
    EXPECT_FALSE(source.isPlaying());
}

// Writes a tiny WAV file by hand so that the expected values can be worked out from the samples.
// The header fields must agree with the data: 4 bytes a frame, 32000 bytes a second, and a RIFF
// size of 36 + 16 = 52.
TEST(AudioClipTest, ReadsWavFilesAndReportsUnreadableOnes) {
    TempDirectory dir;
    // 4 frames of 16-bit stereo at 8 kHz.
    const int16_t pcm[] = {0, 16384, -16384, 32767, 0, 0, 8192, -8192};
    std::string wav = "RIFF";
    // Appends the bytes as they lie in memory, which matches the little-endian WAV format on a
    // little-endian machine.
    const auto put32 = [&wav](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&wav](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    put32(36 + sizeof(pcm));
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(2);
    put32(8000);
    put32(8000 * 4);
    put16(4);
    put16(16);
    wav += "data";
    put32(sizeof(pcm));
    wav.append(reinterpret_cast<const char*>(pcm), sizeof(pcm));

    // Clip files are named relative to the data folder.
    platform::Resources::SetDataRoot(dir.Path());
    AudioClip clip;
    dir.WriteFile("click.wav", wav);
    clip.file = "click.wav";
    // Setting the file name is enough; the values read from here on come from the file without a
    // separate load call.
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 8000);
    EXPECT_EQ(clip.frames(), 4u);
    EXPECT_FLOAT_EQ(clip.length(), 0.0005f);
    // Samples are interleaved and scaled by 32768: index 1 is the right channel of the first
    // frame, 16384 / 32768 = 0.5, and index 2 the left channel of the second.
    EXPECT_NEAR(clip.samples()[1], 0.5f, 1e-4f);
    EXPECT_NEAR(clip.samples()[2], -0.5f, 1e-4f);

    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    for (const char* name : {"missing.ogg", "notes.txt"}) {
        AudioClip broken;
        broken.file = name;
        EXPECT_EQ(broken.frames(), 0u);
        EXPECT_FLOAT_EQ(broken.length(), 0.0f);
    }
    // Each broken clip was asked twice, for frames and for length, yet two errors in total are
    // expected: a failure is reported once per clip.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("missing.ogg"));
    platform::Resources::SetDataRoot(MUDTRUCK_DATA_DIR);
}

}  // namespace
