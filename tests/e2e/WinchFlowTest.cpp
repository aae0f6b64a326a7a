// The winch and the anchor search in a pack stage, step by step: opening and closing the
// search, the drive-off timer, tying and untying, the power, the crank, and the trees that
// become physical.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>

#include "MudRun.h"
#include "cameras/Camer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "winch/Hooker.h"
#include "winch/Targetter.h"
#include "winch/TreeChanger.h"
#include "winch/TreeDetector.h"
#include "winch/TreeHookFinder.h"

namespace {

class WinchFlowTest : public MudRun {
protected:
    void SetUp() override {
        MudRun::SetUp();
        OpenStage(kPack2, 3);
        // Standing in the middle of the deep pit, anchor trees ahead.
        PlaceAt(Object("Stage3/Mud Pit 2"), 0.0f);
        Run(1.0);
    }
    mudtruck::Hooker& hooker() { return *Object("Canvas").GetComponent<mudtruck::Hooker>(); }
    mudtruck::TreeHookFinder& finder() {
        return *Object("Canvas").GetComponent<mudtruck::TreeHookFinder>();
    }
    mudtruck::Camer& camer() { return *Object("Canvas").GetComponent<mudtruck::Camer>(); }
    bool SearchView() { return camer().Target.get() == camer().HeadSearch.get(); }
    platform::Slider& power() {
        return *Object("Canvas/Wrench/Power").GetComponent<platform::Slider>();
    }
    std::vector<mudtruck::Targetter*> Markers() {
        std::vector<mudtruck::Targetter*> markers;
        for (platform::Transform* child : Object("Canvas/TreePoints").transform().children()) {
            if (!child->gameObject().IsDestroyed()) {
                markers.push_back(child->gameObject().GetComponent<mudtruck::Targetter>());
            }
        }
        return markers;
    }
    glm::vec2 ScreenMiddle(const platform::GameObject& widget) {
        const auto corners = widget.GetComponent<platform::RectTransform>()->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // Opens the search with "f" and taps the first marker; returns the tree it stood for.
    // Where the tapped tree stood: the tap swaps it for a physical copy, so the tree itself
    // is gone once the click has played.
    std::optional<glm::vec3> TapFirstMarker() {
        Tap("f");
        EXPECT_FALSE(Markers().empty());
        if (Markers().empty()) {
            return std::nullopt;
        }
        const glm::vec3 tree = Markers()[0]->WorldObject->transform().position();
        ClickAt(ScreenMiddle(Markers()[0]->gameObject()));
        return tree;
    }
    void TieRope() {
        TapFirstMarker();
        ASSERT_TRUE(RunUntil([&] { return hooker().Connected; }, 1.0));
        Frames(1);
    }
    std::vector<platform::GameObject*> PhysicalTrees() {
        std::vector<platform::GameObject*> trees;
        for (platform::GameObject* tree : scene().FindGameObjectsWithTag("Tree")) {
            if (tree->name() == "RigidTree(Clone)") {
                trees.push_back(tree);
            }
        }
        return trees;
    }
};

TEST_F(WinchFlowTest, TheKeyOpensAndClosesTheSearchAndItsMarkers) {
    Tap("f");
    EXPECT_TRUE(SearchView());
    EXPECT_TRUE(finder().Searching);
    EXPECT_FALSE(Markers().empty());
    Tap("f");
    EXPECT_FALSE(SearchView());
    EXPECT_FALSE(finder().Searching);
    ASSERT_TRUE(RunUntil([&] { return Markers().empty() && !finder().clean; }, 2.0));
    EXPECT_TRUE(Shown("Canvas/TreePoints"));
}

TEST_F(WinchFlowTest, TheKeyDoesNothingUnderThePauseMenu) {
    Tap("escape");
    ASSERT_TRUE(Shown("Canvas/Menu"));
    Tap("f");
    EXPECT_FALSE(finder().Searching);
    EXPECT_FALSE(SearchView());
    Tap("escape");
    Tap("f");
    EXPECT_TRUE(finder().Searching);
}

TEST_F(WinchFlowTest, OnlyMoreThanASecondOfDrivingClosesTheSearch) {
    Tap("f");
    // Throttle held while the truck stands (it is stuck in the deep pit): no driving.
    HoldThrottle(true);
    Run(2.0);
    EXPECT_TRUE(SearchView());
    EXPECT_EQ(finder().driveTimer(), 0.0f);
    ReleaseAll();
    // Moving above 2 km/h with the throttle down, counted over separate moments of frames
    // of 1/60 s: 54 frames are 0.9 s, and the search closes after the next few.
    auto& car = this->car();
    for (int moment = 0; moment < 2; ++moment) {
        for (int frame = 0; frame < 27; ++frame) {
            car.speed = 5.0f;
            car.gasInput = 1.0f;
            finder().Update();
        }
        EXPECT_TRUE(finder().Searching) << "after " << (moment + 1) * 27 << " frames of driving";
        Frames(1);
    }
    for (int frame = 0; frame < 7 && finder().Searching; ++frame) {
        car.speed = 5.0f;
        car.gasInput = 1.0f;
        finder().Update();
    }
    EXPECT_FALSE(finder().Searching);
    EXPECT_FALSE(SearchView());
}

TEST_F(WinchFlowTest, ATapTiesTheRopeToThatTreeMadePhysicalAndStopsTheDriveOffTimer) {
    const std::optional<glm::vec3> tapped = TapFirstMarker();
    ASSERT_TRUE(tapped);
    const glm::vec3 at = *tapped;
    EXPECT_FALSE(SearchView()) << "the camera goes back at once";
    EXPECT_FALSE(finder().Searching) << "driving during the delay cannot close or reopen";
    EXPECT_FALSE(hooker().Connected) << "the rope pulls only from 0.3 s after the tap";
    // Another tree turns physical within the delay: the rope still goes to the tapped one.
    auto& sapling = Object("Stage3/Saplings/Sapling tree 1");
    sapling.GetComponent<mudtruck::TreeDetector>()->OnTriggerEnter(
        *scene().FindWithTag("Player")->GetComponent<platform::BoxCollider>());
    ASSERT_TRUE(RunUntil([&] { return hooker().Connected; }, 1.0));
    ASSERT_NE(hooker().anchor(), nullptr);
    EXPECT_EQ(hooker().anchor()->gameObject().name(), "RigidTree(Clone)");
    EXPECT_LT(glm::distance(hooker().anchor()->position(), at), 1e-3f);
    EXPECT_EQ(PhysicalTrees().size(), 2u);
    EXPECT_FALSE(SearchView());
}

TEST_F(WinchFlowTest, TheKeyUntiesATiedRopeAndLeavesTheSearchClosed) {
    TieRope();
    EXPECT_TRUE(Shown("Canvas/Wrench"));
    Tap("f");
    EXPECT_FALSE(hooker().Connected);
    EXPECT_FALSE(SearchView());
    EXPECT_FALSE(finder().Searching);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/Wrench"));
    EXPECT_EQ(power().value(), 0.0f);
    EXPECT_EQ(PhysicalTrees().size(), 1u) << "the tree stays physical";
}

TEST_F(WinchFlowTest, AtPowerZeroTheRopePullsNothingButTheMotorRuns) {
    TieRope();
    auto& body = *scene().FindWithTag("Player")->GetComponent<platform::Rigidbody>();
    const glm::vec3 before = truck().position();
    Run(2.0);
    EXPECT_TRUE(hooker().Connected);
    EXPECT_LT(glm::distance(truck().position(), before), 0.05f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    auto& motor = *scene().FindWithTag("HookPoint")->GetComponent<platform::AudioSource>();
    EXPECT_TRUE(motor.isPlaying());
    EXPECT_FLOAT_EQ(motor.pitch, 1.0f);
    // Full power: pitch 1 + 1/10, and the truck comes.
    power().SetValue(1.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(motor.pitch, 1.1f);
    EXPECT_GT(glm::distance(truck().position(), before), 0.1f);
}

TEST_F(WinchFlowTest, ThePowerKeysStepTheSliderAndTheCrankFollowsIt) {
    TieRope();
    const platform::Transform& crank = Object("Truck/Chassis/Winch/CrankMount/Crank").transform();
    struct Step {
        const char* key;
        float power;
    };
    for (const Step& step : {Step{"pageup", 0.25f}, Step{"pageup", 0.5f}, Step{"pageup", 0.75f},
                             Step{"pageup", 1.0f}, Step{"pageup", 1.0f}, Step{"pagedown", 0.75f}}) {
        Tap(step.key);
        Frames(1);
        EXPECT_FLOAT_EQ(power().value(), step.power);
        EXPECT_FLOAT_EQ(crank.localPosition().z, -5.0f * step.power);
        EXPECT_EQ(crank.localPosition().x, 0.0f);
    }
}

TEST_F(WinchFlowTest, ADetectorChangesItsTreeOnceForThePlayerOnly) {
    auto& sapling = Object("Stage3/Saplings/Sapling tree 1");
    const glm::vec3 scale = sapling.transform().localScale();
    const glm::vec3 at = sapling.transform().position();
    auto& detector = *sapling.GetComponent<mudtruck::TreeDetector>();
    // Something that is not the truck: the pit's own trigger.
    detector.OnTriggerEnter(*Object("Stage3/Mud Pit 2").GetComponent<platform::BoxCollider>());
    EXPECT_FALSE(detector.fired());
    auto& truckBox = *scene().FindWithTag("Player")->GetComponent<platform::BoxCollider>();
    detector.OnTriggerEnter(truckBox);
    detector.OnTriggerEnter(truckBox);
    Frames(1);
    ASSERT_EQ(PhysicalTrees().size(), 1u);
    const platform::Transform& copy = PhysicalTrees()[0]->transform();
    EXPECT_EQ(copy.localScale(), scale) << "the copy has the old tree's size";
    EXPECT_LT(glm::distance(copy.position(), at), 1e-3f);
    EXPECT_EQ(copy.parent(), &Object("Stage3/Saplings").transform());
    EXPECT_EQ(Find("Stage3/Saplings/Sapling tree 1"), nullptr);
    auto& changer = *Object("Canvas").GetComponent<mudtruck::TreeChanger>();
    EXPECT_EQ(changer.RigidTree->transform().localScale(), glm::vec3(1.0f))
        << "the template keeps its own size";
}

// Without a pointer: "f" opens the search, Tab reaches a marker, Return ties the rope, Page Up
// sets the power.
TEST_F(WinchFlowTest, TheKeyboardAloneTiesTheRopeAndSetsThePower) {
    Tap("f");
    ASSERT_FALSE(Markers().empty());
    const auto* events = scene().FindObjectOfType<platform::EventSystem>();
    ASSERT_NE(events, nullptr);
    const auto onMarker = [&] {
        const platform::Selectable* focused = events->focused();
        return focused != nullptr && focused->transform().parent() == &Markers()[0]->transform();
    };
    for (int tabs = 0; tabs < 40 && !onMarker(); ++tabs) {
        Tap("tab");
    }
    ASSERT_TRUE(onMarker()) << "a marker never took the focus";
    Tap("return");
    ASSERT_TRUE(RunUntil([&] { return hooker().Connected; }, 1.0));
    Frames(1);
    Tap("pageup");
    Frames(1);
    EXPECT_FLOAT_EQ(power().value(), 0.25f);
}

TEST_F(WinchFlowTest, MarkersOfTreesBehindTheCameraAreHidden) {
    Tap("f");
    ASSERT_FALSE(Markers().empty());
    platform::Camera& camera = *platform::Camera::main();
    // Turn the camera round: every tree ahead of the truck is now behind it.
    camera.transform().SetRotation(camera.transform().rotation() *
                                   glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    for (mudtruck::Targetter* marker : Markers()) {
        marker->Update();
        EXPECT_FALSE(marker->transform().GetChild(0).gameObject().activeSelf());
    }
}

}  // namespace
