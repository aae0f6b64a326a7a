#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlPresentation.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderNames.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr glm::ivec2 kSize{160, 120};

// Draws a small known scene off-screen with real OpenGL and looks at its pixels: a red box
// in the middle of a grey ground under the sky, the sun coming from the left, and a white
// label in the top-left corner.
class PictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        presentation_ = GlPresentation::Open({.offscreen = true, .size = kSize}).release();
    }
    static void TearDownTestSuite() {
        delete presentation_;
        presentation_ = nullptr;
        Screen::Reset();
    }

    void SetUp() override {
        ASSERT_NE(presentation_, nullptr) << "no off-screen OpenGL (Mesa's EGL is needed)";
        RenderSettings::Reset();
        RenderSettings::SetAmbientLight({0.35f, 0.35f, 0.35f, 1});
        QualitySettings::SetQualityLevel(0);

        GameObject& eye = scene_.CreateObject("Camera");
        eye.transform().SetPosition({0, 4, -8});
        eye.transform().LookAt({0, 0.5f, 0});
        camera_ = &eye.AddComponent<Camera>();

        GameObject& sun = scene_.CreateObject("Sun");
        sun.transform().SetEulerAngles({60, 90, 0});
        Light& light = sun.AddComponent<Light>();
        light.color = glm::vec4(1.0f);
        light.shadowStrength = 1.0f;

        Shape("Ground", "plane", {20, 0, 20}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
        Shape("Box", "box", {2, 2, 2}, {0, 1, 0}, {1, 0, 0, 1});
        Label("MUD", {4, -2}, {48, 24});
    }
    void TearDown() override {
        QualitySettings::Reset();
        RenderSettings::Reset();
    }

    void Shape(const char* name, const char* shape, glm::vec3 size, glm::vec3 position,
               glm::vec4 colour) {
        GameObject& object = scene_.CreateObject(name);
        object.transform().SetPosition(position);
        auto& filter = object.AddComponent<MeshFilter>();
        filter.shape = shape;
        filter.size = size;
        auto material = std::make_shared<Material>();
        material->SetColor(colour);
        object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }

    void Label(const char* text, glm::vec2 topLeft, glm::vec2 size) {
        GameObject& root = scene_.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& label = scene_.CreateObject("Label", &root.transform());
        auto& rect = label.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(topLeft);
        auto& words = label.AddComponent<Text>();
        words.text = text;
        words.fontSize = 20;
        words.color = glm::vec4(1.0f);
    }

    // The picture's colour (0..1) where a world point appears.
    glm::vec3 At(glm::vec3 world) const {
        const glm::vec3 screen = camera_->WorldToScreenPoint(world);
        return PixelAt(int(screen.x), int(screen.y));
    }
    glm::vec3 PixelAt(int x, int y) const {
        const glm::u8vec4 p = pixels_[size_t(y) * size_t(kSize.x) + size_t(x)];
        return glm::vec3(p) / 255.0f;
    }
    // How many pixels of the box from `low` to `high` (exclusive) are white.
    int WhitePixels(glm::ivec2 low, glm::ivec2 high) const {
        int count = 0;
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                const glm::vec3 c = PixelAt(x, y);
                count += c.x > 0.9f && c.y > 0.9f && c.z > 0.9f;
            }
        }
        return count;
    }
    void Draw() {
        presentation_->Render(scene_);
        pixels_ = presentation_->ReadPixels();
        ASSERT_EQ(pixels_.size(), size_t(kSize.x) * size_t(kSize.y));
    }

    static GlPresentation* presentation_;
    Scene scene_;
    Camera* camera_ = nullptr;
    std::vector<glm::u8vec4> pixels_;
};

GlPresentation* PictureTest::presentation_ = nullptr;

float Brightness(glm::vec3 c) {
    return (c.x + c.y + c.z) / 3.0f;
}

TEST_F(PictureTest, RedBoxOnGreyGroundUnderTheSky) {
    Draw();
    EXPECT_EQ(Screen::width(), kSize.x);
    const glm::vec3 box = PixelAt(kSize.x / 2, kSize.y / 2);
    EXPECT_GT(box.x, 0.3f);
    EXPECT_LT(box.y, 0.05f);
    EXPECT_LT(box.z, 0.05f);
    for (glm::ivec2 corner : {glm::ivec2(4, 4), glm::ivec2(kSize.x - 5, 4)}) {
        const glm::vec3 ground = PixelAt(corner.x, corner.y);
        EXPECT_GT(ground.x, 0.1f);
        EXPECT_NEAR(ground.x, ground.y, 0.03f);
        EXPECT_NEAR(ground.y, ground.z, 0.03f);
    }
    const glm::vec3 sky = PixelAt(kSize.x / 2, kSize.y - 3);
    EXPECT_GT(sky.z, sky.x + 0.1f);
    EXPECT_GT(WhitePixels({0, kSize.y - 26}, {52, kSize.y}), 20);
    EXPECT_EQ(WhitePixels({60, kSize.y - 26}, {kSize.x, kSize.y}), 0);
}

TEST_F(PictureTest, FogCoversWhatLiesBeyondItsEnd) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({1, 0, 1, 1});
    RenderSettings::SetFogStartDistance(1.0f);
    RenderSettings::SetFogEndDistance(4.0f);
    Draw();
    const glm::vec3 box = PixelAt(kSize.x / 2, kSize.y / 2);
    EXPECT_NEAR(box.x, 1.0f, 0.02f);
    EXPECT_NEAR(box.y, 0.0f, 0.02f);
    EXPECT_NEAR(box.z, 1.0f, 0.02f);
}

TEST_F(PictureTest, SunCastsShadowsOnlyAtHighQuality) {
    const glm::vec3 shaded{1.6f, 0, 0}, open{-1.6f, 0, 0};
    Draw();
    EXPECT_NEAR(Brightness(At(shaded)), Brightness(At(open)), 0.03f);
    QualitySettings::SetQualityLevel(2);
    Draw();
    EXPECT_LT(Brightness(At(shaded)), Brightness(At(open)) * 0.8f);
}

// A tall pillar out of sight to the sun's side still shades the ground in sight; only casters
// whose shadow cannot reach the view are left out of the shadow map.
TEST_F(PictureTest, CasterOutOfSightShadowsTheGroundInSight) {
    scene_.Find("Box")->GetComponent<MeshRenderer>()->SetEnabled(false);
    Shape("Pillar", "box", {1, 20, 1}, {-12, 10, 0}, {1, 1, 1, 1});
    QualitySettings::SetQualityLevel(2);
    for (glm::vec3 corner : {glm::vec3(-11.5f, 0, -0.5f), glm::vec3(-11.5f, 0, 0.5f),
                             glm::vec3(-11.5f, 20, -0.5f), glm::vec3(-11.5f, 20, 0.5f)}) {
        ASSERT_LT(camera_->WorldToViewportPoint(corner).x, 0.0f) << "the pillar is in sight";
    }
    Draw();
    EXPECT_LT(Brightness(At({-4, 0, 0})), Brightness(At({-4, 0, 3})) * 0.8f);
}

TEST_F(PictureTest, SwitchedOffRendererIsNotDrawn) {
    scene_.Find("Box")->GetComponent<MeshRenderer>()->SetEnabled(false);
    Draw();
    const glm::vec3 middle = PixelAt(kSize.x / 2, kSize.y / 2);
    EXPECT_NEAR(middle.x, middle.y, 0.03f);
}

// Records which cameras told its object they were about to draw it.
class SeenBy final : public Component {
    MUD_COMPONENT(SeenBy)
public:
    void OnWillRender(Camera& camera) override { cameras.push_back(&camera); }
    std::vector<Camera*> cameras;
};

// A later camera looking at the empty sky: clearing the colour it hides the first camera's
// picture (which the renderer then skips), yet the first camera's objects still hear they
// are seen; clearing only depth it draws over that picture.
TEST_F(PictureTest, CameraThatClearsTheColourHidesTheCamerasBeforeIt) {
    SeenBy& box = scene_.Find("Box")->AddComponent<SeenBy>();
    GameObject& upward = scene_.CreateObject("Upward");
    upward.transform().SetPosition({0, 50, 0});
    upward.transform().SetEulerAngles({-90, 0, 0});
    Camera& later = upward.AddComponent<Camera>();
    later.depth = 1;
    later.clearFlags = CameraClearFlags::SolidColor;
    later.backgroundColor = {0, 1, 0, 1};
    Draw();
    const glm::vec3 hidden = PixelAt(kSize.x / 2, kSize.y / 2);
    EXPECT_LT(hidden.x, 0.05f);
    EXPECT_GT(hidden.y, 0.95f);
    EXPECT_EQ(box.cameras, std::vector<Camera*>{camera_});

    later.clearFlags = CameraClearFlags::Depth;
    Draw();
    const glm::vec3 shown = PixelAt(kSize.x / 2, kSize.y / 2);
    EXPECT_GT(shown.x, 0.3f);
    EXPECT_LT(shown.y, 0.05f);
}

// A mud plane lies in the ground: mud in its middle, and at its rim the ground under it
// shows through, so no edge stands out.
TEST_F(PictureTest, MudFadesIntoTheGroundAtItsEdges) {
    scene_.Find("Box")->GetComponent<MeshRenderer>()->SetEnabled(false);
    Shape("Mud", "plane", {6, 0, 6}, {0, 0.05f, 0}, {0.6f, 0.3f, 0.1f, 1});
    scene_.Find("Mud")->GetComponent<MeshRenderer>()->sharedMaterials()[0]->SetShader(
        std::string(shaders::kMud));
    Draw();
    const glm::vec3 middle = At({0, 0.05f, 0}), rim = At({0, 0.05f, -2.99f});
    const glm::vec3 ground = At({0, 0, -4.5f});
    EXPECT_GT(middle.x, middle.y + 0.05f);
    EXPECT_GT(middle.y, middle.z);
    EXPECT_NEAR(rim.x, ground.x, 0.04f);
    EXPECT_NEAR(rim.z, ground.z, 0.04f);
}

// A terrain whose left half is layer 0 (red) and right half blue shows each layer where its
// weight lies, and no trace of the others: blue as layer 5 (in the second weight texture) and
// then as layer 2 (in the first, with red).
TEST_F(PictureTest, TerrainBlendsItsLayersByTheirWeights) {
    scene_.Find("Ground")->GetComponent<MeshRenderer>()->SetEnabled(false);
    scene_.Find("Box")->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject& ground = scene_.CreateObject("Terrain");
    ground.transform().SetPosition({-10, 0, -10});
    Terrain& terrain = ground.AddComponent<Terrain>();
    // The ground's colour lives in its height samples: a sample every 0.625 m.
    terrain.resolution = 33;
    terrain.size = {20, 1, 20};
    terrain.heights.assign(33 * 33, 0.0f);
    std::vector<MaterialPtr> layers;
    for (int i = 0; i < 6; ++i) {
        layers.push_back(std::make_shared<Material>());
        layers.back()->SetColor({0, 1, 0, 1});
    }
    layers[0]->SetColor({1, 0, 0, 1});
    terrain.SetSharedMaterials(layers);
    for (const int blue : {5, 2}) {
        SCOPED_TRACE(blue);
        for (int i = 1; i < 6; ++i) {
            layers[size_t(i)]->SetColor(i == blue ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 1, 0, 1));
        }
        constexpr int kCells = 8, kLayers = 6;
        std::vector<float> weights(kCells * kCells * kLayers, 0.0f);
        for (int z = 0; z < kCells; ++z) {
            for (int x = 0; x < kCells; ++x) {
                weights[size_t((z * kCells + x) * kLayers + (x < kCells / 2 ? 0 : blue))] = 1.0f;
            }
        }
        ASSERT_TRUE(terrain.terrainData()->SetAlphamaps(kCells, kLayers, weights));
        Draw();
        const glm::vec3 left = At({-5, 0, 2}), right = At({5, 0, 2});
        EXPECT_GT(left.x, 0.2f);
        EXPECT_LT(left.y + left.z, 0.05f);
        EXPECT_GT(right.z, 0.2f);
        EXPECT_LT(right.x + right.y, 0.05f);
    }
}

// A screenshot run leaves its first frames undrawn: they leave the picture as it was, and
// the frames after them are drawn.
TEST(UndrawnFramesTest, OnlyTheFramesAfterTheUndrawnOnesAreDrawn) {
    auto presentation =
        GlPresentation::Open({.offscreen = true, .size = {8, 8}, .undrawnFrames = 2});
    ASSERT_NE(presentation, nullptr);
    Scene scene;
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {1, 0, 0, 1};
    const auto red = [&] { return presentation->ReadPixels()[0].x > 200; };
    for (int frame = 0; frame < 2; ++frame) {
        presentation->Render(scene);
        EXPECT_FALSE(red()) << "frame " << frame;
    }
    presentation->Render(scene);
    EXPECT_TRUE(red());
    Screen::Reset();
}

}  // namespace
}  // namespace platform
