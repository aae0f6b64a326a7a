// The truck's assists on the proving ground, each against its own rule or against the truck
// without it: the anti-roll bars, the steering and traction assists and the drift values that
// the wheels counter-steer with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/input/Input.h"
#include "platform/physics/WheelHit.h"
#include "proving/ProvingGround.h"

namespace mudtruck::test {
namespace {

constexpr glm::vec3 kRunway{-30.0f, 0.05f, -28.0f};
constexpr size_t kFrontLeft = 0, kFrontRight = 1, kRearRight = 3;

class AssistsTest : public ProvingGround {
protected:
    // The body's roll in degrees, positive to the right.
    // The truck stands on the runway heading along +z, so its right is +x.
    float Roll() { return glm::degrees(std::asin(std::clamp(truck().up().x, -1.0f, 1.0f))); }
    // Parked on the runway, the body pushed over by a steady torque about its length: the
    // roll it settles at.
    float RollUnderTorque(float antiRoll) {
        Restart();
        PlaceTruck(kRunway);
        car().antiRollFrontHorizontal = antiRoll;
        car().antiRollRearHorizontal = antiRoll;
        SetLever(kPark);
        Seconds(1.5);
        EveryStep([this] { body().AddRelativeTorque({0.0f, 0.0f, -60000.0f}); });
        Seconds(3.0);
        return Roll();
    }
    // Up to speed on the runway, then knocked sideways (as by a bank of mud) while turning,
    // so the tyres slide; `each` looks on after every physics step of the truck.
    void Slide(const std::function<void()>& each) {
        PlaceTruck(kRunway);
        StartEngine();
        Throttle(1.0f);
        Seconds(3.0);
        bool knocked = false;
        EveryStep([&, each] {
            if (!knocked) {
                knocked = true;
                body().SetVelocity(body().velocity() + truck().right() * 7.0f);
            }
            each();
        });
        platform::Input::SetAxis("Horizontal", -0.6f);
        Seconds(2.0);
    }
    struct Turn {
        float yaw;   // yaw rate summed over the steps, radians a second
        float slip;  // angle of travel right of the heading, summed, radians
    };
    // Two seconds of a full right turn from a run-up on the runway, with the steering assist's
    // two parts at the given strengths (both 0: no assist).
    Turn TurnRight(float linear, float angular) {
        Restart();
        car().steeringHelper = linear > 0.0f || angular > 0.0f;
        car().steerHelperLinearVelStrength = linear;
        car().steerHelperAngularVelStrength = angular;
        PlaceTruck(kRunway);
        StartEngine();
        Throttle(1.0f);
        Seconds(3.0);
        platform::Input::SetAxis("Horizontal", 1.0f);
        Turn turn{0.0f, 0.0f};
        EveryStep([&] {
            turn.yaw += body().angularVelocity().y;
            const glm::vec3 local = truck().InverseTransformDirection(body().velocity());
            turn.slip += std::atan2(local.x, local.z);
        });
        Seconds(2.0);
        return turn;
    }
    float SidewaysSlip(size_t wheel) {
        platform::WheelHit hit;
        return physicsWheel(wheel).GetGroundHit(hit) ? hit.sidewaysSlip : 0.0f;
    }
};

TEST_F(AssistsTest, AntiRollBarsHoldTheBodyUpright) {
    const float free = RollUnderTorque(0.0f);
    const float barred = RollUnderTorque(20000.0f);
    ASSERT_GT(std::abs(free), 0.5f) << "the torque leans the body";
    EXPECT_LT(std::abs(barred), 0.8f * std::abs(free));
}

TEST_F(AssistsTest, DriftValuesFollowTheRearRightWheelsSlideForTheWheelsToCounterSteer) {
    int drifting = 0;
    float before = 0.0f;
    Slide([&] {
        const float slip = SidewaysSlip(kRearRight);
        const bool was = std::abs(before) > 0.25f;
        if (was && car().speed > 1.0f) {
            EXPECT_FLOAT_EQ(car().driftAngle, slip * 0.75f);
            ++drifting;
        }
        before = slip;
    });
    EXPECT_GT(drifting, 5) << "the rear slid for some steps";
}

TEST_F(AssistsTest, TheTractionAssistLoosensAFrontWheelSteeringAgainstTheSlide) {
    car().tractionHelper = true;
    car().tractionHelperStrength = 0.5f;
    int loosened = 0;
    Slide([&] {
        // The slip angle between heading and travel, from the body itself.
        glm::vec3 travel = body().velocity();
        travel -= truck().up() * glm::dot(travel, truck().up());
        if (glm::length(travel) < 0.5f) {
            return;
        }
        travel = glm::normalize(travel);
        const float slide =
            -std::asin(glm::dot(truck().up(), glm::cross(truck().forward(), travel)));
        const float yawRate = body().angularVelocity().y;
        for (size_t i : {kFrontLeft, kFrontRight}) {
            const bool against = slide * physicsWheel(i).steerAngle < 0.0f;
            const float expected =
                against ? 1.0f - std::clamp(0.5f * std::abs(yawRate), 0.0f, 1.0f) : 1.0f;
            EXPECT_NEAR(wheel(i).tractionHelpedSidewaysStiffness, expected, 1e-4f);
            loosened += wheel(i).tractionHelpedSidewaysStiffness < 0.99f ? 1 : 0;
        }
    });
    EXPECT_GT(loosened, 0) << "some step steered against the slide";
}

// The yaw kick turns the truck towards where its front wheels point; the turn of the travel
// follows the heading, so the truck's path bends with it.
TEST_F(AssistsTest, TheSteeringAssistTurnsTheTruckAndItsTravelWithTheSteering) {
    const Turn free = TurnRight(0.0f, 0.0f);
    ASSERT_GT(free.yaw, 0.0f) << "a right turn";
    EXPECT_GT(TurnRight(0.0f, 1.0f).yaw, 1.15f * free.yaw) << "the yaw kick";
    EXPECT_GT(TurnRight(1.0f, 0.0f).slip, 1.05f * free.slip)
        << "the travel turned with the heading";
}

}  // namespace
}  // namespace mudtruck::test
