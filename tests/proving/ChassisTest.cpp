// The body leaning on its springs: away from a turn, nose down under braking.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "proving/ProvingGround.h"
#include "vdx/VDX_Chassis.h"

namespace mudtruck::test {
namespace {

constexpr glm::vec3 kRunway{-30.0f, 0.05f, -28.0f};

class ChassisTest : public ProvingGround {
protected:
    platform::Transform& MakeBody() {
        platform::GameObject& body = scene().CreateObject("Body", &truck());
        body.AddComponent<VDX_Chassis>().car = &car();
        return body.transform();
    }
};

TEST_F(ChassisTest, TheBodyLeansAwayFromATurnAndDipsUnderBraking) {
    platform::Transform& body = MakeBody();
    PlaceTruck(kRunway);
    StartEngine();
    Throttle(1.0f);
    Seconds(4.0);
    EXPECT_GT(glm::dot(body.forward(), truck().up()), 0.0f) << "the nose lifts under throttle";

    platform::Input::SetAxis("Horizontal", 1.0f);
    Seconds(1.5);
    ASSERT_GT(body.gameObject().GetComponent<VDX_Chassis>()->roll(), 0.5f);
    EXPECT_LT(glm::dot(body.up(), truck().right()), 0.0f) << "a right turn leans it left";

    platform::Input::SetAxis("Horizontal", 0.0f);
    Throttle(-1.0f);
    Seconds(0.5);
    EXPECT_GT(body.gameObject().GetComponent<VDX_Chassis>()->pitch(), 0.5f);
    EXPECT_LT(glm::dot(body.forward(), truck().up()), -0.005f) << "braking dips the nose";
}

}  // namespace
}  // namespace mudtruck::test
