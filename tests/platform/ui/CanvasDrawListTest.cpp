/*
 * Checks the vertex, index and batch lists that a scene's canvas widgets are turned into for
 * drawing. Widgets are built under a canvas, collected for a given screen size, and then judged by
 * pixel position, colour, texture and order. Textures are looked up by name in the static
 * SpriteLibrary, so the fixture clears it after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/CanvasDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestBase.h"

namespace {

using platform::CanvasDrawList;
using platform::GameObject;

// Starts inside out, with min above max, so that the first point sets both corners. A batch
// without indices would leave it that way.
struct Box {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

// The pixel bounds of a batch's triangles.
Box BoundsOf(const CanvasDrawList& list, const platform::CanvasBatch& batch) {
    Box box;
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        const glm::vec2 p = list.vertices[list.indices[i]].position;
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

class CanvasDrawListTest : public UiTestBase {
protected:
    // Overriding replaces the base class's teardown, so it has to be called explicitly.
    void TearDown() override {
        platform::SpriteLibrary::Clear();
        UiTestBase::TearDown();
    }
};

TEST_F(CanvasDrawListTest, WidgetsLandOnScreenPixelsAfterScaling) {
    GameObject& canvas = MakeCanvas({1280.0f, 720.0f});
    // The expected box follows from the canvas centre at (640, 360). Moved by (100, 50) the middle
    // is (740, 410), and half the size to either side gives 640 to 840 by 360 to 460, which halves
    // to 320 to 420 by 180 to 230.
    GameObject& panel = MakeWidget("panel", canvas, {100.0f, 50.0f}, {200.0f, 100.0f});
    panel.AddComponent<platform::Image>().color = {0.0f, 1.0f, 0.0f, 0.5f};
    GameObject& corner = scene.CreateObject("corner", &canvas.transform());
    auto& rect = corner.AddComponent<platform::RectTransform>();
    // With anchors and pivot at zero, the position is measured from the canvas origin to the
    // widget's own corner. The square covers 10 to 50 units, hence 5 to 25 pixels.
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
    rect.sizeDelta = {40.0f, 40.0f};
    rect.SetAnchoredPosition({10.0f, 10.0f});
    platform::SpriteLibrary::Register("badge", std::make_shared<platform::Texture>(4, 4));
    corner.AddComponent<platform::RawImage>().texture = "badge";

    // Drawn for a 640×360 screen: half a pixel per unit, whatever Screen says.
    const CanvasDrawList list = platform::CollectCanvasDrawList(scene, {640.0f, 360.0f});
    ASSERT_EQ(list.batches.size(), 2u);
    const Box panelBox = BoundsOf(list, list.batches[0]);
    EXPECT_EQ(panelBox.min, glm::vec2(320.0f, 180.0f));
    EXPECT_EQ(panelBox.max, glm::vec2(420.0f, 230.0f));
    EXPECT_EQ(list.batches[0].texture, nullptr);
    EXPECT_EQ(list.vertices[list.indices[0]].colour, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    const Box cornerBox = BoundsOf(list, list.batches[1]);
    EXPECT_EQ(cornerBox.min, glm::vec2(5.0f, 5.0f));
    EXPECT_EQ(cornerBox.max, glm::vec2(25.0f, 25.0f));
    EXPECT_EQ(list.batches[1].texture, platform::SpriteLibrary::Get("badge").get());
}

TEST_F(CanvasDrawListTest, HierarchyOrderDecidesWhatIsDrawnOnTop) {
    GameObject& canvas = MakeCanvas();
    GameObject& back = MakeWidget("back", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    // Back, child and front each have full strength in a different channel, red, blue and green,
    // so one component is enough to identify a quad below.
    back.AddComponent<platform::Image>().color = {1.0f, 0.0f, 0.0f, 1.0f};
    GameObject& child = MakeWidget("child", back, {0.0f, 0.0f}, {10.0f, 10.0f});
    child.AddComponent<platform::Image>().color = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& front = MakeWidget("front", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    front.AddComponent<platform::Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
    GameObject& hidden = MakeWidget("hidden", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    hidden.AddComponent<platform::Image>();
    hidden.SetActive(false);
    GameObject& label = MakeWidget("label", canvas, {0.0f, 0.0f}, {300.0f, 50.0f});
    label.AddComponent<platform::Text>().text = "Hi";

    const CanvasDrawList list = platform::CollectCanvasDrawList(scene, {1280.0f, 720.0f});
    // Plain quads follow each other in one batch: back, its child, then front; the label
    // needs its glyph atlas.
    ASSERT_EQ(list.batches.size(), 2u);
    // A quad takes 6 indices, so 18 means three widgets. The inactive one would have made it 24.
    EXPECT_EQ(list.batches[0].indexCount, 3u * 6u);
    EXPECT_NE(list.batches[1].texture, nullptr);
    const auto colourOfQuad = [&](int quad) {
        // Quads lie one after another in the index list, so quad 2 starts at index 12.
        return list.vertices[list.indices[quad * 6]].colour;
    };
    EXPECT_EQ(colourOfQuad(0).x, 1.0f);
    EXPECT_EQ(colourOfQuad(1).z, 1.0f);
    EXPECT_EQ(colourOfQuad(2).y, 1.0f);
    // The largest index must still point at a vertex. This would catch indices that were not
    // offset correctly when widgets were joined in one list.
    const uint32_t top = *std::max_element(list.indices.begin(), list.indices.end());
    EXPECT_LT(top, list.vertices.size());
}

// A fully see-through widget (a touch area, a faded-out overlay) adds nothing to draw; a
// faint one still counts.
TEST_F(CanvasDrawListTest, FullySeeThroughWidgetsAreLeftOut) {
    GameObject& canvas = MakeCanvas();
    GameObject& touch = MakeWidget("touch area", canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
    touch.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    GameObject& faint = MakeWidget("faint", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    faint.AddComponent<platform::Image>().color = {1.0f, 1.0f, 1.0f, 0.01f};

    const CanvasDrawList list = platform::CollectCanvasDrawList(scene, {1280.0f, 720.0f});
    ASSERT_EQ(list.batches.size(), 1u);
    // Six indices are a single quad, and its alpha of 0.01 shows that it is the faint widget and
    // not the full-screen one.
    EXPECT_EQ(list.indices.size(), 6u);
    EXPECT_EQ(list.vertices[list.indices[0]].colour.w, 0.01f);
}

}  // namespace
