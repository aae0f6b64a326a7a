/*
 * Checks how SceneView::Collect turns a scene and a camera into two draw lists, opaque and
 * transparent. Each test places boxes, a rope or a terrain around the camera, collects once and
 * reads the lists; DrawProbe components record the OnWillRender calls made on the way. That
 * callback runs during the collection and may change the scene, so both who is told and what
 * remains in the lists are tested.
 */
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneView.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Counts the about-to-be-drawn calls its object gets; can hide its renderer when called.
class DrawProbe final : public Component {
    MUD_COMPONENT(DrawProbe)
public:
    void OnWillRender(Camera& camera) override {
        ++calls;
        seenBy = &camera;
        if (hideOnCall) {
            // Asking for the base class finds whichever kind of renderer the object has. The
            // change happens while Collect is still running.
            gameObject().GetComponent<Renderer>()->SetEnabled(false);
        }
    }
    int calls = 0;
    Camera* seenBy = nullptr;
    bool hideOnCall = false;
};

class SceneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        camera_ = &scene_.CreateObject("Camera").AddComponent<Camera>();
        // The half alpha is what sends this material's items to the transparent list; solid_ keeps
        // its default colour and goes to the opaque one.
        faded_->SetColor({1, 1, 1, 0.5f});
    }
    // The screen size is global, so it would otherwise carry over into later tests.
    void TearDown() override { Screen::Reset(); }

    // Without a material the box gets solid_ and so counts as opaque.
    MeshRenderer& Box(const char* name, glm::vec3 position, MaterialPtr material = nullptr) {
        GameObject& object = scene_.CreateObject(name);
        object.transform().SetPosition(position);
        auto& filter = object.AddComponent<MeshFilter>();
        filter.shape = "box";
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material != nullptr ? material : solid_);
        return renderer;
    }
    DrawProbe& Probe(Renderer& renderer) { return renderer.gameObject().AddComponent<DrawProbe>(); }

    // Keeps the order of the items, so a comparison also checks the sorting.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> names;
        for (const DrawItem& item : items) {
            names.push_back(item.renderer->gameObject().name());
        }
        return names;
    }

    Scene scene_;
    Camera* camera_ = nullptr;
    MaterialPtr solid_ = std::make_shared<Material>();
    MaterialPtr faded_ = std::make_shared<Material>();
};

TEST_F(SceneViewTest, OnlyRenderersInViewAreDrawnAndTold) {
    DrawProbe& ahead = Probe(Box("Ahead", {0, 0, 10}));
    DrawProbe& behind = Probe(Box("Behind", {0, 0, -10}));
    DrawProbe& aside = Probe(Box("Aside", {100, 0, 10}));
    DrawProbe& beyond = Probe(Box("Beyond", {0, 0, 2000}));
    // Stands well inside the view, so only its being switched off can keep it from being drawn and
    // told.
    MeshRenderer& hidden = Box("Hidden", {0, 0, 12});
    hidden.SetEnabled(false);
    DrawProbe& hiddenProbe = Probe(hidden);

    const SceneView view = SceneView::Collect(scene_, *camera_);

    EXPECT_EQ(Names(view.opaque), std::vector<std::string>{"Ahead"});
    EXPECT_TRUE(view.transparent.empty());
    EXPECT_EQ(ahead.calls, 1);
    EXPECT_EQ(ahead.seenBy, camera_);
    EXPECT_EQ(behind.calls + aside.calls + beyond.calls + hiddenProbe.calls, 0);
}

TEST_F(SceneViewTest, AnObjectIsToldOnceHoweverManyRenderersItHas) {
    MeshRenderer& box = Box("Winch", {0, 0, 10});
    // The box lands in the opaque list and the rope in the transparent one, yet their shared
    // object may be told only once.
    auto& rope = box.gameObject().AddComponent<LineRenderer>();
    rope.SetPositions({{0, 0, 10}, {1, 0, 12}});
    DrawProbe& probe = Probe(box);

    const SceneView view = SceneView::Collect(scene_, *camera_);

    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(view.opaque.size(), 1u);
    EXPECT_EQ(view.transparent.size(), 1u);
}

TEST_F(SceneViewTest, RendererHiddenByTheCallIsLeftOut) {
    // The renderer is still enabled when the call begins, so Collect has to look at its state
    // again afterwards.
    Probe(Box("Marker", {0, 0, 10})).hideOnCall = true;
    EXPECT_TRUE(SceneView::Collect(scene_, *camera_).opaque.empty());
}

TEST_F(SceneViewTest, OpaqueNearToFarAndSeeThroughFarToNear) {
    // The boxes are created out of the expected order, so creation order cannot pass. Near opaque
    // surfaces first spare hidden pixels behind them, while blending needs the farthest layer laid
    // down first. Each list is sorted on its own.
    Box("SolidFar", {0, 0, 30});
    Box("SolidNear", {0, 0, 5});
    Box("FadedMiddle", {0, 0, 10}, faded_);
    Box("FadedFar", {0, 0, 15}, faded_);
    Box("FadedNear", {0, 0, 5}, faded_);

    const SceneView view = SceneView::Collect(scene_, *camera_);

    EXPECT_EQ(Names(view.opaque), (std::vector<std::string>{"SolidNear", "SolidFar"}));
    EXPECT_EQ(Names(view.transparent),
              (std::vector<std::string>{"FadedFar", "FadedMiddle", "FadedNear"}));
}

TEST_F(SceneViewTest, EachMaterialIsDrawnInItsOwnPass) {
    MeshRenderer& tree = Box("Tree", {0, 0, 10});
    // One renderer yields one item per material, and the item's material field is the index into
    // this list.
    tree.SetSharedMaterials({solid_, faded_});

    const SceneView view = SceneView::Collect(scene_, *camera_);

    ASSERT_EQ(view.opaque.size(), 1u);
    ASSERT_EQ(view.transparent.size(), 1u);
    EXPECT_EQ(view.opaque[0].material, 0u);
    EXPECT_EQ(view.transparent[0].material, 1u);
}

TEST_F(SceneViewTest, TerrainPatchesOutOfViewAreLeftOut) {
    Terrain& ground = scene_.CreateObject("Ground").AddComponent<Terrain>();
    // The resolution counts samples, one more than the cells between them.
    ground.resolution = Terrain::kPatchCells * 2 + 1;  // two by two patches of 1 km
    ground.size = {2000, 1, 2000};
    ground.transform().SetPosition({0, -1, 0});
    // Near the far edge of the first patch, looking on towards the third.
    camera_->transform().SetPosition({500, 0.5f, 960});
    // The view ends at z = 990, 10 m short of the border at 1000, and the sides are about 500 m
    // away, so only patch 0 can be seen.
    camera_->farClipPlane = 30.0f;

    const SceneView view = SceneView::Collect(scene_, *camera_);

    ASSERT_EQ(view.opaque.size(), 1u);
    EXPECT_EQ(view.opaque[0].part, 0u);
}

}  // namespace
}  // namespace platform
