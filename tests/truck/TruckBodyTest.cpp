/*
 * Exercises the truck as a body: failing the stage after lying flipped, collision sounds and
 * effects, spawn events, behaviour presets, engine and wind sounds, and the steering parts. The
 * fixture puts a stage and a sound recorder into the scene before Build makes the truck and runs
 * it past start-up. Collisions are put together by hand and passed to OnCollisionEnter, so no
 * physics contact is needed. Tests that need several clean runs reset the scene and clock, then
 * call SetUp and Build again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/storage/PreferenceStore.h"
#include "stage/GameEngine.h"
#include "truck/TruckFixture.h"
#include "vdx/VDX_Camera.h"

namespace mudtruck::test {
namespace {

// Stands in for the sound player: remembers what it was asked to play.
class SoundRecorder : public platform::Component {
    MUD_COMPONENT(SoundRecorder)
public:
    std::vector<int> played;
    void Awake() override {
        // The truck sends the sound number as a message. std::get throws if the argument holds
        // something other than an int.
        OnMessage("PlaySound", [this](const platform::MessageArg& arg) {
            played.push_back(std::get<int>(arg));
        });
    }
};

// The truck, stage and recorder pointers refer to objects in the scene, so after
// SceneManager::Reset they must not be used until SetUp and Build have filled them again.
class TruckBodyTest : public TruckTest {
protected:
    void SetUp() override {
        TruckTest::SetUp();
        // The truck is never handed the stage or the recorder, so both are in the scene under
        // these names before it is built.
        platform::GameObject& canvas = scene().CreateObject("Canvas");
        stage_ = &canvas.AddComponent<GameEngine>();
        audier_ = &scene().CreateObject("Audier").AddComponent<SoundRecorder>();
    }

    VDX_CarControllerV3& car() { return *truck_.car; }
    void Build() {
        truck_ = MakeTruck();
        // Long enough for start-up to be over: by then the engine start sound has played and its
        // source is gone.
        Seconds(2.1f);
    }
    // Replaces the whole rotation, so pitch and yaw go back to zero as well.
    void Roll(float degrees) {
        truck_.root->transform().SetRotation(platform::Euler(0.0f, 0.0f, degrees));
    }
    // Sets a roll that reads back as exactly `degrees`. The rotation is kept as a quaternion, so
    // the angle handed over is nudged one float at a time until it reads back unchanged.
    bool RollExactly(float degrees) {
        // The 400 only gives the direction, upwards. Floats near 60 lie about 0.000004 apart, so
        // the 0.02 window holds some 5,200 candidates there and fewer near 300.
        for (float r = degrees - 0.01f; r < degrees + 0.01f; r = std::nextafter(r, 400.0f)) {
            Roll(r);
            // The comparison is exact on purpose, since the test is about the edge itself. If no
            // candidate fits, the truck keeps the last roll tried and the caller gets false.
            if (truck_.root->transform().eulerAngles().z == degrees) {
                return true;
            }
        }
        return false;
    }
    // The failure shows its screen two seconds after it is called, stopping game time.
    bool StageFailed() {
        // The extra 0.2 s is slack beyond the two-second wait; a time scale of zero is then the
        // sign of failure.
        Seconds(2.2f);
        return platform::Time::timeScale() == 0.0f;
    }
    platform::GameObject* Sound(const std::string& name) {
        // Searches only below the truck's own audio parent. Null means that the source was not
        // made or has already been removed.
        platform::Transform* found =
            truck_.root->transform().Find(std::string("All Audio Sources/") + name);
        return found != nullptr ? &found->gameObject() : nullptr;
    }
    // Builds a report with a single contact. The relative velocity lies along x, so its length is
    // the speed passed in.
    platform::Collision Hit(platform::GameObject& other, float speed) {
        platform::Collision collision;
        collision.collider = other.GetComponent<platform::Collider>();
        collision.relativeVelocity = {speed, 0.0f, 0.0f};
        platform::ContactPoint contact;
        contact.thisCollider = truck_.root->GetComponent<platform::Collider>();
        contact.otherCollider = collision.collider;
        collision.contacts.push_back(contact);
        return collision;
    }
    platform::GameObject& Obstacle(const std::string& name) {
        platform::GameObject& object = scene().CreateObject(name);
        // Hit takes the other collider from this object, so the obstacle needs one.
        object.AddComponent<platform::BoxCollider>();
        return object;
    }

    Truck truck_;
    GameEngine* stage_ = nullptr;
    SoundRecorder* audier_ = nullptr;
};

TEST_F(TruckBodyTest, ThreeSecondsOnItsSideFailTheStageCountedOverSeparateEpisodes) {
    struct Case {
        std::vector<float> flippedSeconds;
        bool fails;
    };
    // The last row is flipped for 1.6 + 1.6 = 3.2 s with a level second in between, so it fails
    // only if the count survives being righted.
    const Case cases[] = {{{2.9f}, false}, {{3.1f}, true}, {{1.6f, 1.6f}, true}};
    for (const Case& c : cases) {
        // A failed stage has stopped game time and flipped seconds add up, so each case needs a
        // new scene and clock.
        platform::SceneManager::Reset();
        platform::Time::Reset();
        SetUp();
        Build();
        for (float seconds : c.flippedSeconds) {
            Roll(90.0f);
            Seconds(seconds);
            // Levelling the truck also matters for the result: StageFailed waits another 2.2 s,
            // which would push the 2.9 s case over three if the truck still lay on its side.
            Roll(0.0f);
            Seconds(1.0f);
        }
        EXPECT_EQ(StageFailed(), c.fails) << c.flippedSeconds.size() << " episodes";
    }
}

TEST_F(TruckBodyTest, TheFlipWindowExcludesItsEdgesAndMovingTrucks) {
    Build();
    struct Case {
        const char* what;
        float roll;
        float kmh;
        bool kinematic;
        bool counts;
    };
    // Counting takes a roll strictly between 60 and 300 degrees, a speed below 5 km/h and a body
    // that is not kinematic. Each of the last four rows breaks just one of these.
    const Case cases[] = {{"on its side", 90.0f, 0.0f, false, true},
                          {"upside down", 180.0f, 0.0f, false, true},
                          {"just past 60", 60.5f, 0.0f, false, true},
                          {"just short of 300", 299.5f, 0.0f, false, true},
                          {"tilted 59.5", 59.5f, 0.0f, false, false},
                          {"tilted 300.5", 300.5f, 0.0f, false, false},
                          {"sliding at 5 km/h", 90.0f, 5.0f, false, false},
                          {"kinematic", 90.0f, 0.0f, true, false}};
    for (const Case& c : cases) {
        platform::SceneManager::Reset();
        platform::Time::Reset();
        SetUp();
        Build();
        Roll(c.roll);
        float metres = c.kmh / 3.6f;
        // Dividing 5 by 3.6 and multiplying back can round to just under 5. The speed is nudged up
        // until it converts to at least 5, so that the row really tests the limit; a speed of 0
        // skips the loop.
        while (metres * 3.6f < c.kmh) {
            metres = std::nextafter(metres, std::numeric_limits<float>::max());
        }
        truck_.body->SetVelocity({0.0f, 0.0f, metres});
        truck_.body->isKinematic = c.kinematic;
        Seconds(3.5f);
        // Roll and speed are cleared first, so the wait inside StageFailed adds no flipped time to
        // the 3.5 s.
        Roll(0.0f);
        truck_.body->SetVelocity(glm::vec3(0.0f));
        EXPECT_EQ(StageFailed(), c.counts) << c.what;
    }
}

TEST_F(TruckBodyTest, RollsOfExactlySixtyAndThreeHundredDoNotCount) {
    for (float roll : {60.0f, 300.0f}) {
        platform::SceneManager::Reset();
        platform::Time::Reset();
        SetUp();
        Build();
        // Stops the test when the exact angle cannot be reached, because a roll one float above 60
        // would count and say nothing about the edge.
        ASSERT_TRUE(RollExactly(roll)) << roll;
        Seconds(3.5f);
        Roll(0.0f);
        EXPECT_FALSE(StageFailed()) << roll;
    }
}

TEST_F(TruckBodyTest, CollisionsFromTwoAndAHalfMetresPerSecondMakeTheirSound) {
    Build();
    struct Case {
        const char* name;
        float speed;
        int playerSound;  // 0: none, -1: the truck's own crash sound
    };
    // The speed limit of 2.5 is included and 2.49 stays silent. Names with tree, wood or trunk in
    // them play sound 2 and names with rock or stone play 1. Case matters: Tree and Rock fall back
    // to the truck's own crash sound.
    const Case cases[] = {{"Wall", 2.5f, -1},      {"Wall", 2.49f, 0}, {"oak tree", 3.0f, 2},
                          {"woodstack", 3.0f, 2},  {"trunk", 3.0f, 2}, {"big rock", 3.0f, 1},
                          {"stone wall", 3.0f, 1}, {"Tree", 3.0f, -1}, {"Rock", 3.0f, -1}};
    for (const Case& c : cases) {
        // Cleared each round, so the comparison below also proves that the hit played exactly one
        // sound.
        audier_->played.clear();
        platform::GameObject& other = Obstacle(c.name);
        car().OnCollisionEnter(Hit(other, c.speed));
        platform::GameObject* crash = Sound("Crash Sound AudioSource");
        // The crash source and the player's sound exclude each other, so both are checked for
        // every hit.
        EXPECT_EQ(crash != nullptr, c.playerSound == -1) << c.name << " " << c.speed;
        if (c.playerSound > 0) {
            EXPECT_EQ(audier_->played, std::vector<int>{c.playerSound}) << c.name;
        } else {
            EXPECT_TRUE(audier_->played.empty()) << c.name;
        }
        // The crash source exists only while it plays. This second lets it go, so the next case
        // does not find the old one.
        Seconds(1.0f);
        EXPECT_EQ(Sound("Crash Sound AudioSource"), nullptr) << "removed once played";
    }
}

TEST_F(TruckBodyTest, CrashesShakeThePhoneWhenAskedAndFreeLooseObstacles) {
    Build();
    // The preference switches vibration on for crashes.
    platform::PreferenceStore::SetInt("Vbr", 1);
    platform::GameObject& loose = Obstacle("crate");
    loose.SetTag("Rigider");
    // The counter is a running total, so the test compares against its value before the hit.
    const int buzzes = platform::Input::vibrationCount();
    car().OnCollisionEnter(Hit(loose, 4.0f));
    EXPECT_EQ(platform::Input::vibrationCount(), buzzes + 1);
    // The obstacle was made with a collider only; the hit gives it a rigidbody because of its tag.
    EXPECT_NE(loose.GetComponent<platform::Rigidbody>(), nullptr);

    // With no clips the whole crash is skipped: the same speed and tag now bring neither a
    // vibration nor a rigidbody.
    settings().crashClips.clear();
    platform::GameObject& other = Obstacle("crate 2");
    other.SetTag("Rigider");
    car().OnCollisionEnter(Hit(other, 4.0f));
    EXPECT_EQ(platform::Input::vibrationCount(), buzzes + 1) << "no crash clips, no crash";
    EXPECT_EQ(other.GetComponent<platform::Rigidbody>(), nullptr);
    // Removed again so that the preference does not reach into later tests.
    platform::PreferenceStore::DeleteKey("Vbr");
}

TEST_F(TruckBodyTest, ATruckAnnouncesItselfWhenEnabledAndAgainBeforeItsFirstFrame) {
    int players = 0;
    int computers = 0;
    int removed = 0;
    const int player =
        VDX_CarControllerV3::OnVDXPlayerSpawned.Add([&](VDX_CarControllerV3&) { ++players; });
    const int computer =
        VDX_CarControllerV3::OnVDXAISpawned.Add([&](VDX_CarControllerV3&) { ++computers; });
    const int gone =
        VDX_CarControllerV3::OnVDXPlayerSpawned.Add([&](VDX_CarControllerV3&) { ++removed; });
    // Removed before a truck exists, so its count must stay at 0 while the other player handler,
    // added earlier, still fires.
    VDX_CarControllerV3::OnVDXPlayerSpawned.Remove(gone);
    Build();
    // One call comes when the truck is enabled and the second just before its first frame.
    EXPECT_EQ(players, 2);
    EXPECT_EQ(computers, 0);
    EXPECT_EQ(removed, 0);
    // Enabling again announces once more, and the flag as it stands at that moment picks the
    // event: the truck now counts as computer-driven.
    car().SetEnabled(false);
    car().AIController = true;
    car().SetEnabled(true);
    EXPECT_EQ(computers, 1);
    // The events are static and outlive this test, while the handlers refer to its local counters,
    // so they must be taken off before it returns.
    VDX_CarControllerV3::OnVDXPlayerSpawned.Remove(player);
    VDX_CarControllerV3::OnVDXAISpawned.Remove(computer);
}

TEST_F(TruckBodyTest, TheChaseCameraFollowingTheTruckFeelsItsCollisions) {
    Build();
    auto& camera = scene().CreateObject("Main Camera").AddComponent<VDX_Camera>();
    camera.target = &truck_.root->transform();
    // 2.4 is just under the collision limit of 2.5, so the camera must stay exactly still; 6.0 is
    // well over it.
    car().OnCollisionEnter(Hit(Obstacle("Wall"), 2.4f));
    EXPECT_EQ(camera.shake(), 0.0f);
    car().OnCollisionEnter(Hit(Obstacle("Wall"), 6.0f));
    EXPECT_GT(camera.shake(), 0.0f);
}

TEST_F(TruckBodyTest, PresetsSetTheAssistsAndTuning) {
    using Behavior = VDX_Settings::BehaviorType;
    struct Case {
        Behavior type;
        bool abs, tcs, esp, steering, traction;
        float antiRoll;
        float shiftDelay;
        float highSpeedSteer;
    };
    // Anti-roll is one number per preset because front and rear get the same value. Simulator and
    // Custom expect equal results throughout.
    const Case cases[] = {
        {Behavior::Simulator, true, true, true, true, true, 5000.0f, 0.35f, 15.0f},
        {Behavior::Racing, true, true, true, true, true, 10000.0f, 0.35f, 15.0f},
        {Behavior::SemiArcade, false, false, false, true, true, 10000.0f, 0.1f, 15.0f},
        {Behavior::Drift, false, false, false, false, true, 5000.0f, 0.15f, 40.0f},
        {Behavior::Fun, false, false, false, true, true, 20000.0f, 0.1f, 30.0f},
        {Behavior::Custom, true, true, true, true, true, 5000.0f, 0.35f, 15.0f},
    };
    for (const Case& c : cases) {
        platform::SceneManager::Reset();
        // The preset must be chosen before MakeTruck, as it is applied to the truck while that is
        // being made.
        settings().behaviorType = c.type;
        Truck t = MakeTruck();
        const VDX_CarControllerV3& made = *t.car;
        const std::string type = std::to_string(int(c.type));
        EXPECT_EQ(made.ABS, c.abs) << type;
        EXPECT_EQ(made.TCS, c.tcs) << type;
        EXPECT_EQ(made.ESP, c.esp) << type;
        EXPECT_EQ(made.steeringHelper, c.steering) << type;
        EXPECT_EQ(made.tractionHelper, c.traction) << type;
        EXPECT_EQ(made.antiRollFrontHorizontal, c.antiRoll) << type;
        EXPECT_EQ(made.antiRollRearHorizontal, c.antiRoll) << type;
        EXPECT_FLOAT_EQ(made.gearShiftingDelay, c.shiftDelay) << type;
        EXPECT_FLOAT_EQ(made.highspeedsteerAngle, c.highSpeedSteer) << type;
    }
    // The settings object outlives the trucks made here, so the preset is put back.
    settings().behaviorType = Behavior::Simulator;
}

TEST_F(TruckBodyTest, TheTruckMakesItsSoundSourcesAtCreation) {
    Build();
    for (const char* name : {"Engine Sound On AudioSource", "Engine Sound Off AudioSource",
                             "Engine Sound Idle AudioSource", "Reverse Sound AudioSource",
                             "Wind Sound AudioSource", "Brake Sound AudioSource"}) {
        EXPECT_NE(Sound(name), nullptr) << name;
    }
    EXPECT_EQ(Sound("NOS Blow"), nullptr);
    EXPECT_EQ(Sound("Engine Start AudioSource"), nullptr) << "the start sound has played";
}

TEST_F(TruckBodyTest, EnginePitchTopsOutAtSevenThousandWhateverTheEngineLimit) {
    Build();
    auto* load = Sound("Engine Sound On AudioSource")->GetComponent<platform::AudioSource>();
    // A limit of 3000 lies below both speeds tried, so a pitch measured against it would be at its
    // top in both cases.
    car().maxEngineRPM = 3000.0f;
    car().engineRPM = 7000.0f;
    car().ApplyEngineSound(0.0f);
    EXPECT_FLOAT_EQ(load->pitch, car().maxEngineSoundPitch);
    EXPECT_TRUE(load->isPlaying());
    car().engineRPM = 3500.0f;
    car().ApplyEngineSound(0.0f);
    // 3500 is half of 7000, so the pitch is 0.75 + 0.5 = 1.25.
    EXPECT_FLOAT_EQ(load->pitch, 0.75f + 1.0f * 0.5f);
    EXPECT_FLOAT_EQ(load->volume, car().minEngineSoundVolume) << "no throttle";
    car().KillEngine();
    car().ApplyEngineSound(0.0f);
    EXPECT_FLOAT_EQ(load->pitch, 0.0f);
}

TEST_F(TruckBodyTest, WindFollowsSpeedAndTheBeeperFollowsTheReverseLever) {
    Build();
    // The wheel components are switched off so that the result rests on the body's speed and the
    // lever alone.
    for (VDX_WheelCollider* wheel : truck_.wheels) {
        wheel->SetEnabled(false);
    }
    auto* wind = Sound("Wind Sound AudioSource")->GetComponent<platform::AudioSource>();
    auto* beeper = Sound("Reverse Sound AudioSource")->GetComponent<platform::AudioSource>();
    truck_.body->SetVelocity({0.0f, 0.0f, 150.0f / 3.6f});
    car().reversele = true;
    Frames(1);
    // 150 km/h gives half the maximum wind volume. The pitch is checked only as a range, 0.9 to
    // 1.0.
    EXPECT_NEAR(wind->volume, 0.5f * settings().maxWindSoundVolume, 1e-4f);
    EXPECT_GE(wind->pitch, 0.9f);
    EXPECT_LE(wind->pitch, 1.0f);
    EXPECT_TRUE(beeper->isPlaying());
    car().reversele = false;
    Frames(1);
    EXPECT_FALSE(beeper->isPlaying());
    EXPECT_EQ(beeper->volume, 0.0f);
    EXPECT_EQ(beeper->pitch, 0.0f);
}

TEST_F(TruckBodyTest, TheSteeringWheelModelTurnsFromItsRestPose) {
    // Uses MakeTruck without Build, so that the steering model is attached before the start-up
    // seconds are run.
    truck_ = MakeTruck();
    platform::Transform& model =
        scene().CreateObject("Steering", &truck_.root->transform()).transform();
    car().SteeringWheel = &model;
    car().steeringWheelRotateAround = VDX_CarControllerV3::SteeringWheelRotateAround::ZAxis;
    platform::WheelCollider& frontLeft = truck_.wheels[0]->wheelCollider();
    // With this wheel component off, the steer angles set by hand below are not overwritten.
    truck_.wheels[0]->SetEnabled(false);
    Frames(2);
    frontLeft.steerAngle = 10.0f;
    Frames(1);
    // The model turns three times as far as the road wheel: 10 degrees of steering give 30 about
    // z.
    EXPECT_LT(platform::Angle(model.localRotation(), platform::Euler(0.0f, 0.0f, 30.0f)), 0.01f);
    // Going back to zero must bring back the rest pose, which shows that the turn is worked out
    // from that pose and not added up frame by frame.
    frontLeft.steerAngle = 0.0f;
    Frames(1);
    EXPECT_LT(platform::Angle(model.localRotation(), glm::quat(1, 0, 0, 0)), 0.01f)
        << "an identity rest pose stays the rest pose";
}

TEST_F(TruckBodyTest, TheSteeringAssistMakesItsMarkersOnItsFirstStep) {
    Build();
    // The markers are found by name as children of the truck. They sit one unit to either side at
    // height 2, and the velocity marker is stretched to 3 along z.
    platform::Transform* steering = truck_.root->transform().Find("Steering Direction");
    platform::Transform* velocity = truck_.root->transform().Find("Velocity Direction");
    ASSERT_NE(steering, nullptr);
    ASSERT_NE(velocity, nullptr);
    EXPECT_EQ(steering->localPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(velocity->localPosition(), glm::vec3(-1.0f, 2.0f, 0.0f));
    EXPECT_EQ(velocity->localScale(), glm::vec3(0.1f, 0.1f, 3.0f));
}

}  // namespace
}  // namespace mudtruck::test
