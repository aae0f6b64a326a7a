/*
 * Checks how the chase camera follows a target: where it settles, how it approaches at different
 * frame rates, which target it picks by itself and how a collision shakes it. Tests place a camera
 * and a truck, step the engine with Run, then compare the camera's position with the one Behind
 * works out. Behind reads the camera's own distance and height, so the expected place follows
 * those settings if they change.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"
#include "vdx/VDX_Camera.h"

namespace {

using mudtruck::VDX_Camera;

class ChaseCameraTest : public EngineTestBase {
protected:
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    VDX_Camera& MakeCamera(glm::vec3 start) {
        platform::GameObject& object = scene().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(start);
        return object.AddComponent<VDX_Camera>();
    }
    // The default tag keeps the truck from passing as the player's, so tests that use it set
    // `camera.target` themselves.
    platform::Transform& MakeTarget(glm::vec3 position, float yaw, const char* tag = "Untagged") {
        platform::GameObject& object = scene().CreateObject("Truck");
        object.SetTag(tag);
        object.transform().SetPositionAndRotation(position, platform::Euler(0.0f, yaw, 0.0f));
        return object.transform();
    }
    void Run(double seconds, double frame) {
        // Rounds to whole frames, so one second is 30, 60 or 144 frames at the rates used below.
        for (int i = 0; i < int(seconds / frame + 0.5); ++i) {
            engine.Frame(frame);
        }
    }
    // Where the camera settles: `distance` behind the target along its heading, `height` up.
    static glm::vec3 Behind(const platform::Transform& target, const VDX_Camera& camera) {
        // Despite its name, `back` points forward along the heading, which is why it is subtracted
        // below. Just the yaw is used, so a pitched or rolled target would not shift the expected
        // place.
        const glm::vec3 back =
            platform::Forward(platform::Euler(0.0f, target.eulerAngles().y, 0.0f));
        return target.position() - back * camera.distance + glm::vec3(0, camera.height, 0);
    }

    platform::Engine engine;
};

// A non-fatal check on straight-line distance, so a failure still lets the remaining comparisons
// run.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(ChaseCameraTest, TheCameraSettlesBehindAndAboveItsTargetLookingAtIt) {
    const struct {
        glm::vec3 position;
        float yaw;
    } targets[] = {{{0, 0, 0}, 0.0f}, {{20, 4, -10}, 90.0f}, {{-5, 1, 30}, 225.0f}};
    // One camera serves all three targets. Each later case starts from where the previous one
    // settled, so the camera also has to catch up with a target that jumps and turns.
    VDX_Camera& camera = MakeCamera({10.0f, 0.0f, 10.0f});
    platform::Transform& target = MakeTarget({0, 0, 0}, 0.0f);
    camera.target = target;
    for (const auto& t : targets) {
        target.SetPositionAndRotation(t.position, platform::Euler(0.0f, t.yaw, 0.0f));
        Run(6.0, 1.0 / 60.0);
        ExpectNear(camera.transform().position(), Behind(target, camera), 0.01f);
        // The camera aims at a point `lookAtHeight` above the target's origin, not at the origin
        // itself.
        const glm::vec3 aim =
            glm::normalize(target.position() + glm::vec3(0, camera.lookAtHeight, 0) -
                           camera.transform().position());
        ExpectNear(camera.transform().forward(), aim, 1e-3f);
    }
}

TEST_F(ChaseCameraTest, TheApproachIsTheSameAtEveryFrameRate) {
    glm::vec3 places[3];
    const double frames[] = {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0};
    for (int i = 0; i < 3; ++i) {
        // Each rate starts over with an empty scene and the same start positions, leaving the
        // frame length as the difference between passes.
        ResetEngine();
        platform::SceneManager::Reset();
        VDX_Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f});
        camera.target = MakeTarget({0, 0, 20}, 60.0f);
        // One second rather than the six given for settling, since the approach is being compared
        // and not the resting place.
        Run(1.0, frames[i]);
        places[i] = camera.transform().position();
    }
    // The 60 Hz run is the reference for both others, so the 30 and 144 Hz places may lie up to
    // 0.1 apart.
    ExpectNear(places[0], places[1], 0.05f);
    ExpectNear(places[2], places[1], 0.05f);
}

TEST_F(ChaseCameraTest, WithoutATargetItFollowsThePlayersTruck) {
    // The truck has to exist before the camera: no frame runs before the check, so the target must
    // be found while the component is being added.
    platform::Transform& truck = MakeTarget({3, 0, 3}, 0.0f, "Player");
    VDX_Camera& camera = MakeCamera({0.0f, 10.0f, 0.0f});
    EXPECT_EQ(camera.target.get(), &truck);
}

TEST_F(ChaseCameraTest, ACollisionShakesTheCameraBriefly) {
    VDX_Camera& camera = MakeCamera({0.0f, 3.0f, -8.0f});
    platform::Transform& target = MakeTarget({0, 0, 0}, 0.0f);
    camera.target = target;
    // Gives the camera time to settle before the hit, as the checks below measure from its resting
    // place.
    Run(6.0, 1.0 / 60.0);
    platform::Collision hit;
    hit.relativeVelocity = {0.0f, 0.0f, 5.0f};
    // Handed straight to the camera, so the test needs no physics contact; the hit carries just a
    // relative speed of 5.
    camera.Collision(hit);
    EXPECT_GT(camera.shake(), 0.1f);
    engine.Frame(1.0 / 60.0);
    EXPECT_GT(glm::distance(camera.transform().position(), Behind(target, camera)), 1e-4f);
    Run(1.0, 1.0 / 60.0);
    // Exactly zero, not merely small: the shake has to end within these 61 frames, not fade
    // forever. The three seconds after that let the camera return to its place.
    EXPECT_EQ(camera.shake(), 0.0f);
    Run(3.0, 1.0 / 60.0);
    ExpectNear(camera.transform().position(), Behind(target, camera), 0.01f);
}

}  // namespace
