/*
 * Plays a tone through an OpenAL Soft loopback device, which renders into memory, and compares how
 * loud the two channels come out. The fixture sets up a scene with a listener and a looping
 * speaker; a test moves or changes them, and Listen hands the scene to the back-end, renders a
 * stretch and returns the loudness of each ear. Scene changes reach the mix through the Update
 * call in Listen, so each change needs a new Listen before it can be judged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"

namespace {

using platform::AudioListener;
using platform::AudioSource;

constexpr int kRate = 48000;

// One second holds 440 whole periods, so the looped tone joins up without a jump.
std::shared_ptr<platform::AudioClip> Tone() {
    std::vector<float> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * float(i) / kRate);
    }
    return platform::AudioClip::Create("tone", std::move(samples), 1, kRate);
}

// Root mean square per ear. Listen first gathers the sums of squares here, which is why both
// fields start at zero.
struct Loudness {
    float left = 0.0f;
    float right = 0.0f;
};

class AudioLoopbackTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        backend = platform::OpenAlAudioBackend::OpenLoopback(kRate);
        if (backend == nullptr) {
            // Skipping in SetUp keeps the test body from running with null pointers. TearDown
            // still runs, and it touches neither the back-end nor the speaker.
            GTEST_SKIP() << "OpenAL Soft has no loopback device here";
        }
        listener = &scene.CreateObject("camera");
        listener->AddComponent<AudioListener>();
        speaker = &scene.CreateObject("speaker").AddComponent<AudioSource>();
        speaker->SetClip(Tone());
        // Looping keeps the one-second tone sounding however many stretches a test renders.
        speaker->loop = true;
        speaker->spatialBlend = 1.0f;
        speaker->minDistance = 1.0f;
    }
    void TearDown() override {
        // Pause is set through static calls, so it would otherwise carry over into the next test.
        AudioListener::Reset();
        EngineTestBase::TearDown();
    }

    // The mix of a tenth of a second after the scene is handed to the back-end.
    Loudness Listen() {
        backend->Update(scene);
        // This twentieth of a second is thrown away, so that the change from the previous state
        // stays out of the measurement.
        backend->Render(kRate / 20);
        // A tenth of a second holds 44 whole periods of the tone, so the result does not depend on
        // the phase at which the stretch begins.
        const std::vector<float> mix = backend->Render(kRate / 10);
        Loudness rms;
        // Samples are interleaved, left then right; the i + 1 bound keeps both halves of a pair
        // inside the buffer.
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            rms.left += mix[i] * mix[i];
            rms.right += mix[i + 1] * mix[i + 1];
        }
        const float frames = float(mix.size() / 2);
        return {std::sqrt(rms.left / frames), std::sqrt(rms.right / frames)};
    }

    std::unique_ptr<platform::OpenAlAudioBackend> backend;
    platform::Scene scene{"loopback"};
    platform::GameObject* listener = nullptr;
    AudioSource* speaker = nullptr;
};

TEST_F(AudioLoopbackTest, SourceToTheRightIsHeardOnTheRightOnly) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float listenerYaw;
        bool leftHears;
        bool rightHears;
    };
    const Case cases[] = {
        {"right of the listener", {5.0f, 0.0f, 0.0f}, 0.0f, false, true},
        {"left of the listener", {-5.0f, 0.0f, 0.0f}, 0.0f, true, false},
        {"right, listener turned round", {5.0f, 0.0f, 0.0f}, 180.0f, true, false},
        {"ahead", {0.0f, 0.0f, 5.0f}, 0.0f, true, true},
    };
    speaker->Play();
    for (const Case& c : cases) {
        speaker->transform().SetPosition(c.at);
        // Turned by 180 degrees about the vertical, the listener has the speaker at +X on its
        // left.
        listener->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(c.listenerYaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        const Loudness heard = Listen();
        SCOPED_TRACE(c.what);
        const float loud = std::max(heard.left, heard.right);
        // Must come first: the checks below are relative to the louder ear and would mean nothing
        // in silence.
        ASSERT_GT(loud, 0.01f);
        // An ear counts as hearing the tone above a tenth of the louder one. With 0.2 on the
        // right, the left must stay at or below 0.02 to count as silent.
        EXPECT_EQ(heard.left > loud * 0.1f, c.leftHears) << heard.left << " / " << heard.right;
        EXPECT_EQ(heard.right > loud * 0.1f, c.rightHears) << heard.left << " / " << heard.right;
    }
}

TEST_F(AudioLoopbackTest, DistancePlainSoundsPauseAndStopShapeTheMix) {
    speaker->Play();
    speaker->transform().SetPosition({0.0f, 0.0f, 2.0f});
    const Loudness near = Listen();
    speaker->transform().SetPosition({0.0f, 0.0f, 8.0f});
    const Loudness far = Listen();
    // With a minimum distance of 1 m the loudness falls as one over the distance: 1/8 against 1/2
    // gives 0.25.
    EXPECT_NEAR(far.left / near.left, 0.25f, 0.02f);

    // Without spatial blend the position no longer matters: 50 m to the right, both ears get the
    // same, and more than at 2 m ahead.
    speaker->spatialBlend = 0.0f;
    speaker->transform().SetPosition({50.0f, 0.0f, 0.0f});
    const Loudness plain = Listen();
    EXPECT_NEAR(plain.left, plain.right, plain.right * 0.01f);
    EXPECT_GT(plain.left, near.left);

    AudioListener::SetPause(true);
    EXPECT_LT(Listen().left, 1e-4f);
    AudioListener::SetPause(false);
    EXPECT_NEAR(Listen().left, plain.left, plain.left * 0.05f);
    speaker->Stop();
    EXPECT_LT(Listen().left, 1e-4f);
}

TEST_F(AudioLoopbackTest, OneShotsAreMixedAndSourcesOfRemovedObjectsFallSilent) {
    speaker->spatialBlend = 0.0f;
    speaker->PlayOneShot(Tone(), 0.5f);
    const Loudness shot = Listen();
    EXPECT_GT(shot.left, 0.05f);
    speaker->Play();
    // Each Listen renders 0.15 s, so the one-second shot is still sounding when the clip joins it.
    const Loudness both = Listen();
    EXPECT_GT(both.left, shot.left);
    speaker->gameObject().SetActive(false);
    EXPECT_LT(Listen().left, 1e-4f);
}

}  // namespace
