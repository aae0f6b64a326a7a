/*
 * Checks a camera's conversions between world, viewport and screen points, the rays it casts
 * through pixels, and the choice of the main camera. The fixture fixes the screen at 1280 × 720,
 * because the aspect ratio and the pixel values depend on it, and resets the screen and the scene
 * manager afterwards since both are global. Known points pin down the forward mapping first; the
 * inverse and the rays are then checked against that mapping. The geometry tests use the fixture's
 * own scene, while the main camera test has to work in the active one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override {
        Screen::Reset();
        SceneManager::Reset();
    }

    Camera& MakeCamera(Scene& into, glm::vec3 position, glm::vec3 eulerDegrees) {
        GameObject& object = into.CreateObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(eulerDegrees);
        return object.AddComponent<Camera>();
    }

    Scene scene_;
};

TEST_F(CameraTest, WorldToViewportMapsKnownPoints) {
    // Relies on the default vertical field of view being 60 degrees: 10 × tan 30° = 5.77 m up, and
    // 16/9 of that, 10.26 m, to the side.
    const float up = 10.0f * std::tan(30.0f * kDeg2Rad);  // half the view height at 10 m
    const float side = up * 1280.0f / 720.0f;
    struct Case {
        // The viewport runs from (0, 0) at the bottom left to (1, 1) at the top right, with z the
        // distance along the view in metres. It turns negative behind the camera, as in the fifth
        // case.
        glm::vec3 cameraPosition, cameraEuler, world, viewport;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 0, 0}, {0, 0, 0}, {0, up, 10}, {0.5f, 1.0f, 10}},
        {{0, 0, 0}, {0, 0, 0}, {side, 0, 10}, {1.0f, 0.5f, 10}},
        {{0, 0, 0}, {0, 0, 0}, {-side, -up, 10}, {0.0f, 0.0f, 10}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {0.5f, 0.5f, -5}},
        // Turned right to look along +X: the world's -Z is on the camera's right.
        {{5, 2, 0}, {0, 90, 0}, {15, 2, 0}, {0.5f, 0.5f, 10}},
        {{5, 2, 0}, {0, 90, 0}, {15, 2, -side}, {1.0f, 0.5f, 10}},
        // Nose down (positive pitch) looking at the ground below.
        {{0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {{0, 10, 0}, {90, 0, 0}, {0, 0, up}, {0.5f, 1.0f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "world (" << c.world.x << ", " << c.world.y << ", " << c.world.z << ")");
        Camera& camera = MakeCamera(scene_, c.cameraPosition, c.cameraEuler);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, 2e-4f);
        ExpectNear(camera.WorldToScreenPoint(c.world),
                   {c.viewport.x * 1280.0f, c.viewport.y * 720.0f, c.viewport.z}, 1e-2f);
    }
}

TEST_F(CameraTest, ViewportToWorldUndoesWorldToViewport) {
    Camera& camera = MakeCamera(scene_, {3, 4, -8}, {20, -35, 0});
    // A field of view other than the default shows that both directions read the setting.
    camera.fieldOfView = 45.0f;
    for (glm::vec3 viewport : {glm::vec3(0.5f, 0.5f, 1), glm::vec3(0.1f, 0.9f, 25),
                               glm::vec3(1.0f, 0.0f, 3), glm::vec3(0.7f, 0.2f, 60)}) {
        const glm::vec3 world = camera.ViewportToWorldPoint(viewport);
        ExpectNear(camera.WorldToViewportPoint(world), viewport);
        // The same point given in pixels must lead to the same place: viewport (0.1, 0.9) is pixel
        // (128, 648).
        ExpectNear(camera.ScreenToWorldPoint({viewport.x * 1280, viewport.y * 720, viewport.z}),
                   world);
    }
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Camera& camera = MakeCamera(scene_, {1, 2, 3}, {10, 40, 0});
    // The middle of the screen, so the ray has to follow the camera's forward axis exactly.
    const Ray centre = camera.ScreenPointToRay({640, 360});
    ExpectNear(centre.direction, camera.transform().forward());
    ExpectNear(centre.origin,
               camera.transform().position() + camera.transform().forward() * camera.nearClipPlane);

    const Ray corner = camera.ScreenPointToRay({128, 648});
    // The same pixel as a viewport point, 50 m deep. If the line from the ray's origin to it has
    // the ray's direction, the ray passes through the point.
    const glm::vec3 far = camera.ViewportToWorldPoint({0.1f, 0.9f, 50});
    const glm::vec3 along = glm::normalize(far - corner.origin);
    ExpectNear(along, corner.direction);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // Camera::main takes no scene, so these cameras are made in the active scene and not in the
    // fixture's own.
    Scene& active = SceneManager::ActiveScene();
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled but without the tag, so it must not be picked.
    MakeCamera(active, {}, {});
    Camera& disabled = MakeCamera(active, {}, {});
    disabled.gameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& main = MakeCamera(active, {}, {});
    main.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    // Switching off the object is enough to drop its camera, and neither the disabled one nor the
    // untagged one takes its place.
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace platform
