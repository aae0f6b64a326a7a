/*
 * Hangs simple bodies on hinge, fixed and tilt joints, steps the world at 50 Hz and compares the
 * resulting poses and speeds with what the joint settings demand. Each test sets the joint's
 * fields before the first step, then reads transforms back after stepping. Anchors are in the
 * body's local space, so TransformPoint(anchor) shows whether the held point has drifted.
 * Tolerances are loose where a solver settles and tight where a point must stay put.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/TiltJoint.h"
#include "platform/scene/ObjectCopier.h"

namespace platform::test {
namespace {

using JointTest = PhysicsTest;

// A plank hinged to the world about x through its centre, without gravity.
TEST_F(JointTest, HingeMotorDrivesTowardsItsSpeedAndStopsDrivingWhenOff) {
    GameObject& plank = Box("Plank", {0.0f, 2.0f, 0.0f}, {0.2f, 0.2f, 2.0f});
    Rigidbody& body = Body(plank, 5.0f);
    body.useGravity = false;
    // With neither drag nor gravity acting on the plank, the motor alone decides its final speed.
    body.angularDrag = 0.0f;
    HingeJoint& hinge = plank.AddComponent<HingeJoint>();
    hinge.axis = {1.0f, 0.0f, 0.0f};
    hinge.useMotor = true;
    hinge.motor = JointMotor{90.0f, 100.0f};
    StepSeconds(1.0f);
    EXPECT_NEAR(hinge.velocity(), 90.0f, 1.0f);
    EXPECT_NEAR(body.angularVelocity().x, 90.0f * kDeg2Rad, 0.02f);
    EXPECT_NEAR(glm::length(plank.transform().position() - glm::vec3(0, 2, 0)), 0.0f, 1e-3f);
    // A full second at 90 degrees a second would give 90; half of that leaves room for the
    // spin-up. Only the size is checked, not the sign.
    EXPECT_GT(std::abs(hinge.angle()), 45.0f);

    hinge.useMotor = false;
    // Without drag the plank would coast on after the motor is switched off. With its spin
    // cleared, any further turn could only come from a motor still driving.
    body.SetAngularVelocity(glm::vec3(0.0f));
    const float angle = hinge.angle();
    StepSeconds(0.5f);
    EXPECT_NEAR(hinge.angle(), angle, 0.5f);
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
    GameObject& gate = Box("Gate", {0.0f, 2.0f, 1.0f}, {0.2f, 0.2f, 2.0f});
    Body(gate, 5.0f);
    HingeJoint& hinge = gate.AddComponent<HingeJoint>();
    hinge.anchor = {0.0f, 0.0f, -1.0f};  // the gate's near end, at the world origin's level
    hinge.axis = {1.0f, 0.0f, 0.0f};
    hinge.useLimits = true;
    hinge.limits = JointLimits{-30.0f, 30.0f};
    // Gravity swings the free end down; two seconds let it fall against the limit and settle
    // there.
    StepSeconds(2.0f);
    EXPECT_NEAR(std::abs(hinge.angle()), 30.0f, 3.0f);
    // The gate's centre is at z = 1 and the anchor 1 m behind it, so the hinge point is (0, 2, 0)
    // and its height must stay 2.
    EXPECT_NEAR(gate.transform().TransformPoint(hinge.anchor).y, 2.0f, 0.01f);
}

// A trunk held upright on its base: it stands until pulled harder than the joint allows.
TEST_F(JointTest, FixedJointHoldsUntilItsBreakForce) {
    GameObject& trunk = Box("Trunk", {0.0f, 3.0f, 0.0f}, {0.5f, 6.0f, 0.5f});
    Rigidbody& body = Body(trunk, 200.0f);
    FixedJoint& joint = trunk.AddComponent<FixedJoint>();
    // The trunk is 6 m tall and centred at y = 3, so 3 m down is its base, at the world origin.
    joint.anchor = {0.0f, -3.0f, 0.0f};
    // Far above what standing needs: under ordinary gravity 200 kg weighs about 2,000 N. The
    // 30,000 N pull below exceeds it.
    joint.breakForce = 20000.0f;
    StepSeconds(1.0f);
    EXPECT_NEAR(trunk.transform().position().y, 3.0f, 0.01f);
    EXPECT_LT(Angle(trunk.transform().up(), glm::vec3(0, 1, 0)), 1.0f);

    // The push is added anew before each of 25 steps, half a second in all, and acts at the
    // trunk's top so that it tips the trunk over.
    for (int i = 0; i < 25; ++i) {
        body.AddForceAtPosition({30000.0f, 0.0f, 0.0f},
                                trunk.transform().TransformPoint({0, 3, 0}));
        Step();
    }
    // A broken joint is removed through the scene's deferred destruction, so the flush has to run
    // before the lookup can return null.
    scene().FlushDestroyed();
    EXPECT_EQ(trunk.GetComponent<FixedJoint>(), nullptr);
    EXPECT_GT(Angle(trunk.transform().up(), glm::vec3(0, 1, 0)), 10.0f);
}

// A trunk held at its foot by roots: a steady side pull leans it (no further than its limit)
// while the foot stays put, and once the pull stops the spring stands it up again.
TEST_F(JointTest, TiltJointLeansUnderAPullAndSpringsBack) {
    GameObject& trunk = Box("Trunk", {0.0f, 3.0f, 0.0f}, {0.5f, 6.0f, 0.5f});
    Body(trunk, 300.0f);
    TiltJoint& joint = trunk.AddComponent<TiltJoint>();
    joint.anchor = {0.0f, -3.0f, 0.0f};
    joint.spring = 200000.0f;
    joint.damper = 30000.0f;
    joint.maxTilt = 15.0f;
    StepSeconds(1.0f);
    EXPECT_LT(Angle(trunk.transform().up(), glm::vec3(0, 1, 0)), 1.0f) << "stands alone";

    auto& body = *trunk.GetComponent<Rigidbody>();
    float lean = 0.0f;
    // Two seconds of pull, 5 m above the foot: about 100,000 N m while the trunk is upright. The
    // largest lean is kept, so a brief swing past the limit would be caught even if the trunk
    // settled back.
    for (int i = 0; i < 100; ++i) {
        body.AddForceAtPosition({20000.0f, 0.0f, 0.0f},
                                trunk.transform().TransformPoint({0, 2, 0}));
        Step();
        lean = std::max(lean, Angle(trunk.transform().up(), glm::vec3(0, 1, 0)));
    }
    EXPECT_GT(lean, 5.0f);
    EXPECT_LT(lean, 15.0f + 1.0f);
    EXPECT_GT(trunk.transform().up().x, 0.0f) << "leans the way it is pulled";
    // The foot started at the world origin, so the length of its position is its drift.
    EXPECT_LT(glm::length(trunk.transform().TransformPoint(joint.anchor)), 0.02f);

    StepSeconds(3.0f);
    EXPECT_LT(Angle(trunk.transform().up(), glm::vec3(0, 1, 0)), 1.0f) << "springs back";
    EXPECT_LT(glm::length(trunk.transform().TransformPoint(joint.anchor)), 0.02f);
}

TEST_F(JointTest, JointBetweenTwoBodiesKeepsThemTogether) {
    GameObject& cab = Box("Cab", {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f));
    Body(cab, 10.0f);
    GameObject& trailer = Box("Trailer", {0.0f, 5.0f, 2.0f}, glm::vec3(1.0f));
    Rigidbody& towed = Body(trailer, 10.0f);
    FixedJoint& hitch = trailer.AddComponent<FixedJoint>();
    // The joint sits on the trailer and names the cab; in the other tests connectedBody is left
    // unset and the body is held to the world.
    hitch.connectedBody = cab.GetComponent<Rigidbody>();
    towed.SetVelocity({0.0f, 0.0f, 3.0f});
    StepSeconds(1.0f);
    // Nothing holds the pair up, so both fall; only the distance between them is compared.
    EXPECT_NEAR(glm::length(trailer.transform().position() - cab.transform().position()), 2.0f,
                0.02f);
    // Momentum is shared between equal masses: 10 kg at 3 m/s spread over 20 kg gives 1.5 m/s. The
    // push runs along the line through both centres, so it sets up no spin.
    EXPECT_NEAR(cab.GetComponent<Rigidbody>()->velocity().z, 1.5f, 0.05f);
}

// A physical tree made from a dormant template: the copy carries its body, collider and joint
// settings, joins the world when it wakes and stands until it is pushed over.
TEST_F(JointTest, TreeCopiedFromATemplateStandsOnItsJoint) {
    RegisterPhysicsComponents();
    // The fixture steps the active scene only, so the template in this scene is not simulated.
    Scene templates("Templates", -1, true);
    GameObject& tree = templates.CreateObject("RigidTree");
    GameObject& trunk = templates.CreateObject("Trunk", &tree.transform());
    trunk.transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
    CapsuleCollider& capsule = trunk.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 8.0f;
    trunk.AddComponent<Rigidbody>().mass = 300.0f;
    FixedJoint& root = trunk.AddComponent<FixedJoint>();
    // The 8 m capsule is centred 4 m above the tree's origin, so this anchor is its foot. The copy
    // placed at (5, 0, 5) therefore has its trunk centre at y = 4.
    root.anchor = {0.0f, -4.0f, 0.0f};
    root.breakForce = 50000.0f;

    Placement placement;
    placement.position = glm::vec3(5.0f, 0.0f, 5.0f);
    GameObject& copy = ObjectCopier::Instantiate(tree, scene(), placement);
    Transform& copiedTrunk = copy.transform().GetChild(0);
    StepSeconds(1.0f);
    EXPECT_NEAR(copiedTrunk.position().y, 4.0f, 0.01f);
    ASSERT_NE(copiedTrunk.gameObject().GetComponent<FixedJoint>(), nullptr);
    EXPECT_EQ(copiedTrunk.gameObject().GetComponent<FixedJoint>()->breakForce, 50000.0f);

    Rigidbody& body = *copiedTrunk.gameObject().GetComponent<Rigidbody>();
    for (int i = 0; i < 25; ++i) {
        body.AddForceAtPosition({0.0f, 0.0f, 60000.0f}, copiedTrunk.TransformPoint({0, 4, 0}));
        Step();
    }
    // The push has broken the joint by now; these two seconds let gravity carry the trunk further
    // down.
    StepSeconds(2.0f);
    EXPECT_GT(Angle(copiedTrunk.up(), glm::vec3(0, 1, 0)), 30.0f);
}

}  // namespace
}  // namespace platform::test
