/*
 * Samples a label's scale at set moments of the game clock to check two pulse components, one that
 * ends and removes itself and one that swings for as long as it is enabled. Each axis swings from
 * its own start value with a reach in proportion to it, so the axes turn back at different times.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"
#include "truck/buttondikkat.h"
#include "truck/dikkatGecici.h"

namespace {

using mudtruck::buttondikkat;
using mudtruck::dikkatGecici;

constexpr double kFrame = 0.02;
// The axes differ on purpose: the short pulse may add 0.6, 1.2 and 0.3 to them, so a reach shared
// by all three would show.
constexpr glm::vec3 kStartScale{1.0f, 2.0f, 0.5f};

class PulseTest : public EngineTestBase {
protected:
    platform::GameObject& Label() {
        platform::GameObject& label = platform::SceneManager::ActiveScene().CreateObject("Label");
        label.transform().SetLocalScale(kStartScale);
        return label;
    }
    // Runs frames until the game clock reads `seconds`.
    void RunUntil(double seconds) {
        // The small slack keeps rounding in the summed 0.02 s steps from costing an extra frame. A
        // time already reached runs no frame.
        while (platform::Time::time() < seconds - 1e-6) {
            engine.Frame(kFrame);
        }
    }
    glm::vec3 Scale(const platform::GameObject& object) const {
        return object.transform().localScale();
    }

    platform::Engine engine;
};

void ExpectScale(glm::vec3 actual, glm::vec3 expected, double at) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "at " << at << " s";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "at " << at << " s";
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << "at " << at << " s";
}

TEST_F(PulseTest, TheShortPulseSwingsEachAxisUpToSixTenthsMoreThenRestoresAndLeaves) {
    platform::GameObject& label = Label();
    label.AddComponent<dikkatGecici>();
    // Each axis: start + pingpong(4 × time, 0.6 × start).
    const std::pair<double, glm::vec3> samples[] = {
        {0.1, {1.4f, 2.4f, 0.7f}},
        {0.2, {1.4f, 2.8f, 0.7f}},
        {0.3, {1.0f, 3.2f, 0.5f}},
        {0.4, {1.4f, 2.8f, 0.7f}},
    };
    // At 0.3 s the ping-pong input is 1.2: x has gone up 0.6 and back to 1.0, y is at its peak of
    // 3.2, and z has made two round trips to 0.5.
    for (const auto& [time, scale] : samples) {
        RunUntil(time);
        ExpectScale(Scale(label), scale, time);
    }
    ASSERT_NE(label.GetComponent<dikkatGecici>(), nullptr);
    RunUntil(0.56);
    ExpectScale(Scale(label), kStartScale, 0.56);
    EXPECT_EQ(label.GetComponent<dikkatGecici>(), nullptr);
}

TEST_F(PulseTest, SettingTheTimerAgainStretchesARunningPulse) {
    platform::GameObject& label = Label();
    auto& pulse = label.AddComponent<dikkatGecici>();
    RunUntil(0.3);
    // The new second counts from this moment, 0.3 s, so the pulse ends near 1.3 s: still there at
    // 1.2, gone by 1.36.
    pulse.timer = 1.0f;
    RunUntil(1.2);
    EXPECT_NE(label.GetComponent<dikkatGecici>(), nullptr);
    RunUntil(1.36);
    EXPECT_EQ(label.GetComponent<dikkatGecici>(), nullptr);
    ExpectScale(Scale(label), kStartScale, 1.36);
}

TEST_F(PulseTest, TheEndlessPulseSwingsUpToThreeTenthsMoreWhileEnabled) {
    platform::GameObject& label = Label();
    auto& pulse = label.AddComponent<buttondikkat>();
    // Each axis: start + pingpong(time, 0.3 × start).
    const std::pair<double, glm::vec3> samples[] = {
        {0.1, {1.1f, 2.1f, 0.6f}},
        {0.3, {1.3f, 2.3f, 0.5f}},
        {0.5, {1.1f, 2.5f, 0.6f}},
        {3.0, {1.0f, 2.6f, 0.5f}},
    };
    for (const auto& [time, scale] : samples) {
        RunUntil(time);
        ExpectScale(Scale(label), scale, time);
    }
    // Disabling freezes the scale where it is. The start scale does not come back, so y stays at
    // 2.6 instead of 2.0.
    pulse.SetEnabled(false);
    RunUntil(3.4);
    ExpectScale(Scale(label), {1.0f, 2.6f, 0.5f}, 3.4);
}

}  // namespace
