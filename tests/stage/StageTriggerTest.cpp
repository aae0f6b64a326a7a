/*
 * Tests the zones that end a stage, FailZone and LevelFinisher, by the screens the stage
 * controller then shows. Two tests let Bullet drop bodies into the zones, which covers the path
 * from physics contact to screen. The others keep the visitor far away and call the trigger
 * methods directly, so that the order and number of crossings are exact. A failed stage shows its
 * screen 2 s after the contact, so the tests run past that delay before they conclude that nothing
 * happened.
 */
#include <gtest/gtest.h>

#include <string>

#include "StageRig.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "stage/FailZone.h"
#include "stage/LevelFinisher.h"

namespace {

using mudtruck::FailZone;
using mudtruck::LevelFinisher;
using platform::BoxCollider;
using platform::GameObject;

class StageTriggerTest : public StageRig {
protected:
    template <class Zone>
    Zone& MakeZone(const std::string& name, glm::vec3 place, bool withRenderer = false) {
        GameObject& zone = scene().CreateObject(name);
        zone.transform().SetPosition(place);
        if (withRenderer) {
            zone.AddComponent<platform::MeshFilter>().shape = "box";
            zone.AddComponent<platform::MeshRenderer>();
        }
        // A 6 m cube reaches 3 m from its centre each way. The zone component is added last, when
        // the collider and the optional renderer are already in place.
        auto& volume = zone.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = glm::vec3(6.0f);
        return zone.AddComponent<Zone>();
    }
    // A box body that falls from `place`; its collider sits on the body itself or on an
    // untagged child.
    BoxCollider& DropBody(const std::string& name, const std::string& tag, glm::vec3 place,
                          bool colliderOnChild = false) {
        GameObject& body = scene().CreateObject(name);
        // The tag goes on the body alone. With `colliderOnChild` the returned collider belongs to
        // "Chassis", which does not inherit it.
        body.SetTag(tag);
        body.transform().SetPosition(place);
        GameObject& holder =
            colliderOnChild ? scene().CreateObject("Chassis", &body.transform()) : body;
        auto& collider = holder.AddComponent<BoxCollider>();
        body.AddComponent<platform::Rigidbody>().mass = 1000.0f;
        return collider;
    }
    BoxCollider& StillCollider(const std::string& name, const std::string& tag) {
        GameObject& object = scene().CreateObject(name);
        object.SetTag(tag);
        // 100 m from the zones, so physics does not report a contact of its own beside the calls a
        // test makes.
        object.transform().SetPosition({100.0f, 0.0f, 0.0f});
        return object.AddComponent<BoxCollider>();
    }
};

TEST_F(StageTriggerTest, TheTruckFallingIntoAFailZoneFailsTheStage) {
    mudtruck::GameEngine& stage = MakeStage();
    MakeZone<FailZone>("Ravine", {0.0f, 0.0f, 0.0f});
    DropBody("Truck", "Player", {0.0f, 8.0f, 0.0f});
    // From 8 m up to the zone's top at 3 m is at most 5 m, about 1 s of free fall under earth
    // gravity. At 1.5 s the zone has been entered but the 2 s wait is still on; at 4 s it is over.
    Run(1.5);  // the truck falls into the zone
    EXPECT_FALSE(stage.FailedObj->activeSelf()) << "the failed screen waits 2 s";
    Run(2.5);
    EXPECT_TRUE(stage.FailedObj->activeSelf());
}

TEST_F(StageTriggerTest, OnlyTheTrucksOwnColliderCounts) {
    mudtruck::GameEngine& stage = MakeStage();
    MakeZone<FailZone>("Water", {0.0f, 0.0f, 0.0f});
    MakeZone<LevelFinisher>("Goal", {20.0f, 0.0f, 0.0f});
    DropBody("Crate", "Untagged", {0.0f, 8.0f, 0.0f});
    DropBody("Truck", "Player", {20.0f, 8.0f, 0.0f}, true);  // collider on an untagged child
    // As long as the test above needs to show the failed screen, so a screen still hidden here
    // means that the contact was not counted.
    Run(4.0);
    EXPECT_FALSE(stage.FailedObj->activeSelf());
    EXPECT_FALSE(stage.PassedObj->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(StageTriggerTest, EachZoneFiresOnceForThePlayerOnly) {
    struct Case {
        bool finish;
        const char* tag;
        bool fires;
    };
    const Case cases[] = {{false, "Player", true},   {false, "Untagged", false},
                          {false, "Tree", false},    {true, "Player", true},
                          {true, "Untagged", false}, {true, "HookPoint", false}};
    for (const Case& c : cases) {
        // A finished stage stops time and a zone fires once, so each case gets a fresh rig.
        TearDown();
        SetUp();
        mudtruck::GameEngine& stage = MakeStage();
        BoxCollider& other = StillCollider("Visitor", c.tag);
        // The cast gives both branches the type Component&, through which the trigger methods are
        // called alike for either zone.
        platform::Component& zone =
            c.finish ? static_cast<platform::Component&>(MakeZone<LevelFinisher>("Goal", {}))
                     : MakeZone<FailZone>("Ravine", {});
        const platform::Ref<GameObject> screen = c.finish ? stage.PassedObj : stage.FailedObj;
        Run(0.1);
        const std::string where = std::string(c.finish ? "finish, " : "fail, ") + c.tag;
        zone.OnTriggerEnter(other);
        Run(2.5);
        EXPECT_EQ(screen->activeSelf(), c.fires) << where;

        // Crossing the zone again does nothing more: with the screen taken down and time
        // running again, it stays down.
        screen->SetActive(false);
        // Finishing holds game time still; left that way, a second reaction that waits on game
        // time could not show itself.
        platform::Time::SetTimeScale(1.0f);
        // Leaving before entering makes this a real second crossing rather than a repeated enter.
        zone.OnTriggerExit(other);
        zone.OnTriggerEnter(other);
        Run(2.5);
        EXPECT_FALSE(screen->activeSelf()) << where;
    }
}

TEST_F(StageTriggerTest, AFailZoneHidesItsShapeInPlayAndAFinishZoneKeepsIt) {
    MakeStage();
    FailZone& drawn = MakeZone<FailZone>("Ravine", {}, true);
    // A zone without a renderer has nothing to hide, and must get through its start all the same.
    MakeZone<FailZone>("Bare", {30.0f, 0.0f, 0.0f});
    LevelFinisher& goal = MakeZone<LevelFinisher>("Goal", {60.0f, 0.0f, 0.0f}, true);
    Run(0.1);
    EXPECT_FALSE(drawn.gameObject().GetComponent<platform::MeshRenderer>()->enabled());
    EXPECT_TRUE(goal.gameObject().GetComponent<platform::MeshRenderer>()->enabled());
}

TEST_F(StageTriggerTest, AZoneWithoutAStageControllerSaysSoOnce) {
    // The capture begins before the zone starts, so an error logged at the start would be counted
    // too. No MakeStage call here: the canvas has no controller.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    FailZone& zone = MakeZone<FailZone>("Ravine", {});
    BoxCollider& truck = StillCollider("Truck", "Player");
    Run(0.1);
    zone.OnTriggerEnter(truck);
    zone.OnTriggerEnter(truck);
    // Two entries give one line, and it names the zone's object so that the scene can be
    // corrected.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Ravine"));
}

}  // namespace
