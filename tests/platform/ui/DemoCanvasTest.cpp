/*
 * Fetches the DemoCanvas template, copies it into the test scene and checks that the copied
 * widgets hold their set values and can be turned into draw batches.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/LogCapture.h"
#include "platform/graphics/CanvasDrawList.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiTestBase.h"

namespace {

class DemoCanvasTest : public UiTestBase {};

TEST_F(DemoCanvasTest, DemoDisplayLoadsAndDrawsItsWidgetsInBothFonts) {
    platform::RegisterUiComponents();
    // Opened before the template is fetched, so errors logged while loading, copying or drawing
    // all reach the count at the end.
    platform::LogCapture log(platform::LogCapture::Echo::Keep);
    std::string error;
    platform::GameObject* demo = platform::TemplateLibrary::Get("DemoCanvas", error);
    ASSERT_NE(demo, nullptr) << error;
    platform::ObjectCopier::Instantiate(*demo, scene);

    EXPECT_EQ(scene.FindObjectOfType<platform::Slider>()->value(), 0.6f);
    EXPECT_TRUE(scene.FindObjectOfType<platform::Toggle>()->isOn());
    EXPECT_EQ(scene.FindObjectOfType<platform::Dropdown>()->captionText->text, "High");
    // Labels that share a font add the same address, so the set's size is the number of different
    // fonts in use, however many labels there are.
    std::set<platform::Font*> fonts;
    for (platform::Text* label : scene.FindObjectsOfType<platform::Text>()) {
        fonts.insert(&label->usedFont());
    }
    EXPECT_EQ(fonts.size(), 2u);

    const auto list = platform::CollectCanvasDrawList(scene, {1280.0f, 720.0f});
    EXPECT_GT(list.batches.size(), 4u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
