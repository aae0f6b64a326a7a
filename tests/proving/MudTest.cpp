#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "ground/WheelMudder.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/render/ShaderNames.h"
#include "platform/ui/Image.h"
#include "proving/ProvingGround.h"

namespace mudtruck::test {
namespace {

// The deep pit lies straight ahead of the start, its floor 0.6 m down from z = 28 to 38 with
// steep ends; the shallow pit, 0.25 m down, runs from z = 26 to 52 in the lane at x = 24.
constexpr glm::vec3 kBeforeDeepPit{0.0f, 0.05f, 12.0f};
constexpr glm::vec3 kBeforeShallowPit{24.0f, 0.05f, 12.0f};
constexpr float kDeepPitTop = 40.0f;
constexpr float kShallowPitEnd = 52.0f;

class MudTest : public ProvingGround {
protected:
    int WheelsInMud() {
        int count = 0;
        for (size_t i = 0; i < kWheels; ++i) {
            count += wheel(i).inmud;
        }
        return count;
    }
    // The drag the wheels' mud steps leave on the body, summed as exactly as the truck sums
    // them: the body's own drag and 0.32 for each wheel in mud.
    static float DragWith(float base, int wheelsInMud) {
        return float(double(base) + wheelsInMud * double(VDX_WheelCollider::kMudDrag));
    }
};

// Into the deep pit and out again in four-wheel drive, step by step: a wheel in mud sinks by
// its revolutions ÷ 80 per second down to its start radius ÷ 3.2, each wheel adds its own
// drag step, the screen shows mud; out of the mud the radius comes back at 1 per second and
// the drag returns to exactly what it was.
TEST_F(MudTest, DeepMudSinksTheWheelsAddsDragPerWheelAndGivesBothBackOnLeaving) {
    for (size_t i = 0; i < kWheels; ++i) {
        // The mud mesh's own drag (0.25 a wheel in its trigger) would blur the wheels' steps.
        wheel(i).gameObject().GetComponent<WheelMudder>()->SetEnabled(false);
    }
    PlaceTruck(kBeforeDeepPit);
    SetDrive(k4WD);
    StartEngine();
    const float base = body().drag;
    std::array<float, kWheels> radius{}, lowest{};
    for (size_t i = 0; i < kWheels; ++i) {
        radius[i] = lowest[i] = physicsWheel(i).radius;
    }
    int maxInMud = 0;
    bool screenShowedMud = false;
    EveryStep([&] {
        const float dt = platform::Time::deltaTime();
        for (size_t i = 0; i < kWheels; ++i) {
            const platform::WheelCollider& w = physicsWheel(i);
            const float expected = wheel(i).inmud
                                       ? platform::MoveTowards(radius[i], wheel(i).MudRadius,
                                                               dt * (std::abs(w.rpm()) / 80.0f))
                                       : platform::MoveTowards(radius[i], wheel(i).startRadius, dt);
            ASSERT_EQ(w.radius, expected) << "wheel " << i << " at " << truck().position().z;
            radius[i] = w.radius;
            lowest[i] = std::min(lowest[i], w.radius);
        }
        ASSERT_EQ(body().drag, DragWith(base, WheelsInMud()));
        maxInMud = std::max(maxInMud, WheelsInMud());
    });
    Throttle(1.0f);
    for (int i = 0; i < 60 * 30 && truck().position().z < kDeepPitTop + 12.0f; ++i) {
        Frames(1);
        if (WheelsInMud() == int(kWheels)) {
            // Renewed every step in mud, shown every frame.
            EXPECT_TRUE(screen().Mud && screen().Muddy);
            EXPECT_GT(screen().MudTimer, 4.9f);
            EXPECT_EQ(screen().MudSplash->fillAmount(), 1.0f);
            screenShowedMud = screenShowedMud || screen().MudSplash->color.w > 0.0f;
        }
    }
    ASSERT_GT(truck().position().z, kDeepPitTop + 12.0f) << "out of the pit";
    EXPECT_EQ(maxInMud, int(kWheels));
    EXPECT_TRUE(screenShowedMud);
    for (size_t i = 0; i < kWheels; ++i) {
        EXPECT_FLOAT_EQ(wheel(i).MudRadius, wheel(i).startRadius / 3.2f);
        EXPECT_EQ(lowest[i], wheel(i).MudRadius) << "wheel " << i;
        // The tyre's own "Blend 2 Textures" material went muddy.
        ASSERT_EQ(wheel(i).myWheelMats.size(), 1u) << "wheel " << i;
        EXPECT_GT(wheel(i).myWheelMats[0]->GetFloat(platform::shaders::kBlend), 0.5f);
    }
    Seconds(1.0);  // the radius climbs back at 1 a second
    EXPECT_EQ(WheelsInMud(), 0);
    EXPECT_EQ(body().drag, base);
    for (size_t i = 0; i < kWheels; ++i) {
        EXPECT_EQ(physicsWheel(i).radius, wheel(i).startRadius) << "wheel " << i;
    }
}

TEST_F(MudTest, TwoWheelDriveGetsStuckInTheDeepPit) {
    PlaceTruck(kBeforeDeepPit);
    StartEngine();
    const float base = body().drag;
    Throttle(1.0f);
    Seconds(40.0);
    const float stuckAt = truck().position().z;
    Seconds(10.0);
    EXPECT_LT(truck().position().z, kDeepPitTop - 2.0f) << "the front wheels never reach the top";
    EXPECT_LT(std::abs(truck().position().z - stuckAt), 1.0f);
    EXPECT_LT(car().speed, 1.0f);
    EXPECT_TRUE(car().engineRunning) << "stuck, not stalled";
    // Every wheel is in the mud with its drag step, and those over the pit's floor are in the
    // mud mesh's trigger too, with its step on top.
    EXPECT_EQ(WheelsInMud(), int(kWheels));
    const float meshSteps = (body().drag - DragWith(base, int(kWheels))) / WheelMudder::kMudDrag;
    EXPECT_GE(meshSteps, 2.0f - 1e-3f);
    EXPECT_NEAR(meshSteps, std::round(meshSteps), 1e-3f);
}

TEST_F(MudTest, FourWheelDriveGetsThroughTheShallowPit) {
    PlaceTruck(kBeforeShallowPit);
    SetDrive(k4WD);
    StartEngine();
    Throttle(1.0f);
    bool sank = false;
    for (int i = 0; i < 60 * 25 && truck().position().z < kShallowPitEnd + 6.0f; ++i) {
        Frames(1);
        sank = sank || physicsWheel(0).radius == wheel(0).MudRadius;
    }
    EXPECT_TRUE(sank) << "the shallow pit is mud too";
    EXPECT_GT(truck().position().z, kShallowPitEnd + 6.0f);
}

}  // namespace
}  // namespace mudtruck::test
