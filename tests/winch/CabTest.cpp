#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "app/Backends.h"
#include "menus/LocalServices.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "support/EngineTestBase.h"
#include "support/GameScenes.h"
#include "support/TempDirectory.h"
#include "truck/VDX_CarControllerV3.h"
#include "winch/Hooker.h"
#include "winch/IKControl.h"
#include "winch/KestokIkControl.h"

namespace {

using platform::HumanBone;

// Holds the truck's brake input at `brake` after the controls have written theirs.
class BrakeHolder : public platform::Component {
    MUD_COMPONENT(BrakeHolder)
public:
    void Update() override {
        if (car != nullptr) {
            car->brakeInput = brake;
        }
    }
    mudtruck::VDX_CarControllerV3* car = nullptr;
    float brake = 0.0f;
};

// The first stage of the first pack, as the game runs it headless: the truck with its driver
// and passenger standing on the stage's start, real physics, frames of 1/60 s.
class CabTest : public EngineTestBase {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTestBase::SetUp();
        ResetSceneSettings();
        platform::Application::SetHeadless(true);
        platform::PreferenceStore::Open(data / "preferences.json");
        platform::PreferenceStore::SetInt("Qlty", StartQuality());
        mudtruck::RegisterComponents();
        services = std::make_unique<mudtruck::LocalServices>();
        const auto scenes = platform::Resources::DataRoot() / "scenes";
        ASSERT_TRUE(platform::SceneManager::LoadBuildList(scenes / "build.json"));
        ASSERT_TRUE(platform::SceneManager::LoadNow(platform::SceneManager::ScenePathAt(3), 3));
        platform::EngineBackends backends;
        backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
        engine = std::make_unique<platform::Engine>(std::move(backends));
        // The lever starts in drive: let that first reach end and the truck settle.
        Run(2.5);
        truck = scene().FindWithTag("Player");
        ASSERT_NE(truck, nullptr);
        car = truck->GetComponent<mudtruck::VDX_CarControllerV3>();
        driver = ObjectByPath(scene(), "Truck/Chassis/Cab Crew/Driver")
                     .GetComponent<mudtruck::IKControl>();
        ASSERT_NE(driver, nullptr);
        passenger = ObjectByPath(scene(), "Truck/Chassis/Cab Crew/Kesto_Decimated")
                        .GetComponent<mudtruck::KestokIkControl>();
        ASSERT_NE(passenger, nullptr);
    }
    void TearDown() override {
        engine.reset();
        platform::SceneManager::Reset();
        services.reset();
        platform::PreferenceStore::Close();
        EngineTestBase::TearDown();
        ResetSceneSettings();
    }

    // The quality level stored when the stage starts.
    virtual int StartQuality() const { return 3; }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            engine->Frame(kFrame);
        }
    }
    // The first moment within `seconds` at which `done` holds, in seconds from now; -1 if
    // it never does.
    double SecondsUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i <= int(seconds / kFrame + 0.5); ++i) {
            if (done()) {
                return i * kFrame;
            }
            engine->Frame(kFrame);
        }
        return -1.0;
    }
    void MoveLever(float position) {
        ObjectByPath(scene(), "Drive Controls/GearLever")
            .GetComponent<platform::Slider>()
            ->SetValue(position);
    }
    static glm::vec3 Wrist(const mudtruck::IKControl& figure) {
        return figure.animator->GetBoneTransform(HumanBone::RightHand)->position();
    }
    // Distance from the driver's right wrist to `point`.
    float HandTo(const platform::Ref<platform::Transform>& point) const {
        return glm::distance(Wrist(*driver), point->position());
    }

    TempDirectory data;
    std::unique_ptr<mudtruck::LocalServices> services;
    std::unique_ptr<platform::Engine> engine;
    platform::GameObject* truck = nullptr;
    mudtruck::VDX_CarControllerV3* car = nullptr;
    mudtruck::IKControl* driver = nullptr;
    mudtruck::KestokIkControl* passenger = nullptr;
};

constexpr float kOnPoint = 0.02f;  // metres

TEST_F(CabTest, TheLeverSendsTheRightHandToTheKnobForASecond) {
    ASSERT_LT(HandTo(driver->rightHandObj), kOnPoint) << "the hand starts at rest";
    MoveLever(2.0f);  // neutral
    Run(2.5);
    MoveLever(3.0f);  // drive
    const double reached = SecondsUntil([&] { return HandTo(driver->GearKnob) < kOnPoint; }, 1.0);
    EXPECT_GE(reached, 0.0) << "the hand never reached the knob";
    // A second move within the second does not restart the reach.
    MoveLever(2.0f);
    Run(0.9 - reached);
    EXPECT_LT(HandTo(driver->GearKnob), kOnPoint) << "the hand left the knob early";
    const double back = SecondsUntil([&] { return HandTo(driver->rightHandObj) < kOnPoint; }, 1.5);
    EXPECT_GE(back, 0.0) << "the hand never came back to rest";
    EXPECT_LT(0.9 + back, 1.8) << "back about a second after the reach ended";
}

TEST_F(CabTest, WhileTheRopeIsTiedTheHandIsOnTheCrank) {
    // Tie the rope to the nearest tree that holds it, as a tap on its marker does.
    auto& winch = *ObjectByPath(scene(), "Canvas").GetComponent<mudtruck::Hooker>();
    const platform::Transform& hook = scene().FindWithTag("HookPoint")->transform();
    platform::GameObject* anchor = nullptr;
    for (platform::GameObject* tree : scene().FindGameObjectsWithTag("Tree")) {
        const glm::vec3 at = tree->transform().position();
        if (mudtruck::Hooker::Holds(hook.position(), hook.forward(), at) &&
            (anchor == nullptr ||
             glm::distance(hook.position(), at) <
                 glm::distance(hook.position(), anchor->transform().position()))) {
            anchor = tree;
        }
    }
    ASSERT_NE(anchor, nullptr) << "no tree in reach of the winch at the start";
    winch.ConnectMe(*anchor);
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->Crank) < kOnPoint; }, 1.0), 0.0);
    ASSERT_TRUE(winch.Connected);
    // A gear change meanwhile visits the knob and comes back to the crank.
    MoveLever(2.0f);
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->GearKnob) < kOnPoint; }, 1.0), 0.0);
    Run(1.0);
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->Crank) < kOnPoint; }, 1.0), 0.0);
    ASSERT_TRUE(winch.Connected) << "the rope let go by itself";
    winch.Release();
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->rightHandObj) < kOnPoint; }, 1.0), 0.0);
}

TEST_F(CabTest, ThePassengerGripsTheHoldAsHardAsThePlayerBrakes) {
    BrakeHolder& brake = scene().CreateObject("Brake").AddComponent<BrakeHolder>();
    brake.car = car;
    platform::Transform& cab = truck->transform();
    const auto handInCab = [&] {
        return cab.InverseTransformPoint(
            passenger->animator->GetBoneTransform(HumanBone::RightHand)->position());
    };
    Run(0.2);
    const glm::vec3 pose = handInCab();
    const glm::vec3 hold = cab.InverseTransformPoint(passenger->rightHandObj->position());
    for (const float pressed : {0.0f, 0.5f, 1.0f}) {
        brake.brake = pressed;
        Run(0.2);
        EXPECT_FLOAT_EQ(passenger->weight(), pressed);
        EXPECT_LT(glm::distance(handInCab(), glm::mix(pose, hold, pressed)), 0.01f)
            << "brake " << pressed;
    }
}

TEST_F(CabTest, QualityZeroHidesTheDriverAndSwitchesItsIkOff) {
    struct Case {
        int level;
        bool shown;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true},
                         Case{0, false}, Case{2, true}}) {
        car->Qualiter(c.level);
        EXPECT_EQ(driver->gameObject().activeSelf(), c.shown) << "level " << c.level;
        EXPECT_EQ(driver->ikActive, c.shown) << "level " << c.level;
        EXPECT_EQ(ObjectByPath(scene(), "Truck/Chassis/Cab Crew/Kesto_Decimated").activeSelf(),
                  c.shown)
            << "level " << c.level;
        EXPECT_EQ(scene().FindWithTag("Driver") != nullptr, c.shown);
    }
}

// A stage started at the lowest quality level, which hides the driver before anything can
// take hold of him.
class CabAtLowestQualityTest : public CabTest {
protected:
    int StartQuality() const override { return 0; }
};

TEST_F(CabAtLowestQualityTest, ADriverShownLaterStillAnswersTheLever) {
    ASSERT_FALSE(driver->gameObject().activeSelf());
    car->Qualiter(2);  // as the options panel does
    ASSERT_TRUE(driver->gameObject().activeSelf());
    Run(0.1);
    MoveLever(2.0f);
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->GearKnob) < kOnPoint; }, 1.0), 0.0);
    // The drive selector moves the hand too.
    Run(2.5);
    ObjectByPath(scene(), "Drive Controls/TorqShift").GetComponent<platform::Slider>()->SetValue(1);
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->GearKnob) < kOnPoint; }, 1.0), 0.0);
}

TEST_F(CabTest, ALeverMoveWhileTheDriverIsHiddenMovesNoHand) {
    car->Qualiter(0);
    MoveLever(2.0f);
    Run(0.5);
    car->Qualiter(3);
    EXPECT_FALSE(driver->changing());
    EXPECT_EQ(driver->Target, driver->rightHandObj);
    // Hidden in the middle of a reach: shown again, the next change still reaches.
    MoveLever(3.0f);
    Run(0.3);
    car->Qualiter(0);
    Run(0.2);
    car->Qualiter(1);
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->rightHandObj) < kOnPoint; }, 2.0), 0.0)
        << "the cut-short reach left the hand on the knob";
    MoveLever(2.0f);
    EXPECT_GE(SecondsUntil([&] { return HandTo(driver->GearKnob) < kOnPoint; }, 1.0), 0.0);
}

TEST_F(CabTest, AVolumeOnTheRoadTurnsThePassengerToTheDriver) {
    platform::GameObject& volume = ObjectByPath(scene(), "Stage0/CamTrigger 1");
    ASSERT_EQ(volume.tag(), "CamTrigger");
    EXPECT_EQ(passenger->Target, passenger->LookForward);
    // The truck standing across the volume, the cab inside it.
    platform::Transform& at = volume.transform();
    truck->transform().SetPositionAndRotation(
        at.position() - at.forward() * 2.5f + glm::vec3(0.0f, 0.3f, 0.0f), at.rotation());
    Run(0.5);
    EXPECT_TRUE(passenger->lookingSequence());
    EXPECT_EQ(passenger->Target, passenger->LookForward) << "turned before a second had passed";
    Run(1.5);
    EXPECT_EQ(passenger->Target, passenger->LookDriver);
    // The head has turned left, towards the driver's seat, as far as the neck lets it.
    const glm::vec3 facing = truck->transform().InverseTransformDirection(
        passenger->animator->GetBoneTransform(HumanBone::Head)->forward());
    EXPECT_LT(std::atan2(facing.x, facing.z) * platform::kRad2Deg, -45.0f);
}

}  // namespace
