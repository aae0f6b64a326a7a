/*
 * Builds small scenes of boxes, spheres and a floor, runs them for a fixed number of physics steps
 * and compares the resulting positions, speeds and sleep state with values worked out from
 * mechanics. A test creates its objects through the fixture, gives one of them a Rigidbody with
 * Body or AddComponent, then alternates between changing the body and calling Step or StepSeconds.
 * The tests that loop over several cases call Reset first in each pass, so no object or speed
 * carries over. The last test drives the same scene through Engine::Frame instead of the fixture's
 * own stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/engine/Engine.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsFixture.h"

namespace platform::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxSettlesOnFloorAndSleeps) {
    Floor();
    GameObject& crate = Box("Crate", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f));
    Rigidbody& body = Body(crate, 50.0f);
    StepSeconds(4.0f);
    // The cube is 1 m high and the floor's top is at y = 0, so its centre comes to rest half a
    // metre up.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.velocity()), 1e-3f);
    EXPECT_LT(Angle(crate.transform().rotation(), glm::quat(1, 0, 0, 0)), 0.5f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(RigidbodyTest, DragScalesVelocityEveryStep) {
    struct Case {
        float drag;
        float dragFromStep25;
    };
    // The third case starts without drag and gets 2 after 25 steps, which shows that a drag
    // changed during the run takes effect.
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{0.0f, 2.0f}}) {
        Reset();
        GameObject& ball = scene().CreateObject("Ball");
        ball.AddComponent<SphereCollider>();
        Rigidbody& body = Body(ball);
        body.useGravity = false;
        body.drag = c.drag;
        body.SetVelocity({10.0f, 0.0f, 0.0f});
        Step(25);
        body.drag = c.dragFromStep25;
        Step(25);
        // Each step divides the speed by 1 + drag * kStep. With kStep = 0.02 and drag 1
        // throughout, 50 steps give 10 / 1.02^50 = 3.72, while a smooth exponential decay would
        // give 3.68 and fail the tolerance.
        const double expected = 10.0 / std::pow(1.0 + c.drag * kStep, 25) /
                                std::pow(1.0 + c.dragFromStep25 * kStep, 25);
        EXPECT_NEAR(body.velocity().x, expected, expected * 1e-4) << "drag " << c.drag;
    }
}

// A tall box stood on an edge, tilted 20°: it falls back with its centre of mass low and
// topples with it high.
TEST_F(RigidbodyTest, CentreOfMassDecidesTipping) {
    for (const float comHeight : {-0.8f, 0.8f}) {
        Reset();
        Floor();
        const glm::quat tilt = glm::angleAxis(20.0f * kDeg2Rad, glm::vec3(0, 0, 1));
        // Lift the box so its lowest corner, (0.5, -1, 0) locally, rests on the floor.
        const glm::vec3 corner = tilt * glm::vec3(0.5f, -1.0f, 0.0f);
        GameObject& column =
            Box("Column", -corner + glm::vec3(0, 0.01f, 0), {1.0f, 2.0f, 1.0f}, tilt);
        Rigidbody& body = Body(column, 100.0f);
        // Shape, mass and starting pose are the same in both passes, so the height of the centre
        // of mass alone decides the outcome.
        body.SetCenterOfMass({0.0f, comHeight, 0.0f});
        StepSeconds(4.0f);
        // The angle between the box's up axis and the world's: near 0 when it stands, about 90
        // when it lies on its side.
        const float lean = Angle(column.transform().up(), glm::vec3(0, 1, 0));
        if (comHeight < 0.0f) {
            EXPECT_LT(lean, 2.0f);
        } else {
            EXPECT_GT(lean, 60.0f);
        }
    }
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndGravityButFollowsItsTransform) {
    GameObject& lift = Box("Lift", {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f));
    Rigidbody& body = Body(lift, 10.0f);
    body.isKinematic = true;
    Step();
    body.AddForce({0.0f, 1000.0f, 0.0f});
    body.AddTorque({0.0f, 1000.0f, 0.0f}, ForceMode::Impulse);
    body.AddForce({50.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Step(10);
    // The comparison is exact, so neither a leftover force nor rounding in a write-back may touch
    // the transform.
    EXPECT_EQ(lift.transform().position(), glm::vec3(0.0f, 5.0f, 0.0f));
    lift.transform().SetPosition({1.0f, 5.0f, 0.0f});
    Step();
    // The centre of mass is read from the body rather than the transform, so this shows that the
    // move reached the physics side.
    EXPECT_NEAR(body.worldCenterOfMass().x, 1.0f, 1e-5f);
    // Switching back at run time hands it to gravity.
    body.isKinematic = false;
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23 m, which takes the box from 5 m to
    // about 3.8 m.
    StepSeconds(0.5f);
    EXPECT_LT(lift.transform().position().y, 4.0f);
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, for 10 units on a 2 kg body
    };
    // Force and Impulse divide by the 2 kg mass, Force and Acceleration multiply by the step. With
    // a 0.02 s step the 10 units give 0.1, 0.2, 5 and 10 m/s in this order.
    for (const Case c :
         {Case{ForceMode::Force, 10.0f / 2.0f * kStep},
          Case{ForceMode::Acceleration, 10.0f * kStep}, Case{ForceMode::Impulse, 10.0f / 2.0f},
          Case{ForceMode::VelocityChange, 10.0f}}) {
        Reset();
        GameObject& ball = scene().CreateObject("Ball");
        ball.AddComponent<SphereCollider>();
        Rigidbody& body = Body(ball, 2.0f);
        body.useGravity = false;
        Step();
        body.AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        Step();
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
    }
}

TEST_F(RigidbodyTest, RelativeTorqueTurnsAboutTheBodysOwnAxis) {
    GameObject& wheel = scene().CreateObject("Wheel");
    wheel.transform().SetRotation(glm::angleAxis(90.0f * kDeg2Rad, glm::vec3(0, 0, 1)));
    wheel.AddComponent<SphereCollider>();
    Rigidbody& body = Body(wheel);
    body.useGravity = false;
    // Angular drag would take a little off the spin within the step, and the check expects the
    // full 1 rad/s.
    body.angularDrag = 0.0f;
    Step();
    // VelocityChange leaves the inertia out, so the spin gained equals the number passed in.
    body.AddRelativeTorque({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    const glm::vec3 spin = body.angularVelocity();
    EXPECT_NEAR(spin.x, -1.0f, 1e-4f);  // the body's up axis points along world -x
    // A torque taken about the world's y axis would show up here.
    EXPECT_NEAR(spin.y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, MaxAngularVelocityCapsSpin) {
    GameObject& ball = scene().CreateObject("Ball");
    ball.AddComponent<SphereCollider>();
    Rigidbody& body = Body(ball);
    body.useGravity = false;
    body.maxAngularVelocity = 3.0f;
    Step();
    body.SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Step();
    EXPECT_NEAR(glm::length(body.angularVelocity()), 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeTakesOverItsStaticCollider) {
    Floor();
    GameObject& rock = Box("Rock", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
    StepSeconds(0.5f);
    EXPECT_EQ(rock.transform().position().y, 3.0f);
    EXPECT_EQ(rock.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    Rigidbody& body = rock.AddComponent<Rigidbody>();
    // The collider must point to its new body at once, before any step has run.
    EXPECT_EQ(rock.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    // The rock's bottom has 2.5 m to fall, which takes about 0.7 s, and the rest of the time lets
    // it settle.
    StepSeconds(2.0f);
    EXPECT_NEAR(rock.transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheirParentsBody) {
    Floor();
    GameObject& cart = scene().CreateObject("Cart");
    cart.transform().SetPosition({0.0f, 3.0f, 0.0f});
    Rigidbody& body = Body(cart, 10.0f);
    GameObject& left = Box("Left", {-1.0f, 3.0f, 0.0f}, glm::vec3(0.5f));
    GameObject& right = Box("Right", {1.0f, 3.0f, 0.0f}, glm::vec3(0.5f));
    // The boxes were placed in world space, and the checks below count on them keeping that place
    // when they get a parent.
    left.transform().SetParent(&cart.transform());
    right.transform().SetParent(&cart.transform());
    EXPECT_EQ(left.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    StepSeconds(2.0f);
    // The cart has no collider of its own. It is held up by its children's 0.5 m boxes, whose
    // centres are level with it, so it stops at half their height.
    EXPECT_NEAR(cart.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(body.worldCenterOfMass().x, 0.0f, 1e-3f);
    const Bounds bounds = right.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(bounds.center.x, 1.0f, 0.01f);
    EXPECT_NEAR(bounds.min().y, 0.0f, 0.02f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    GameObject& ball = scene().CreateObject("Ball");
    ball.AddComponent<SphereCollider>();
    Rigidbody& body = Body(ball);
    body.useGravity = false;
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Step(10);
    ball.transform().SetPosition({100.0f, 0.0f, 0.0f});
    Step();
    // The step starts from the new place and adds 1 m/s * kStep. A speed derived from the jump
    // itself would be thousands of metres per second.
    EXPECT_NEAR(ball.transform().position().x, 100.0f + kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

// The engine calls FixedUpdate, then the back-end, once per fixed step.
TEST_F(RigidbodyTest, EngineStepsTheBackEnd) {
    GameObject& ball = scene().CreateObject("Ball");
    ball.transform().SetPosition({0.0f, 10.0f, 0.0f});
    ball.AddComponent<SphereCollider>();
    Body(ball);
    EngineBackends backends;
    backends.physics = std::make_unique<BulletPhysicsBackend>();
    Engine engine(std::move(backends));
    // Each frame lasts one fixed step. Bullet updates the speed before the position, so 50 steps
    // of 0.02 s drop about 5.0 m rather than the exact 4.9 m, which the tolerance allows for.
    for (int frame = 0; frame < 50; ++frame) {
        engine.Frame(kStep);
    }
    // About one second of free fall.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 0.5f * 9.81f, 0.25f);
}

}  // namespace
}  // namespace platform::test
