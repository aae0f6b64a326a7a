/*
 * Builds a truck from one rigid body and four wheel colliders, steps the physics scene at a fixed
 * rate and checks what the wheels do to it. Most tests follow one path: lay down ground, make the
 * truck at its resting height, let it settle, set torque, brake or steering on the wheels, step
 * again, then read the ground hits, wheel speeds and body motion. The truck's dimensions are
 * shared, so changing its mass, radius or suspension shifts the expected numbers in many tests.
 * Settling comes before measuring, since otherwise the suspension's own movement would be counted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/MathUtil.h"
#include "platform/graphics/TerrainData.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Resources.h"
#include "support/TempDirectory.h"

namespace platform::test {
namespace {

constexpr float kMass = 6000.0f;
constexpr float kRadius = 0.55f;
// Height of the body's origin above flat ground at rest: the wheel centres sit half-way
// through their 0.3 m travel, a radius above the ground.
constexpr float kRideHeight = 0.15f + kRadius;

// Handles to one truck. The pointers don't own anything: the objects belong to the fixture's
// scene, so a truck is made anew after each Reset.
struct Truck {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};

    glm::vec3 forward() const { return root->transform().forward(); }
    // Signed speed along the truck's own nose, so rolling backwards reads as negative and sideways
    // sliding adds nothing.
    float forwardSpeed() const { return glm::dot(body->velocity(), forward()); }
    template <class F>
    void ForEachWheel(F&& f) const {
        for (WheelCollider* wheel : wheels) {
            f(*wheel);
        }
    }
};

class WheelTest : public PhysicsTest {
protected:
    // A 6-tonne box on four wheels, 2.2 m apart across and 4 m along.
    Truck MakeTruck(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        Truck truck;
        truck.root = &scene().CreateObject("Truck");
        truck.root->transform().SetPositionAndRotation(position, rotation);
        BoxCollider& chassis = truck.root->AddComponent<BoxCollider>();
        chassis.size = {2.4f, 1.0f, 6.0f};
        // The box spans 0.2 m to 1.2 m above the truck's origin. At rest its underside is
        // therefore 0.9 m above flat ground, and the wheels alone touch the floor or anything low
        // lying on it.
        chassis.center = {0.0f, 0.7f, 0.0f};
        truck.body = &Body(*truck.root, kMass);
        // This is 0.4 m below the box's centre, and 1.0 m above the ground at rest.
        truck.body->SetCenterOfMass({0.0f, 0.3f, 0.0f});
        // Order matters to the tests: front left, front right, rear left, rear right. Indices 0
        // and 1 are the steered pair.
        const glm::vec3 places[] = {
            {-1.1f, 0.0f, 2.0f}, {1.1f, 0.0f, 2.0f}, {-1.1f, 0.0f, -2.0f}, {1.1f, 0.0f, -2.0f}};
        for (size_t i = 0; i < 4; ++i) {
            GameObject& object =
                scene().CreateObject("Wheel" + std::to_string(i), &truck.root->transform());
            object.transform().SetLocalPosition(places[i]);
            WheelCollider& wheel = object.AddComponent<WheelCollider>();
            wheel.radius = kRadius;
            wheel.mass = 400.0f;
            wheel.suspensionDistance = 0.3f;
            // Stiffness, damping and rest point as a fraction of the travel. A wheel's quarter of
            // the weight, 14715 N, would alone press such a spring in by about 0.1 m, so it is the
            // preload that makes 0.5 the real resting point.
            wheel.suspensionSpring = JointSpring{150000.0f, 15000.0f, 0.5f};
            wheel.forceAppPointDistance = 0.1f;
            truck.wheels[i] = &wheel;
        }
        return truck;
    }

    // Adds up the ground forces of the wheels that touch something; a wheel in the air contributes
    // nothing.
    float TotalLoad(const Truck& truck) const {
        float total = 0.0f;
        truck.ForEachWheel([&](WheelCollider& wheel) {
            WheelHit hit;
            if (wheel.GetGroundHit(hit)) {
                total += hit.force;
            }
        });
        return total;
    }

    // A flat truck on a 100 m floor after settling for a second.
    Truck SettledTruck() {
        Floor();
        Truck truck = MakeTruck({0.0f, kRideHeight, 0.0f});
        StepSeconds(1.0f);
        return truck;
    }
};

TEST_F(WheelTest, SettlesWithTheLoadEqualToItsWeight) {
    Floor();
    // Fully drooped wheels reach 0.85 m below the origin (0.3 travel + 0.55 radius). Starting at
    // 0.9 m leaves a gap of 0.05 m, so the truck really drops and has to settle.
    Truck truck = MakeTruck({0.0f, kRideHeight + 0.2f, 0.0f});
    StepSeconds(3.0f);
    float sprung = 0.0f;
    truck.ForEachWheel([&](WheelCollider& wheel) {
        EXPECT_TRUE(wheel.isGrounded());
        sprung += wheel.sprungMass();
    });
    EXPECT_NEAR(sprung, kMass, 1.0f);
    // The expected load is 6000 × 9.81 = 58860 N, give or take 1%. The four wheel masses of 400 kg
    // are not added to it: the body's mass already stands for the whole truck.
    EXPECT_NEAR(TotalLoad(truck), kMass * 9.81f, kMass * 9.81f * 0.01f);
    // The preload holds it at the spring's target: half the travel used.
    EXPECT_NEAR(truck.root->transform().position().y, kRideHeight, 0.01f);
    EXPECT_LT(glm::length(truck.body->velocity()), 0.01f);
}

TEST_F(WheelTest, BrakedTruckHoldsOnTwentyDegreesAndSlidesOnFifty) {
    // Holding still takes a friction coefficient of at least the slope's tangent: 0.36 at 20
    // degrees and 1.19 at 50. The tyres' grip has to lie between the two.
    for (const float slope : {20.0f, 50.0f}) {
        Reset();
        const glm::quat tilt = glm::angleAxis(slope * kDeg2Rad, glm::vec3(1, 0, 0));
        // The box's centre is moved half its thickness along the tilted normal, so its top face
        // passes through the world origin. The truck is then placed at ride height along that same
        // normal.
        Box("Slope", tilt * glm::vec3(0.0f, -0.5f, 0.0f), {40.0f, 1.0f, 400.0f}, tilt);
        Truck truck = MakeTruck(tilt * glm::vec3(0.0f, kRideHeight, 0.0f), tilt);
        truck.body->sleepThreshold = 0.0f;  // hold by grip, not by falling asleep
        truck.ForEachWheel([](WheelCollider& wheel) { wheel.brakeTorque = 50000.0f; });
        // The suspension settles first, so the start position doesn't include its movement.
        StepSeconds(1.0f);
        const glm::vec3 start = truck.root->transform().position();
        if (slope < 30.0f) {
            StepSeconds(30.0f);
            // Thirty seconds is long enough for a slow creep to show: even 1 mm/s would add up to
            // 0.03 m and fail.
            EXPECT_LT(glm::length(truck.root->transform().position() - start), 0.02f);
        } else {
            StepSeconds(3.0f);
            EXPECT_GT(glm::length(truck.root->transform().position() - start), 2.0f);
        }
    }
}

TEST_F(WheelTest, ParkedTruckSleepsAndWakesWhenTheBrakeLetsGo) {
    const glm::quat tilt = glm::angleAxis(20.0f * kDeg2Rad, glm::vec3(1, 0, 0));
    Box("Slope", tilt * glm::vec3(0.0f, -0.5f, 0.0f), {40.0f, 1.0f, 400.0f}, tilt);
    Truck truck = MakeTruck(tilt * glm::vec3(0.0f, kRideHeight, 0.0f), tilt);
    truck.ForEachWheel([](WheelCollider& wheel) { wheel.brakeTorque = 50000.0f; });
    StepSeconds(4.0f);
    // Has to hold before going on, because the wake-up check below proves nothing about a truck
    // that never slept.
    ASSERT_TRUE(truck.body->IsSleeping());
    const glm::vec3 parked = truck.root->transform().position();
    truck.ForEachWheel([](WheelCollider& wheel) {
        wheel.brakeTorque = 0.0f;
        wheel.motorTorque = 0.01f;  // what neutral holds: not enough to wake it
    });
    StepSeconds(1.0f);
    EXPECT_FALSE(truck.body->IsSleeping());
    // Gravity pulls at 9.81 × sin 20° = 3.4 m/s² along the slope. Spinning up the wheels takes a
    // share of that, but a second of rolling still covers well over half a metre.
    EXPECT_GT(glm::length(truck.root->transform().position() - parked), 0.5f);
}

TEST_F(WheelTest, WheelInTheAirSpinsDownAtTheDampingRate) {
    Truck truck = MakeTruck({0.0f, 50.0f, 0.0f});
    // Without gravity the truck stays up at 50 m, so no ground contact can disturb the wheel's
    // spin.
    truck.body->useGravity = false;
    WheelCollider& wheel = *truck.wheels[0];
    wheel.wheelDampingRate = 30.0f;
    wheel.motorTorque = 2000.0f;
    StepSeconds(0.5f);
    wheel.motorTorque = 0.0f;
    EXPECT_FALSE(wheel.isGrounded());
    const float start = wheel.rpm();
    // Guards the decay check: from a standing wheel, zero would match zero.
    ASSERT_GT(start, 100.0f);
    StepSeconds(1.0f);
    // A solid disc: 0.5 × 400 × 0.55² = 60.5 kg m². With a damping rate of 30 the speed falls by
    // exp(-30 / 60.5), to about 61% after one second.
    const float inertia = 0.5f * wheel.mass * kRadius * kRadius;
    EXPECT_NEAR(wheel.rpm(), start * std::exp(-wheel.wheelDampingRate / inertia), start * 0.01f);
    // Exactly zero, because torque on one wheel must not leak into another.
    EXPECT_EQ(truck.wheels[1]->rpm(), 0.0f);
}

TEST_F(WheelTest, FreeRollingWheelTurnsWithTheGround) {
    Truck truck = SettledTruck();
    truck.body->SetVelocity(truck.forward() * 10.0f);
    StepSeconds(1.0f);
    // Spinning the wheels up from rest costs the truck some speed.
    const float speed = truck.forwardSpeed();
    // A disc's inertia acts like half its mass at the rim, so four wheels add 800 kg to the 6000.
    // Momentum then gives 10 × 6000 / 6800 = 8.8 m/s, less a little damping.
    EXPECT_GT(speed, 8.0f);
    truck.ForEachWheel([&](WheelCollider& wheel) {
        // Rolling without slip: at 8.8 m/s the circumference of 3.46 m gives about 153 rpm.
        EXPECT_NEAR(wheel.rpm(), 60.0f * speed / (glm::two_pi<float>() * kRadius), 1.0f);
        WheelHit hit;
        ASSERT_TRUE(wheel.GetGroundHit(hit));
        EXPECT_NEAR(hit.forwardSlip, 0.0f, 0.01f);
        EXPECT_NEAR(hit.sidewaysSlip, 0.0f, 0.01f);
        EXPECT_NEAR(glm::dot(hit.forwardDir, truck.forward()), 1.0f, 1e-3f);
    });
}

// With no torque a rolling truck keeps its speed: only the wheels' damping slows it, a few
// hundredths of a metre per second each second, on a floor of any size.
TEST_F(WheelTest, CoastingTruckKeepsItsSpeedOnAWideFloor) {
    Box("Runway", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 2000.0f});
    // Starts 100 m in from the runway's near end, which leaves 1900 m ahead.
    Truck truck = MakeTruck({0.0f, kRideHeight, -900.0f});
    StepSeconds(1.0f);
    truck.body->SetVelocity(truck.forward() * 15.0f);
    StepSeconds(1.0f);  // the wheels spin up
    const float start = truck.forwardSpeed();
    int airborne = 0;
    for (int step = 0; step < 150; ++step) {
        Step();
        // Counts wheel-steps, up to 600 here, so a single wheel lifting off for a single step
        // already fails the test.
        truck.ForEachWheel([&](WheelCollider& wheel) { airborne += !wheel.isGrounded(); });
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(start - truck.forwardSpeed(), 0.1f);
}

TEST_F(WheelTest, SlipSigns) {
    struct Case {
        const char* name;
        float speed;
        float motor;
        float brake;
        float side;
        // The sign rule under test: forward slip is negative when the wheel turns faster than the
        // ground passes and positive when it turns slower. A locked wheel is close to 1.
        float minForward;
        float maxForward;
        // Sideways slip has a lower bound only. It is positive when sliding right, and -0.05 lets
        // the straight-line cases be a little off zero.
        float minSideways;
    };
    const Case cases[] = {
        {"wheelspin", 0.0f, 30000.0f, 0.0f, 0.0f, -1.01f, -0.2f, -0.05f},
        {"locked", 10.0f, 0.0f, 50000.0f, 0.0f, 0.9f, 1.01f, -0.05f},
        // Standing still, the forward slip is a ratio of tiny speeds: only its range is sure.
        {"sliding right", 0.0f, 0.0f, 0.0f, 3.0f, -1.01f, 1.01f, 0.5f},
    };
    for (const Case& c : cases) {
        Reset();
        Truck truck = SettledTruck();
        truck.body->SetVelocity(truck.forward() * c.speed +
                                truck.root->transform().right() * c.side);
        truck.ForEachWheel([&](WheelCollider& wheel) {
            wheel.motorTorque = c.motor;
            wheel.brakeTorque = c.brake;
        });
        // Read after a few steps, while the truck is still moving at nearly the speed it was
        // given. Waiting longer would let the tyres bring the slide to an end.
        Step(5);
        truck.ForEachWheel([&](WheelCollider& wheel) {
            WheelHit hit;
            ASSERT_TRUE(wheel.GetGroundHit(hit)) << c.name;
            EXPECT_GE(hit.forwardSlip, c.minForward) << c.name;
            EXPECT_LE(hit.forwardSlip, c.maxForward) << c.name;
            EXPECT_GE(hit.sidewaysSlip, c.minSideways) << c.name;
        });
    }
}

// Locked wheels slide the truck to a halt; the tyres then hold it, and all that is left is
// the body rocking once on its springs (the centre of mass swings a little back and forth).
TEST_F(WheelTest, BrakingToAStopDoesNotJitter) {
    Truck truck = SettledTruck();
    // With sleeping off, the stillness measured below has to come from the tyres and not from the
    // body being frozen.
    truck.body->sleepThreshold = 0.0f;
    truck.body->SetVelocity(truck.forward() * 10.0f);
    Step();
    truck.ForEachWheel([](WheelCollider& wheel) { wheel.brakeTorque = 50000.0f; });
    int steps = 0;
    // The step limit turns a truck that never stops into a failure instead of an endless loop.
    while (truck.forwardSpeed() > 0.05f && steps < 200) {
        Step();
        ++steps;
    }
    ASSERT_LT(steps, 200) << "did not stop";
    const glm::vec3 stop = truck.root->transform().position();
    int reversals = 0;
    float previous = truck.forwardSpeed();
    for (int i = 0; i < 100; ++i) {
        Step();
        const float speed = truck.forwardSpeed();
        EXPECT_GT(speed, -0.1f) << "rolled back";
        EXPECT_LT(glm::length(truck.root->transform().position() - stop), 0.02f);
        // A reversal needs both readings more than 1e-4 m/s away from zero, so rounding noise
        // around a standstill isn't taken for jitter. Going from 0.002 to -0.001 counts; from
        // 0.00002 to -0.00003 doesn't.
        reversals += (speed > 1e-4f && previous < -1e-4f) || (speed < -1e-4f && previous > 1e-4f);
        previous = speed;
    }
    // Leaves room for the single rocking of the body, while tyres that push back and forth would
    // reverse far more often in 100 steps.
    EXPECT_LE(reversals, 3);
    EXPECT_LT(glm::length(truck.body->velocity()), 2e-3f);
    truck.ForEachWheel([](WheelCollider& wheel) { EXPECT_NEAR(wheel.rpm(), 0.0f, 1e-3f); });
}

TEST_F(WheelTest, ShrinkingRadiusWhileRollingKeepsTheLoadSteady) {
    Truck truck = SettledTruck();
    // Each wheel's load at rest is its own yardstick for the loads while the radius changes.
    std::array<float, 4> still{};
    for (size_t i = 0; i < 4; ++i) {
        WheelHit hit;
        ASSERT_TRUE(truck.wheels[i]->GetGroundHit(hit));
        still[i] = hit.force;
    }
    truck.body->SetVelocity(truck.forward() * 5.0f);
    Step(5);
    for (int i = 0; i <= 100; ++i) {  // 1 s of shrinking, then 1 s at the small radius
        // Shrinks by 2 mm a step from 0.55 to 0.45 m, with 0.50 at step 25, and the min holds it
        // there after step 50. One such step changes the spring force by 300 N, about 2% of a
        // wheel's load.
        const float radius = kRadius - 0.1f * std::min(float(i) / 50.0f, 1.0f);
        truck.ForEachWheel([&](WheelCollider& wheel) { wheel.radius = radius; });
        Step();
        for (size_t w = 0; w < 4; ++w) {
            WheelHit hit;
            ASSERT_TRUE(truck.wheels[w]->GetGroundHit(hit));
            EXPECT_GT(hit.force, 0.5f * still[w]) << "step " << i;
            EXPECT_LT(hit.force, 1.5f * still[w]) << "step " << i;
        }
    }
    // The suspension keeps its resting point, so the body sinks by just what the radius lost: from
    // 0.70 to 0.60 m.
    EXPECT_NEAR(truck.root->transform().position().y, kRideHeight - 0.1f, 0.02f);
}

TEST_F(WheelTest, SteeredTruckTurns) {
    Truck truck = SettledTruck();
    truck.wheels[0]->steerAngle = 20.0f;
    truck.wheels[1]->steerAngle = 20.0f;
    truck.ForEachWheel([](WheelCollider& wheel) { wheel.motorTorque = 1500.0f; });
    StepSeconds(4.0f);
    // Positive steering turns right, towards +x, as a positive yaw does.
    EXPECT_GT(truck.root->transform().position().x, 1.0f);
    EXPECT_GT(truck.root->transform().eulerAngles().y, 10.0f);
    // A left turn reported as, say, 340 degrees would pass the check above, so this one rules it
    // out.
    EXPECT_LT(truck.root->transform().eulerAngles().y, 180.0f);
}

TEST_F(WheelTest, GroundHitNamesTheColliderAndItsSharedMaterial) {
    TempDirectory data;
    std::filesystem::create_directories(data / "resources/Ground");
    data.WriteFile("resources/Ground/Mud.json", R"({"dynamicFriction": 0.3})");
    // The data root is shared by the whole process. It has to point at the temporary directory
    // before the material is looked up by its name, which leaves out the resources folder and the
    // extension.
    Resources::SetDataRoot(data.Path());
    GameObject& floor = Floor();
    floor.GetComponent<BoxCollider>()->sharedMaterial.Assign("Ground/Mud");
    Truck truck = MakeTruck({0.0f, kRideHeight, 0.0f});
    Step();
    WheelHit hit;
    ASSERT_TRUE(truck.wheels[2]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider.get(), floor.GetComponent<BoxCollider>());
    // Compares addresses: the hit must lead to the one loaded material, not to an equal copy.
    EXPECT_EQ(hit.collider->sharedMaterial.get(),
              Resources::Load<PhysicMaterial>("Ground/Mud").get());
    EXPECT_FLOAT_EQ(hit.collider->sharedMaterial->dynamicFriction, 0.3f);
    // Drops what was loaded from the temporary directory and puts the usual root back, so later
    // tests don't find this mud.
    Resources::UnloadAll();
    Resources::SetDataRoot(MUDTRUCK_DATA_DIR);
}

TEST_F(WheelTest, WheelsSenseTriggersAndTellTheirBody) {
    Floor();
    // The patch covers z from 7 to 9 m and is 0.4 m high. The chassis passes over it at 0.9 m, so
    // only wheels can set it off.
    GameObject& mud = Box("Mud", {0.0f, 0.2f, 8.0f}, {10.0f, 0.4f, 2.0f});
    mud.GetComponent<BoxCollider>()->isTrigger = true;
    Truck truck = MakeTruck({0.0f, kRideHeight, 0.0f});
    EventLog& frontLeft = truck.wheels[0]->gameObject().AddComponent<EventLog>();
    EventLog& truckLog = truck.root->AddComponent<EventLog>();
    truck.body->SetVelocity(truck.forward() * 5.0f);
    // At about 4.4 m/s once the wheels turn, the truck covers some 13 m. That takes the rear
    // wheels from z = -2 past the far edge as well.
    StepSeconds(3.0f);
    EXPECT_THAT(frontLeft.events, ::testing::ElementsAre("enter Mud", "exit Mud"));
    // One event per wheel reaches the body's object, while the wheel's own object above hears only
    // its own enter and exit.
    EXPECT_EQ(std::count(truckLog.events.begin(), truckLog.events.end(), "enter Mud"), 4);
}

// Drives over a height field with steering and a loose box, twice, and compares bit patterns.
TEST_F(WheelTest, SameInputsGiveBitIdenticalPoses) {
    const auto run = [this] {
        Reset();
        auto data = std::make_shared<TerrainData>(65, glm::vec3(128.0f, 6.0f, 128.0f));
        for (int j = 0; j < 65; ++j) {
            for (int i = 0; i < 65; ++i) {
                data->SetHeightSample(i, j, 0.5f + 0.2f * std::sin(i * 0.3f) * std::cos(j * 0.2f));
            }
        }
        GameObject& ground = scene().CreateObject("Ground");
        // Puts the middle of the 128 m terrain under the origin. The samples run from 0.3 to 0.7
        // of the 6 m height, so the ground lies between -1.2 and 1.2 m.
        ground.transform().SetPosition({-64.0f, -3.0f, -64.0f});
        ground.AddComponent<TerrainCollider>().terrainData = data;
        Truck truck = MakeTruck({0.0f, 2.5f, 0.0f});
        GameObject& crate = Box("Crate", {1.0f, 5.0f, 10.0f}, glm::vec3(1.0f));
        Body(crate, 100.0f);
        for (int i = 0; i < 150; ++i) {
            const float t = float(i) * kStep;
            truck.ForEachWheel([&](WheelCollider& wheel) { wheel.motorTorque = 3000.0f; });
            truck.wheels[0]->steerAngle = truck.wheels[1]->steerAngle = 15.0f * std::sin(t);
            Step();
        }
        std::vector<float> state;
        for (const Transform* t : {&truck.root->transform(), &crate.transform()}) {
            const glm::vec3 p = t->position();
            const glm::quat q = t->rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        // The wheels' spin is compared too, since a difference there might not have reached the
        // poses yet. Together that makes 18 floats.
        truck.ForEachWheel([&](WheelCollider& wheel) { state.push_back(wheel.rpm()); });
        return state;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: it tells 0.0 from -0.0 and allows no
    // tolerance.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The truck starts at x = z = 0, so these two values are its travel. Without this check two
    // runs that did nothing would pass.
    EXPECT_GT(std::abs(first[0]) + std::abs(first[2]), 3.0f) << "the truck should have moved";
}

}  // namespace
}  // namespace platform::test
