/*
 * Puts a copy of the on-screen controls template into the truck scene and drives the truck through
 * it with a scripted pointer. SetUp registers the components before the base fixture is set up;
 * the test then checks the copy's references, lets the scene run so that one steering control is
 * chosen, and presses the gas pedal by its place on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Backends.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/TemplateLibrary.h"
#include "support/InputEvents.h"
#include "truck/LeverRig.h"
#include "vdx/VDX_MobileButtons.h"

namespace {

using mudtruck::VDX_MobileButtons;

class ControlsTemplateTest : public LeverRig {
protected:
    void SetUp() override {
        mudtruck::RegisterComponents();
        LeverRig::SetUp();
    }
    void Press(glm::vec2 at) {
        auto script = testsupport::Script(
            {testsupport::PointerEvent(platform::Time::frameCount(), at, "press")});
        // A failed ASSERT returns from Press alone, so the calling test would carry on without the
        // pointer event.
        ASSERT_TRUE(script);
        engine.SetInputScript(std::move(*script));
    }
};

TEST_F(ControlsTemplateTest, TheOnScreenControlsTemplateDrivesTheTruck) {
    std::string error;
    platform::GameObject* original = platform::TemplateLibrary::Get("VDX_MobileControls", error);
    ASSERT_NE(original, nullptr) << error;
    platform::GameObject& copy = platform::ObjectCopier::Instantiate(*original, scene());
    auto* buttons = copy.GetComponent<VDX_MobileButtons>();
    ASSERT_NE(buttons, nullptr);
    const platform::RefBase* controls[] = {&buttons->gasButton,       &buttons->brakeButton,
                                           &buttons->leftButton,      &buttons->rightButton,
                                           &buttons->handbrakeButton, &buttons->steeringWheel};
    for (const platform::RefBase* control : controls) {
        EXPECT_TRUE(*control);
    }
    // Frames must pass before the active states are read, since the choice between wheel and arrow
    // buttons is made while the scene runs.
    Run(0.1);
    EXPECT_TRUE(buttons->steeringWheel->gameObject().activeSelf());
    EXPECT_FALSE(buttons->leftButton->gameObject().activeSelf());

    const glm::vec2 pedal = testsupport::Centre(buttons->gasButton->gameObject());
    EXPECT_GT(pedal.x, 1000.0f);  // bottom right of the 1280 × 720 screen
    EXPECT_LT(pedal.y, 300.0f);
    Press(pedal);
    Run(0.5);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
}

}  // namespace
