/*
 * Checks which enter, exit and collision events objects receive when they overlap, touch,
 * disappear or are filtered out by layer. SetUp places a static trigger zone at the origin and a
 * falling ball above it, each with an EventLog that records what its object hears, as text for
 * triggers and as Collision values for contacts. A test then moves, adds or switches off objects,
 * steps the scene and compares the logs, whose order matters. Tests that don't want the zone or
 * the ball in the way deactivate it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/physics/PhysicsFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class TriggerTest : public PhysicsTest {
protected:
    // A 2 m trigger cube at the origin and a ball falling through it from 3 m.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone_ = &Box("Zone", glm::vec3(0.0f), glm::vec3(2.0f));
        zone_->GetComponent<BoxCollider>()->isTrigger = true;
        zoneLog_ = &zone_->AddComponent<EventLog>();
        ball_ = &scene().CreateObject("Ball");
        ball_->transform().SetPosition({0.0f, 3.0f, 0.0f});
        ball_->AddComponent<SphereCollider>().radius = 0.25f;
        Body(*ball_);
        ballLog_ = &ball_->AddComponent<EventLog>();
    }

    // SetUp fills these in again each time it runs, so a reference taken before a second SetUp no
    // longer means the current object.
    GameObject* zone_ = nullptr;
    GameObject* ball_ = nullptr;
    EventLog* zoneLog_ = nullptr;
    EventLog* ballLog_ = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOncePerPairOnBothSides) {
    // The ball touches the zone with its centre at y = 1.25, after about 0.6 s, and leaves it at
    // -1.25, after about 0.93 s.
    StepSeconds(2.0f);  // falls through the zone and below it
    EXPECT_LT(ball_->transform().position().y, -2.0f);
    // ElementsAre wants the exact list, so the steps spent inside the zone must not add events.
    EXPECT_THAT(zoneLog_->events, ElementsAre("enter Ball", "exit Ball"));
    EXPECT_THAT(ballLog_->events, ElementsAre("enter Zone", "exit Zone"));
}

TEST_F(TriggerTest, ChildColliderReportsToItsBodysObjectToo) {
    // The probe has a collider but no body, so it belongs to the ball's body while still being an
    // object with a name and log of its own.
    GameObject& probe = scene().CreateObject("Probe", &ball_->transform());
    probe.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    probe.AddComponent<SphereCollider>().radius = 0.1f;
    EventLog& probeLog = probe.AddComponent<EventLog>();
    // The ball's collider reaches the zone at y = 1.25 and the probe's at 1.1, which is why the
    // ball enters first.
    StepSeconds(2.0f);
    EXPECT_THAT(probeLog.events, ElementsAre("enter Zone", "exit Zone"));
    // The ball's object hears about its own collider and about the probe.
    EXPECT_THAT(ballLog_->events,
                ElementsAre("enter Zone", "enter Zone", "exit Zone", "exit Zone"));
    // The smaller probe leaves the zone first on the way down.
    EXPECT_THAT(zoneLog_->events,
                ElementsAre("enter Ball", "enter Probe", "exit Probe", "exit Ball"));
}

TEST_F(TriggerTest, DestroyingOrDeactivatingEitherSideSendsExit) {
    struct Case {
        bool destroy;
        bool leavingIsBall;
    };
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // gtest has already run SetUp for this test and will run TearDown after it, so calling
        // them in this order keeps the pairs matched and gives each case a new scene.
        TearDown();
        SetUp();
        ball_->transform().SetPosition(glm::vec3(0.0f));
        // Without gravity the ball stays in the middle of the zone, so an exit can come only from
        // the removal.
        ball_->GetComponent<Rigidbody>()->useGravity = false;
        Step();
        ASSERT_EQ(zoneLog_->events.size(), 1u);
        GameObject& leaving = c.leavingIsBall ? *ball_ : *zone_;
        // Copied now, because the object may be gone by the time its name is compared.
        const std::string name = leaving.name();
        EventLog& staying = c.leavingIsBall ? *zoneLog_ : *ballLog_;
        if (c.destroy) {
            scene().Destroy(leaving);
            scene().FlushDestroyed();
        } else {
            leaving.SetActive(false);
        }
        // Checked before the next step: the exit must be sent by the removal itself, not by a
        // later overlap test.
        EXPECT_EQ(staying.events.back(), "exit " + name);
        Step(5);
        // Two events are the enter from the first step and the exit.
        EXPECT_EQ(staying.events.size(), 2u) << "no repeated exit or re-entry";
    }
}

TEST_F(TriggerTest, StaticTriggerIgnoresStaticColliders) {
    // The wall lies wholly inside the zone, and neither has a body.
    Box("Wall", glm::vec3(0.0f), glm::vec3(1.0f));
    ball_->SetActive(false);
    Step(5);
    EXPECT_TRUE(zoneLog_->events.empty());
}

TEST_F(TriggerTest, KinematicTriggerSensesStaticScenery) {
    ball_->SetActive(false);
    Box("Rock", {5.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    GameObject& camera = scene().CreateObject("Camera");
    SphereCollider& sphere = camera.AddComponent<SphereCollider>();
    sphere.radius = 0.35f;
    sphere.isTrigger = true;
    camera.AddComponent<Rigidbody>().isKinematic = true;
    EventLog& cameraLog = camera.AddComponent<EventLog>();
    // Moved before the first step, so that no step finds the camera at the origin, where the zone
    // is.
    camera.transform().SetPosition({3.0f, 0.0f, 0.0f});
    Step();
    // The rock starts at x = 4.5. The sphere reached to 3.35 before and reaches to 4.95 now.
    camera.transform().SetPosition({4.6f, 0.0f, 0.0f});
    Step(2);
    EXPECT_THAT(cameraLog.events, ElementsAre("enter Rock"));
}

TEST_F(TriggerTest, KinematicTriggerUnderADynamicBodyRidesAlongAndSensesScenery) {
    ball_->SetActive(false);
    GameObject& cart = scene().CreateObject("Cart");
    cart.AddComponent<BoxCollider>().size = glm::vec3(1.0f);
    Rigidbody& body = Body(cart, 100.0f);
    body.useGravity = false;
    GameObject& camera = scene().CreateObject("Camera", &cart.transform());
    camera.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    SphereCollider& sphere = camera.AddComponent<SphereCollider>();
    sphere.radius = 0.35f;
    sphere.isTrigger = true;
    // The camera's own kinematic body keeps its sphere apart from the cart's dynamic one, although
    // the cart still carries it as a child.
    camera.AddComponent<Rigidbody>().isKinematic = true;
    EventLog& cameraLog = camera.AddComponent<EventLog>();
    Step();
    // A beam in the camera's way, not the cart's: 2 m up, 6 m on.
    GameObject& beam = scene().CreateObject("Beam");
    beam.transform().SetPosition({6.0f, 2.0f, 0.0f});
    beam.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
    body.SetVelocity({2.0f, 0.0f, 0.0f});
    StepSeconds(2.6f);  // the camera's sphere reaches the beam at x = 5.4, after 2.7 s
    EXPECT_NEAR(camera.transform().position().x, cart.transform().position().x, 1e-4f);
    EXPECT_NEAR(cart.transform().position().x, 5.2f, 0.1f) << "the cart drives on at 2 m/s";
    EXPECT_TRUE(cameraLog.events.empty());
    // After 2.8 s in all the camera is at about x = 5.6, past the 5.4 where its sphere meets the
    // beam.
    StepSeconds(0.2f);
    EXPECT_THAT(cameraLog.events, ElementsAre("enter Beam"));
}

TEST_F(TriggerTest, CollisionEnterCarriesImpactSpeedAndContacts) {
    zone_->SetActive(false);
    GameObject& floor = Floor();
    EventLog& floorLog = floor.AddComponent<EventLog>();
    // From 3 m the ball's bottom drops 2.75 m before it touches.
    StepSeconds(2.0f);
    // The ball lies on the floor for the rest of the time, and that lasting contact must not count
    // as another enter.
    ASSERT_EQ(ballLog_->collisions.size(), 1u);
    const Collision& hit = ballLog_->collisions.front();
    EXPECT_EQ(hit.gameObject(), &floor);
    // This comes to 7.35 m/s. One step of gravity changes the speed by about 0.2 m/s, so the
    // tolerance covers touching a step early or late.
    EXPECT_NEAR(glm::length(hit.relativeVelocity), std::sqrt(2.0f * 9.81f * 2.75f), 0.3f);
    EXPECT_GT(hit.relativeVelocity.y, 0.0f);  // the floor comes up at the ball
    ASSERT_GT(hit.contactCount(), 0u);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.GetContact(0).thisCollider.get(), ball_->GetComponent<SphereCollider>());
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    // Each side gets the normal pointing towards itself, so the floor's is the reverse of the
    // ball's.
    EXPECT_NEAR(floorLog.collisions.front().GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(floorLog.collisions.front().rigidbody(), ball_->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, IgnoredLayersPassThrough) {
    zone_->SetActive(false);
    GameObject& floor = Floor();
    floor.SetLayer(8);
    ball_->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    // One second of fall is 4.9 m, which takes the ball from 3 m to well below the floor.
    StepSeconds(1.0f);
    EXPECT_LT(ball_->transform().position().y, 0.0f);
    EXPECT_TRUE(ballLog_->collisions.empty());
    // Collision comes back once the matrix allows it again.
    Physics::IgnoreLayerCollision(8, 9, false);
    ball_->transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Moving the transform keeps the velocity, so the speed from the first fall has to be cleared
    // by hand.
    ball_->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    StepSeconds(1.0f);
    EXPECT_NEAR(ball_->transform().position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace platform::test
