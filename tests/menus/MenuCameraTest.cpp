// The main menu's camera shows the truck from its view points, stepped by the buttons below.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MenuTestBase.h"
#include "cameras/CameraViewGamepLay.h"
#include "platform/render/Camera.h"

namespace {

class MenuCameraTest : public MenuTestBase {
protected:
    // Adding 0.5 rounds to the nearest whole frame, so a quotient such as 59.999 runs 60 frames
    // and not 59.
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            engine.Frame(kFrame);
        }
    }
    float DistanceTo(const std::string& point) {
        return glm::distance(platform::Camera::main()->transform().position(),
                             Object(point).transform().position());
    }
};

TEST_F(MenuCameraTest, TheButtonsGlideTheCameraRoundTheTruckAndBack) {
    Open(kMenu);
    const auto* view =
        platform::Camera::main()->gameObject().GetComponent<mudtruck::CameraViewGamepLay>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->enabled()) << "all six view points are there";
    EXPECT_LT(DistanceTo("Truck/CamSolPos"), 0.01f) << "the menu opens on view 0";
    // Next View goes round three views: sol, head, cab and back to sol. The glides get seconds to
    // run and a looser tolerance than the opening position, while the cab's camera is checked
    // straight after the click.
    ClickOn("Canvas/View Buttons/Next View");
    Run(3.0);
    EXPECT_LT(DistanceTo("Truck/CamHeadPos"), 0.05f);
    ClickOn("Canvas/View Buttons/Next View");
    EXPECT_TRUE(Shown("Truck/indoorcamera")) << "the cab's own camera shows";
    ClickOn("Canvas/View Buttons/Next View");
    EXPECT_FALSE(Shown("Truck/indoorcamera"));
    Run(3.0);
    EXPECT_LT(DistanceTo("Truck/CamSolPos"), 0.05f);

    ClickOn("Canvas/View Buttons/Get In");
    // Getting in passes through two views on the way, hence the longer run than for a single step.
    Run(5.0);
    EXPECT_LT(DistanceTo("Truck/indoorcamera"), 0.05f) << "by way of views 4 and 5";
    ClickOn("Canvas/View Buttons/Back");
    Run(5.0);
    EXPECT_LT(DistanceTo("Truck/CamSolPos"), 0.05f);
}

}  // namespace
