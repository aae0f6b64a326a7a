/*
 * Puts a test truck on a box of ground, swaps that ground between deep mud and dirt, and checks
 * what this does to the body's drag and the wheels' radius. The drag tests read the drag before
 * the first frame and compare later values with that base. The sinking test copies radius and
 * revolutions before a step and works out the next radius from them, so it doesn't depend on how
 * the truck happens to move.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestTruck.h"
#include "ground/VDX_GroundMaterials.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::VDX_WheelCollider;

class WheelTest : public EngineTestBase {};

struct DragCase {
    int extraRearWheels;
    // Drag that one wheel in mud is expected to add to the body; with three extra rear wheels it
    // is smaller.
    float step;
};

class MudDragTest : public EngineTestBase, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MudDragTest, EveryWheelInMudAddsItsStepAndLeavingGivesBackExactlyWhatWasAdded) {
    platform::BoxCollider& ground = TestTruck::Ground("GroundMaterials/DeepMud");
    TestTruck truck(GetParam().extraRearWheels);
    // Read before the first frame, while no wheel has added anything yet.
    const float base = truck.body->drag;
    truck.Frames(10);
    const size_t wheels = truck.wheels.size();
    for (size_t i = 0; i < wheels; ++i) {
        EXPECT_TRUE(truck.wheel(i).inmud) << i;
    }
    EXPECT_FLOAT_EQ(truck.body->drag, base + float(wheels) * GetParam().step);
    EXPECT_TRUE(truck.screen->Mud);
    EXPECT_TRUE(truck.screen->Muddy);

    // Changes the material of the collider already under the truck, so the wheels leave the mud
    // without having to drive out of it.
    ground.sharedMaterial.Assign("GroundMaterials/Dirt");
    truck.Frames(10);
    for (size_t i = 0; i < wheels; ++i) {
        EXPECT_FALSE(truck.wheel(i).inmud) << i;
    }
    // Exact equality on purpose: adding a step several times and subtracting it again could miss
    // the base by a rounding error.
    EXPECT_EQ(truck.body->drag, base);
}

INSTANTIATE_TEST_SUITE_P(Steps, MudDragTest,
                         ::testing::Values(DragCase{0, 0.32f}, DragCase{2, 0.32f},
                                           DragCase{3, 0.2f}));

TEST_F(WheelTest, OtherDragChangesSurviveAndAWheelSwitchedOffInMudGivesItsStepBack) {
    platform::BoxCollider& ground = TestTruck::Ground("GroundMaterials/DeepMud");
    TestTruck truck;
    const float base = truck.body->drag;
    truck.Frames(10);
    truck.body->drag += 0.25f;  // as a mud trigger does
    truck.wheel(1).SetEnabled(false);
    // Four wheels had added 4 * 0.32 = 1.28. The one switched off takes back 0.32, which leaves
    // 0.96 on top of the outside 0.25.
    EXPECT_FLOAT_EQ(truck.body->drag, base + 0.25f + 3 * 0.32f);
    ground.sharedMaterial.Assign("GroundMaterials/Dirt");
    truck.Frames(10);
    EXPECT_FLOAT_EQ(truck.body->drag, base + 0.25f);
}

// The radius a physics step leaves, from the radius and revolutions before it.
float Sunk(float radius, float rpm, float mudRadius) {
    // At 160 revolutions the radius shrinks by 160 / 80 = 2 units per second, so by 2 * kStep
    // here. Turning backwards sinks just as fast, and mudRadius is the floor.
    return std::max(mudRadius, radius - TestTruck::kStep * std::abs(rpm) / 80.0f);
}

TEST_F(WheelTest, InMudTheRadiusSinksByRevolutionsOver80PerSecondOnlyWhileTheWheelTurns) {
    TestTruck::Ground("GroundMaterials/DeepMud");
    TestTruck truck;
    TestTruck::Throttle(1.0f);
    VDX_WheelCollider& wheel = truck.wheel(2);  // rear-left: driven in two-wheel drive
    platform::WheelCollider& physics = truck.physicsWheel(2);
    truck.Frames(2);
    EXPECT_FLOAT_EQ(wheel.startRadius, TestTruck::kRadius);
    EXPECT_FLOAT_EQ(wheel.MudRadius, TestTruck::kRadius / 3.2f);
    bool turned = false;
    // The frame limit ends the loop if the wheel stops sinking; the exact comparison at the end
    // then fails.
    for (int frame = 0; frame < 600 && physics.radius > wheel.MudRadius; ++frame) {
        // Whether this step counts as mud follows the surface the last step found.
        const bool mud = wheel.forwardFrictionCurve.stiffness < 1.0f;
        const float radius = physics.radius;
        const float rpm = physics.rpm();
        truck.Frame();
        // Without this flag a wheel that stands still would pass, since its radius is expected to
        // stay as it is.
        turned = turned || (mud && std::abs(rpm) > 1.0f);
        // A wheel that bounces off the mud for a step counts as on firm ground for the next.
        const float firm = std::min(radius + TestTruck::kStep, wheel.startRadius);
        ASSERT_FLOAT_EQ(physics.radius, mud ? Sunk(radius, rpm, wheel.MudRadius) : firm)
            << "frame " << frame;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(physics.radius, wheel.MudRadius);  // a move-towards stops exactly there
}

TEST_F(WheelTest, OnFirmGroundTheRadiusClimbsBackAtOneUnitPerSecondEvenStandingStill) {
    platform::BoxCollider& ground = TestTruck::Ground("GroundMaterials/DeepMud");
    TestTruck truck;
    truck.Frames(3);
    ground.sharedMaterial.Assign("GroundMaterials/Dirt");
    truck.Frames(2);
    // As a breakdown scene does it: the wheel set small from outside.
    platform::WheelCollider& physics = truck.physicsWheel(3);
    physics.radius = 0.2f;
    // From 0.2 to 0.5 is 0.3 units, so 0.3 seconds at one unit per second. The fifteen steps have
    // to cover that for the exact comparison below to hold.
    for (int frame = 1; frame <= 15; ++frame) {
        truck.Frame();
        ASSERT_NEAR(physics.radius, std::min(0.2f + frame * TestTruck::kStep, 0.5f), 1e-5f);
    }
    EXPECT_EQ(physics.radius, truck.wheel(3).startRadius);
}

TEST_F(WheelTest, AnAirborneWheelCountsAsFirmGroundAndRecovers) {
    TestTruck::Ground("GroundMaterials/DeepMud", {0, 0}, {200, 200});
    TestTruck truck(0, {0.0f, 30.0f, 0.0f});  // falling from high up: no contact
    VDX_WheelCollider& wheel = truck.wheel(0);
    truck.Frame();
    truck.physicsWheel(0).radius = 0.3f;
    truck.Frames(5);
    EXPECT_FALSE(wheel.inmud);
    EXPECT_EQ(wheel.forwardFrictionCurve.stiffness, wheel.orgForwardStiffness);
    // Five steps are too few to reach the start radius, so no cap enters the expected value.
    EXPECT_NEAR(truck.physicsWheel(0).radius, 0.3f + 5 * TestTruck::kStep, 1e-5f);
}

}  // namespace
