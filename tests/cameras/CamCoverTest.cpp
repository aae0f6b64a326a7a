/*
 * Tests how CamCover shifts the camera's follower sideways when scenery touches the camera, and
 * how the follower returns. The fixture builds a tagged truck with a "CamFollower" child and a
 * camera carrying the component. The tests call OnTriggerEnter directly instead of moving
 * colliders together, then step the engine in fixed frames so that the timing is repeatable.
 */
#include <gtest/gtest.h>

#include "cameras/CamCover.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::CamCover;

constexpr double kFrame = 0.02;

class CamCoverTest : public EngineTestBase {
protected:
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    void SetUp() override {
        EngineTestBase::SetUp();
        truck = &scene().CreateObject("Truck");
        truck->SetTag("Player");
        follower = &scene().CreateObject("CamFollower", &truck->transform()).transform();
        cover = &scene().CreateObject("Main Camera").AddComponent<CamCover>();
        // One frame passes before each test body, so the clock already stands past zero.
        engine.Frame(kFrame);
    }

    platform::Collider& Solid(const char* name, platform::Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).AddComponent<platform::BoxCollider>();
    }

    void RunUntil(double seconds) {
        // `seconds` is a point on the game clock, not a duration. The small margin stops rounding
        // in the summed 0.02 s steps from adding an extra frame.
        while (platform::Time::time() < seconds - 1e-6) {
            engine.Frame(kFrame);
        }
    }

    platform::Engine engine;
    platform::GameObject* truck = nullptr;
    platform::Transform* follower = nullptr;
    CamCover* cover = nullptr;
};

TEST_F(CamCoverTest, OnlySolidSceneryPushesTheCamera) {
    platform::Collider& wheel = Solid("Wheel", &truck->transform());
    platform::Collider& tree = Solid("Oak tree 1");
    tree.gameObject().SetTag("Tree");
    platform::Collider& dialogue = Solid("Line zone");
    dialogue.isTrigger = true;
    platform::Collider& rock = Solid("Rock");
    // The post is a child of the rock and still pushes, so having a parent is not what exempts the
    // wheel.
    platform::Collider& fence = Solid("Post", &rock.transform());
    const struct {
        platform::Collider* other;
        bool pushes;
    } cases[] = {
        {&wheel, false}, {&tree, false}, {&dialogue, false}, {&rock, true}, {&fence, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(CamCover::Pushes(*c.other, truck), c.pushes) << c.other->gameObject().name();
    }
}

TEST_F(CamCoverTest, TheShiftLastsThreeSecondsFromTheLastContactThenGlidesBack) {
    platform::Collider& rock = Solid("Rock");
    cover->OnTriggerEnter(rock);
    RunUntil(1.0);
    // Moves the end of the shift from 3 s to 4 s, which the checks at 3.9 s and 4.1 s close in on.
    cover->OnTriggerEnter(rock);
    // Sideways at the fraction 2 × frame time of what is left each frame.
    RunUntil(3.9);
    // At 0.02 s a frame the fraction is 0.04, so after some 194 frames about 0.001 of the 2.5 is
    // left, well within the tolerance.
    EXPECT_NEAR(follower->localPosition().x, 2.5f, 0.01f);
    EXPECT_GT(cover->timer, 0.0f) << "3 s from the second contact";
    RunUntil(4.1);
    EXPECT_LE(cover->timer, 0.0f);
    const float leaving = follower->localPosition().x;
    EXPECT_LT(leaving, 2.5f);
    RunUntil(10.0);
    EXPECT_NEAR(follower->localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(follower->localPosition().y, 0.0f);
}

TEST_F(CamCoverTest, SwitchedOffItPutsTheFollowerBackAtOnce) {
    cover->OnTriggerEnter(Solid("Rock"));
    RunUntil(1.0);
    // Makes sure there is a shift to undo; otherwise the zero check below would prove nothing.
    ASSERT_GT(follower->localPosition().x, 1.0f);
    cover->work = false;
    engine.Frame(kFrame);
    // Exact equality after a single frame rules out a glide, which would still leave most of the
    // shift.
    EXPECT_EQ(follower->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(cover->timer, 0.0f);
}

}  // namespace
