/*
 * Checks where widgets end up on the screen, from the canvas scale through anchors and pivots to
 * pointer hits. A Canvas layout sets the root's size and scale from the screen, and each
 * RectTransform then derives its place from its parent's rectangle. Positions can also be written
 * through the plain transform, and these tests fix how such writes and the anchored position
 * agree. Corners are numbered from the lower left clockwise, so 0 is lower left, 1 upper left and
 * 2 upper right, with y pointing up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ObjectCopier.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiTestBase.h"
#include "support/TempDirectory.h"

namespace {

using platform::CanvasScaler;
using platform::GameObject;
using platform::RectTransform;

// A screen size and a width-or-height match, with the scale factor they should give for a 1280×720
// reference.
struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

TEST(CanvasScalerTest, ScalesTheReferenceLayoutToTheScreen) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1280.0f, 720.0f};
    // At 2560×720 the width ratio is 2 and the height ratio 1. Match 0 takes the width, match 1
    // the height, and 0.5 gives 2^0.5 × 1^0.5 = 1.414, a geometric mean and not the plain average
    // of 1.5.
    const ScaleCase cases[] = {
        {{1280.0f, 720.0f}, 0.0f, 1.0f},        {{1920.0f, 1080.0f}, 0.0f, 1.5f},
        {{2560.0f, 720.0f}, 0.0f, 2.0f},        {{2560.0f, 720.0f}, 1.0f, 1.0f},
        {{2560.0f, 720.0f}, 0.5f, 1.41421356f}, {{640.0f, 720.0f}, 0.0f, 0.5f},
    };
    for (const ScaleCase& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // In this mode the given factor is returned as it is, whatever the screen size or reference.
    scaler.uiScaleMode = platform::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({300.0f, 200.0f}), 2.0f);
}

class LayoutTest : public UiTestBase {};

TEST_F(LayoutTest, CornerAnchoredWidgetFollowsItsCornerWhenTheScreenChanges) {
    GameObject& canvas = MakeCanvas({1280.0f, 720.0f});
    GameObject& badge = scene.CreateObject("badge", &canvas.transform());
    auto& rect = badge.AddComponent<RectTransform>();
    // With anchor and pivot both at the upper right, the anchored position is the distance between
    // the widget's own upper-right corner and the parent's: 1280 - 10 and 720 - 20.
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(1.0f);
    rect.sizeDelta = {100.0f, 50.0f};
    rect.SetAnchoredPosition({-10.0f, -20.0f});

    EXPECT_EQ(rect.GetWorldCorners()[2], glm::vec2(1270.0f, 700.0f));
    canvas.GetComponent<platform::Canvas>()->Layout({2560.0f, 1080.0f});
    // Scale 2 (width matched), the root is 1280×540 units; the badge keeps its offset.
    EXPECT_EQ(rect.GetWorldCorners()[2], glm::vec2(2540.0f, 1040.0f));
    // The 100×50 badge takes 200×100 pixels at scale 2, so its lower-left corner is at 2540 - 200
    // and 1040 - 100.
    EXPECT_EQ(rect.GetWorldCorners()[0], glm::vec2(2340.0f, 940.0f));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(-10.0f, -20.0f));
}

TEST_F(LayoutTest, StretchedWidgetsTakeTheirSizeFromTheParent) {
    GameObject& canvas = MakeCanvas();
    GameObject& bar = scene.CreateObject("bar", &canvas.transform());
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    // Across spread anchors the size is added to the anchor span: 1280 - 40 = 1240, leaving 20 on
    // each side. Vertically the anchors coincide, so 30 is the height itself.
    rect.sizeDelta = {-40.0f, 30.0f};
    rect.SetAnchoredPosition({0.0f, 10.0f});

    const auto corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[0], glm::vec2(20.0f, 10.0f));
    EXPECT_EQ(corners[2], glm::vec2(1260.0f, 40.0f));
    EXPECT_FLOAT_EQ(rect.rect().width(), 1240.0f);
}

TEST_F(LayoutTest, TransformWritesMoveWidgetsRelativeToTheParentPivot) {
    GameObject& canvas = MakeCanvas();
    GameObject& icon = MakeWidget("icon", canvas, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* rect = icon.GetComponent<RectTransform>();
    // The anchors are at the parent's centre, where its pivot is too, so the local position and
    // the anchored position are the same numbers here.
    icon.transform().SetLocalPosition({61.0f, -510.0f, 0.0f});
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(61.0f, -510.0f));
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    // New anchors keep the anchored position, so the widget moves with its anchor.
    canvas.GetComponent<platform::Canvas>()->Layout({1280.0f, 720.0f});
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(61.0f, -510.0f));
    // The anchor is now the screen's lower-left corner at (0, 0), so the world position equals the
    // anchored one. With the centre anchor it was (640 + 61, 360 - 510) = (701, -150).
    EXPECT_EQ(glm::vec2(icon.transform().position()), glm::vec2(61.0f, -510.0f));
}

// The layout runs every frame but works only after a change; every kind of change must still
// show at the next layout, and with none the widgets' transforms are left alone.
TEST_F(LayoutTest, RepeatedLayoutsFollowEveryChangeAndLeaveSettledWidgetsAlone) {
    GameObject& canvas = MakeCanvas();
    auto& root = *canvas.GetComponent<platform::Canvas>();
    const auto layout = [&] { root.Layout({1280.0f, 720.0f}); };
    GameObject& panel = MakeWidget("panel", canvas, {0.0f, 0.0f}, {400.0f, 200.0f});
    GameObject& bar = MakeWidget("bar", panel, {0.0f, 0.0f}, {0.0f, 20.0f});
    auto& barRect = *bar.GetComponent<RectTransform>();
    // The bar spans the panel's top edge and hangs down from it. The panel covers x 440 to 840 and
    // y 260 to 460, so the bar's lower-left corner is (440, 460 - 20).
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {0.5f, 1.0f};
    layout();
    const auto barCorners = [&] { return barRect.GetWorldCorners(); };
    EXPECT_EQ(barCorners()[0], glm::vec2(440.0f, 440.0f));

    // An unchanged revision shows that the layout did not write to the transform at all, which
    // comparing positions could not tell from writing the same value again.
    const uint64_t settled = bar.transform().revision();
    const uint64_t placed = canvas.transform().revision();
    layout();
    layout();
    EXPECT_EQ(bar.transform().revision(), settled);
    EXPECT_EQ(canvas.transform().revision(), placed);

    // The parent grows: the stretched bar follows its top edge and width.
    panel.GetComponent<RectTransform>()->sizeDelta = {600.0f, 300.0f};
    layout();
    // The panel now spans x 340 to 940 with its top at 360 + 150 = 510, and the bar keeps its
    // height of 20 below that.
    EXPECT_EQ(barCorners()[0], glm::vec2(340.0f, 490.0f));
    EXPECT_EQ(barCorners()[2], glm::vec2(940.0f, 510.0f));

    // Moved to another parent: it takes that parent's top edge.
    GameObject& footer = MakeWidget("footer", canvas, {0.0f, -300.0f}, {200.0f, 100.0f});
    bar.transform().SetParent(&footer.transform(), false);
    // The footer is still 100 high here, so 50 above its centre is its top edge and the bar sits
    // on its anchor with no offset.
    bar.transform().SetLocalPosition({0.0f, 50.0f, 0.0f});
    layout();
    // Shrinking the footer afterwards tells an anchored bar from one fixed at 50: the top edge is
    // now 60 + 30 = 90, and the bar must come down with it.
    footer.GetComponent<RectTransform>()->sizeDelta = {200.0f, 60.0f};
    layout();
    EXPECT_EQ(barCorners()[2], glm::vec2(740.0f, 90.0f));

    // Code moved the display root itself: the layout puts it back on the screen.
    canvas.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    layout();
    // The root's pivot belongs in the middle of the screen, at half of 1280×720.
    EXPECT_EQ(glm::vec2(canvas.transform().position()), glm::vec2(640.0f, 360.0f));
}

TEST_F(LayoutTest, FilePlacesAreKeptByCopiesAndGiveWayToCodeAfterwards) {
    // The file names its components by type, so the types must be registered before the builder
    // reads it.
    platform::RegisterUiComponents();
    TempDirectory dir;
    const auto file = dir.WriteFile("hud.json", R"({"objects": [{
        "name": "Canvas",
        "components": [{"type": "Canvas"}],
        "children": [{
            "name": "Speed",
            "components": [{"type": "RectTransform", "fields": {
                "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                "sizeDelta": [200, 80], "anchoredPosition": [30, -40]}}]
        }]
    }]})");
    platform::SceneBuilder builder(file, scene);
    ASSERT_TRUE(builder.BuildAll()) << builder.error();
    builder.Wake();
    GameObject* speed = scene.Find("Canvas/Speed");
    ASSERT_NE(speed, nullptr);
    // Corner 1 is the upper left, which is also the pivot: 0 + 30 and 720 - 40.
    EXPECT_EQ(speed->GetComponent<RectTransform>()->GetWorldCorners()[1], glm::vec2(30.0f, 680.0f));

    // The copy gets the same parent as the original, so the anchored position refers to the same
    // rectangle and can be compared directly.
    GameObject& copy = platform::ObjectCopier::Instantiate(
        *speed, scene, {.position = {}, .rotation = {}, .parent = speed->transform().parent()});
    EXPECT_EQ(copy.GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(30.0f, -40.0f));
    // The file's place, seen from the canvas centre, is (-640 + 30, 360 - 40) = (-610, 320).
    // Writing a very different place makes it obvious if the next layout puts the file's values
    // back.
    copy.transform().SetLocalPosition({599.0f, -37.0f, 0.0f});
    copy.transform().SetLocalRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 0, 1)));
    scene.Find("Canvas")->GetComponent<platform::Canvas>()->Layout({1280.0f, 720.0f});
    // The copy's place is the code's; the original keeps the file's.
    EXPECT_EQ(glm::vec2(copy.transform().localPosition()), glm::vec2(599.0f, -37.0f));
    EXPECT_EQ(speed->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(30.0f, -40.0f));
}

TEST_F(LayoutTest, PointerHitsTheTopmostTargetUnderItAfterScaling) {
    // Reference 1280×720 on a 640×360 screen: every display unit is half a pixel.
    platform::Screen::SetSize(640, 360);
    // Made after the screen size is set, as the test never calls Layout itself to bring the canvas
    // up to date.
    GameObject& canvas = MakeCanvas({1280.0f, 720.0f});
    GameObject& panel = MakeWidget("panel", canvas, {200.0f, 0.0f}, {400.0f, 400.0f});
    auto& panelImage = panel.AddComponent<platform::Image>();
    GameObject& knob = MakeWidget("knob", panel, {100.0f, 0.0f}, {100.0f, 100.0f});
    auto& knobImage = knob.AddComponent<platform::Image>();
    // Covers the knob exactly and is its child, so it would be the topmost hit if inactive objects
    // were not left out.
    GameObject& hidden = MakeWidget("hidden", knob, {0.0f, 0.0f}, {100.0f, 100.0f});
    hidden.AddComponent<platform::Image>();
    hidden.SetActive(false);

    // The expected target for a pixel; null means that the pointer meets nothing.
    struct Probe {
        glm::vec2 pixel;
        platform::Graphic* expected;
    };
    // The panel covers pixels 320..520 across, the knob 445..495 (centre 470, 180).
    const Probe probes[] = {{{470.0f, 180.0f}, &knobImage},  {{447.0f, 180.0f}, &knobImage},
                            {{443.0f, 180.0f}, &panelImage}, {{519.0f, 279.0f}, &panelImage},
                            {{521.0f, 180.0f}, nullptr},     {{300.0f, 180.0f}, nullptr}};
    // The probes lie close to both sides of the edges, such as 447 and 443 around the knob's left
    // edge at 445, so even a small error in the scale changes the answer.
    for (const Probe& probe : probes) {
        EXPECT_EQ(platform::EventSystem::RaycastTop(scene, probe.pixel), probe.expected)
            << probe.pixel.x << ", " << probe.pixel.y;
    }
    // A graphic that is not a raycast target lets the pointer through to what lies behind it,
    // though it is still there to be seen.
    knobImage.raycastTarget = false;
    EXPECT_EQ(platform::EventSystem::RaycastTop(scene, {470.0f, 180.0f}), &panelImage);
}

TEST_F(LayoutTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
    GameObject& canvas = MakeCanvas();
    GameObject& needle = MakeWidget("needle", canvas, {0.0f, 0.0f}, {200.0f, 20.0f});
    needle.AddComponent<platform::Image>();
    needle.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The scale applies along the widget's own x axis, before the turn, so it lengthens the
    // 200-unit side to 300.
    needle.transform().SetLocalScale({1.5f, 1.0f, 1.0f});
    // Turned upright and stretched: 20 px wide, 300 px tall around the screen centre.
    EXPECT_NE(platform::EventSystem::RaycastTop(scene, {640.0f, 360.0f + 140.0f}), nullptr);
    // An unturned needle would reach from x = 490 to 790 and be hit here, so the miss proves that
    // the rotation counts.
    EXPECT_EQ(platform::EventSystem::RaycastTop(scene, {640.0f + 90.0f, 360.0f}), nullptr);
}

}  // namespace
