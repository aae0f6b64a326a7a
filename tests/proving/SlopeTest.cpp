#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "platform/render/Terrain.h"
#include "proving/ProvingGround.h"

namespace mudtruck::test {
namespace {

// The slope lanes: each rises from z = 20 along +z, then levels out.
struct Lane {
    float x;
    float degrees;
    float run;  // metres along z to the top
};
constexpr Lane k15Degrees{48.0f, 15.0f, 20.0f};
constexpr Lane k25Degrees{72.0f, 25.0f, 14.0f};
constexpr float kFoot = 20.0f;

class SlopeTest : public ProvingGround {
protected:
    // The ground's steepness half-way up a lane, from the terrain itself.
    float GroundDegrees(const Lane& lane) {
        platform::GameObject* ground = scene().Find("Ground");
        const glm::vec3 corner = ground->transform().position();
        const glm::vec3 normal =
            ground->GetComponent<platform::Terrain>()->terrainData()->GetInterpolatedNormal(
                lane.x - corner.x, kFoot + lane.run * 0.5f - corner.z);
        return glm::degrees(std::acos(normal.y));
    }
    static float Rise(const Lane& lane) { return lane.run * std::tan(glm::radians(lane.degrees)); }
};

TEST_F(SlopeTest, FourWheelDriveClimbsTheTwentyFiveDegreeSlope) {
    ASSERT_NEAR(GroundDegrees(k25Degrees), 25.0f, 0.05f);
    PlaceTruck({k25Degrees.x, 0.05f, kFoot - 12.0f});
    SetDrive(k4WD);
    StartEngine();
    Throttle(1.0f);
    Seconds(12.0);
    const glm::vec3 at = truck().position();
    EXPECT_GT(at.z, kFoot + k25Degrees.run + 2.0f) << "on the top";
    EXPECT_NEAR(at.y, Rise(k25Degrees), 0.2f);
}

// Parked on the 15 degree slope at the frame rates of slow phones, desktops and fast screens.
class ParkHoldTest : public SlopeTest, public testing::WithParamInterface<int> {};

TEST_P(ParkHoldTest, ParkedOnTheFifteenDegreeSlopeTheTruckMovesLessThanATenthOfAMetreInAMinute) {
    const double frame = 1.0 / GetParam();
    ASSERT_NEAR(GroundDegrees(k15Degrees), 15.0f, 0.05f);
    const float along = k15Degrees.run * 0.5f;
    PlaceTruck({k15Degrees.x, along * std::tan(glm::radians(15.0f)) + 0.05f, kFoot + along}, 15.0f);
    SetLever(kPark);
    Seconds(2.0, frame);  // settles on its springs
    ASSERT_TRUE(car().ParkPos);
    const glm::vec3 parked = truck().position();
    Seconds(60.0, frame);
    EXPECT_LT(glm::distance(truck().position(), parked), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParkHoldTest, testing::Values(30, 60, 120, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

}  // namespace
}  // namespace mudtruck::test
