// The truck's sprung body leaning on its springs: away from a turn, nose down under braking,
// with the cab's crew, controls and the driver's eyes leaning with it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "platform/input/Input.h"
#include "proving/ProvingGround.h"
#include "support/GameScenes.h"
#include "vdx/VDX_Chassis.h"

namespace mudtruck::test {
namespace {

constexpr glm::vec3 kRunway{-30.0f, 0.05f, -28.0f};

// What sits in the cab and must move with it, or it would clip through the cab's walls.
constexpr const char* kCabContents[] = {
    "Truck/Chassis/Cab Crew/Driver",
    "Truck/Chassis/Cab Crew/Kesto_Decimated",
    "Truck/Chassis/Cab Crew/Steering Wheel",
    "Truck/Chassis/Cab Crew/Gear Knob",
    "Truck/Chassis/DriverEyes",
};

class ChassisTest : public ProvingGround {
protected:
    platform::Transform& Find(const char* path) { return ObjectByPath(scene(), path).transform(); }
    // Where each of the cab's contents sits in the drawn body's own frame.
    std::vector<glm::vec3> InBody() {
        const platform::Transform& body = Find("Truck/Chassis/Body");
        std::vector<glm::vec3> places;
        for (const char* path : kCabContents) {
            places.push_back(body.InverseTransformPoint(Find(path).position()));
        }
        return places;
    }
    void ExpectCrewInPlace(const std::vector<glm::vec3>& rest) {
        const std::vector<glm::vec3> now = InBody();
        for (size_t i = 0; i < rest.size(); ++i) {
            EXPECT_LT(glm::distance(now[i], rest[i]), 1e-3f) << kCabContents[i];
        }
    }
};

TEST_F(ChassisTest, TheBodyLeansAwayFromATurnAndDipsUnderBraking) {
    platform::Transform& chassis = Find("Truck/Chassis");
    const VDX_Chassis* lean = chassis.gameObject().GetComponent<VDX_Chassis>();
    ASSERT_NE(lean, nullptr) << "the truck gives its chassis the lean at creation";
    const std::vector<glm::vec3> crewRest = InBody();
    // The body's own axes in the truck's frame: x right, y up, z forward.
    const auto up = [&] { return chassis.localRotation() * glm::vec3(0.0f, 1.0f, 0.0f); };
    const auto forward = [&] { return chassis.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f); };

    PlaceTruck(kRunway);
    StartEngine();
    Throttle(1.0f);
    Seconds(4.0);
    EXPECT_GT(forward().y, 0.0f) << "the nose lifts under throttle";

    platform::Input::SetAxis("Horizontal", 1.0f);
    Seconds(1.5);
    ASSERT_GT(lean->roll(), 0.5f);
    EXPECT_LT(up().x, -0.005f) << "a right turn leans it left, away from the turn";
    ExpectCrewInPlace(crewRest);

    platform::Input::SetAxis("Horizontal", 0.0f);
    Throttle(-1.0f);
    Seconds(0.5);
    EXPECT_GT(lean->pitch(), 0.5f);
    EXPECT_LT(forward().y, -0.005f) << "braking dips the nose";
    ExpectCrewInPlace(crewRest);
}

}  // namespace
}  // namespace mudtruck::test
