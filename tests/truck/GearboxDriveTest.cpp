#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/input/Input.h"
#include "truck/TruckFixture.h"

namespace mudtruck::test {
namespace {

// Holds a body at one velocity at the start of every physics step, before the truck reads it.
class SpeedPin : public platform::Component {
    MUD_COMPONENT(SpeedPin)
public:
    platform::Rigidbody* body = nullptr;
    glm::vec3 velocity{0.0f};
    void FixedUpdate() override {
        if (body != nullptr) {
            body->SetVelocity(velocity);
        }
    }
};

class GearboxDriveTest : public TruckTest {
protected:
    void SetUp() override {
        TruckTest::SetUp();
        UsePhysics(Physics::Bullet);
        platform::GameObject& floor = scene().CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<platform::BoxCollider>().size = {400.0f, 1.0f, 2000.0f};
        pin_ = &scene().CreateObject("Pin").AddComponent<SpeedPin>();
        truck_ = MakeTruck({0.0f, 0.8f, -900.0f});
        // A light, quick truck so the test reaches the higher gears in little time.
        car().maxspeed = 80.0f;
        car().engineTorque = 6000.0f;
        // A short change, so the coasting truck keeps its speed through it.
        car().gearShiftingDelay = 0.1f;
        Seconds(2.1f);
    }

    VDX_CarControllerV3& car() { return *truck_.car; }

    Truck truck_;
    SpeedPin* pin_ = nullptr;
};

// Every change the gearbox starts while driving has its reason: an upshift at or above the
// current gear's target speed, or a downshift below 0.8 of the lower gear's.
TEST_F(GearboxDriveTest, FullThrottleShiftsUpByTheTargetSpeedsAndBrakingShiftsBackDown) {
    int upshifts = 0;
    int downshifts = 0;
    bool changing = false;
    const auto drive = [&](float throttle, int frames) {
        platform::Input::SetAxis("Vertical", throttle);
        for (int i = 0; i < frames; ++i) {
            const int gear = car().currentGear;
            Frames(1);
            if (!car().changingGear || changing) {
                changing = car().changingGear;
                continue;
            }
            changing = true;
            const float speed = car().speed;
            // The top gear has no upshift speed: a change there can only be a downshift.
            const auto& targets = car().targetSpeedForGear;
            if (size_t(gear) < targets.size() && speed >= targets[size_t(gear)]) {
                ++upshifts;
            } else {
                ASSERT_GE(gear, 1);
                EXPECT_LT(speed, 0.8f * targets[size_t(gear - 1)]);
                ++downshifts;
            }
        }
    };
    drive(1.0f, 1000);
    EXPECT_GE(upshifts, 1);
    // The fixture's brakes stop it from the top speed in a little over 20 s.
    drive(-1.0f, 1400);
    EXPECT_GE(downshifts, 1);
    EXPECT_EQ(car().currentGear, 0);
    EXPECT_LT(car().speed, 1.0f);
}

TEST_F(GearboxDriveTest, UpshiftStartsWhenTheSpeedReachesTheTargetExactly) {
    platform::Input::SetAxis("Vertical", 1.0f);
    car().autoGenerateTargetSpeedsForChangingGear = false;
    car().targetSpeedForGear = {1000.0f, 1000.0f, 1000.0f, 1000.0f, 1000.0f};
    pin_->body = truck_.body;
    pin_->velocity = truck_.root->transform().forward() * (20.0f / 3.6f);
    Seconds(1.0f);
    ASSERT_GT(truck_.wheels[0]->wheelCollider().rpm(), 0.0f);
    const float speed = car().speed;
    ASSERT_EQ(car().currentGear, 0);
    car().targetSpeedForGear[0] = std::nextafter(speed, std::numeric_limits<float>::max());
    Frames(5);
    ASSERT_EQ(car().speed, speed) << "the pinned speed reads the same every step";
    EXPECT_FALSE(car().changingGear) << "just below the target";
    car().targetSpeedForGear[0] = speed;
    Frames(1);

    EXPECT_TRUE(car().changingGear);
    Seconds(0.2f);
    EXPECT_EQ(car().currentGear, 1);
}

TEST_F(GearboxDriveTest, StabilityFlagsCompareTheSummedSideSlipWithTheThreshold) {
    // The front tyres of a full-lock turn at speed slip about 0.14 rad together: a lower
    // threshold than the default makes both flag states show.
    car().ESPThreshold = 0.1f;
    platform::Input::SetAxis("Vertical", 1.0f);
    platform::Input::SetAxis("Horizontal", 1.0f);
    bool sawOver = false;
    bool sawSteady = false;
    for (int i = 0; i < 500; ++i) {
        Frames(1);
        const VDX_CarControllerV3& c = car();
        ASSERT_EQ(c.overSteering, std::abs(c.frontSlip) >= c.ESPThreshold) << c.frontSlip;
        ASSERT_EQ(c.underSteering, std::abs(c.rearSlip) >= c.ESPThreshold) << c.rearSlip;
        ASSERT_EQ(c.ESPAct, c.overSteering || c.underSteering);
        (c.overSteering ? sawOver : sawSteady) = true;
    }
    EXPECT_TRUE(sawOver) << "a full-lock turn at speed passes the lowered threshold";
    EXPECT_TRUE(sawSteady);
}

}  // namespace
}  // namespace mudtruck::test
