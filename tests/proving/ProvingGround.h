#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "ground/VDX_WheelCollider.h"
#include "ground/WaterEffectEngine.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck::test {

// Runs its hook at the end of every physics step's game code: made after the scene, it comes
// after the truck and its wheels, so it sees what they decided before the simulation moves.
class StepProbe : public platform::Component {
    MUD_COMPONENT(StepProbe)
public:
    std::function<void()> onStep;
    void FixedUpdate() override {
        if (onStep) {
            onStep();
        }
    }
};

// What a run leaves of the truck, to compare runs bit for bit.
struct TruckState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float engineHeat = 0.0f;
    float engineRPM = 0.0f;
    float drag = 0.0f;
    std::vector<float> wheels;  // rpm and radius of each wheel
};

// The proving ground scene on the real physics, stepped by the engine at a fixed frame time.
// The truck is driven like a player drives it: the throttle and steering reach it through the
// on-screen controls' input manager (as a game pad's axes), the lever and the drive selector
// are the display's sliders.
class ProvingGround : public EngineTestBase {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // Wheels in the order front left, front right, rear left, rear right, extra left, right.
    static constexpr size_t kWheels = 6;
    // Lever positions and drive modes, as the sliders hold them.
    enum Lever { kPark = 0, kReverse = 1, kNeutral = 2, kDrive = 3 };
    enum Drive { k2WD = 0, k4WD = 1 };

    // The scene Load opens; a fixture may drive somewhere else.
    virtual std::filesystem::path SceneFile() const {
        return platform::Resources::DataRoot() / "scenes" / "proving_ground.json";
    }

    void SetUp() override {
        EngineTestBase::SetUp();
        RegisterComponents();
        platform::PreferenceStore::Open(userData_ / "preferences.json");
        Load();
    }
    void TearDown() override {
        engine_.reset();
        platform::PreferenceStore::Close();
        EngineTestBase::TearDown();
    }

    // Loads the scene afresh with a new engine, as a new run of the game would; `devices`, if
    // given, stands in for the window's devices.
    void Load(std::unique_ptr<platform::Presentation> devices = nullptr) {
        engine_.reset();
        platform::Input::Reset();
        platform::SceneManager::Reset();
        ASSERT_TRUE(platform::SceneManager::LoadNow(SceneFile(), -1));
        platform::EngineBackends backends;
        backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
        if (devices) {
            backends.presentation = std::move(devices);
        }
        engine_ = std::make_unique<platform::Engine>(std::move(backends));
        truck_ = scene().FindWithTag("Player");
        ASSERT_NE(truck_, nullptr);
        car_ = truck_->GetComponent<VDX_CarControllerV3>();
        body_ = truck_->GetComponent<platform::Rigidbody>();
        const char* names[kWheels] = {"FL", "FR", "RL", "RR", "EL", "ER"};
        for (size_t i = 0; i < kWheels; ++i) {
            platform::Transform* wheel = truck_->transform().Find(std::string("Wheel ") + names[i]);
            ASSERT_NE(wheel, nullptr) << names[i];
            wheels_[i] = wheel->gameObject().GetComponent<VDX_WheelCollider>();
        }
        screen_ = scene().Find("Canvas")->GetComponent<WaterEffectEngine>();
    }

    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    VDX_CarControllerV3& car() { return *car_; }
    platform::Rigidbody& body() { return *body_; }
    platform::Transform& truck() { return truck_->transform(); }
    VDX_WheelCollider& wheel(size_t i) { return *wheels_[i]; }
    platform::WheelCollider& physicsWheel(size_t i) { return wheels_[i]->wheelCollider(); }
    WaterEffectEngine& screen() { return *screen_; }
    platform::Engine& engine() { return *engine_; }

    // Puts the truck somewhere else before its first frame (`pitch` > 0 lifts the nose).
    void PlaceTruck(glm::vec3 position, float pitch = 0.0f) {
        truck().SetPosition(position);
        truck().SetEulerAngles({-pitch, 0.0f, 0.0f});
    }

    void Frames(int count, double frame = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine_->Frame(frame);
        }
    }
    void Seconds(double seconds, double frame = kFrame) {
        Frames(int(seconds / frame + 0.5), frame);
    }

    // The game pad's throttle axis (−1 brakes).
    static void Throttle(float amount) { platform::Input::SetAxis("Vertical", amount); }

    platform::Slider& Slider(const std::string& path) {
        return *scene().Find(path)->GetComponent<platform::Slider>();
    }
    void SetLever(Lever position) { Slider("Canvas/GearLever").SetValue(float(position)); }
    void SetDrive(Drive mode) { Slider("Canvas/TorqShift").SetValue(float(mode)); }

    // Lets the engine start (1 s) and the lever's first gear change finish.
    void StartEngine() {
        Seconds(1.5);
        ASSERT_TRUE(car().engineRunning);
    }

    // Calls `hook` at the end of every physics step's game code from the next frame on.
    void EveryStep(std::function<void()> hook) {
        scene().CreateObject("Step Probe").AddComponent<StepProbe>().onStep = std::move(hook);
    }

    // An input file of this folder, read as the game's --input reads it.
    static platform::InputScript Script(const std::string& name) {
        auto script =
            platform::InputScript::Load(std::filesystem::path(__FILE__).parent_path() / name);
        EXPECT_TRUE(script.has_value()) << name;
        return script ? std::move(*script) : platform::InputScript{};
    }

    // A fresh run of the game on the proving ground: seed 0, the truck at `start`, `script`
    // played, `seconds` of frames of `frame` seconds each.
    TruckState Replay(const std::string& script, glm::vec3 start, double seconds, double frame) {
        Restart();
        PlaceTruck(start);
        engine_->SetInputScript(Script(script));
        Seconds(seconds, frame);
        return State();
    }
    // A fresh run of the game, as Replay starts it.
    void Restart(std::unique_ptr<platform::Presentation> devices = nullptr) {
        engine_.reset();
        ResetEngine();
        RegisterComponents();
        Load(std::move(devices));
    }
    TruckState State() {
        TruckState state{
            truck().position(), truck().rotation(), body().velocity(), body().angularVelocity(),
            car().EngineHeat,   car().engineRPM,    body().drag,       {}};
        for (size_t i = 0; i < kWheels; ++i) {
            state.wheels.push_back(physicsWheel(i).rpm());
            state.wheels.push_back(physicsWheel(i).radius);
        }
        return state;
    }

private:
    TempDirectory userData_;
    std::unique_ptr<platform::Engine> engine_;
    platform::GameObject* truck_ = nullptr;
    VDX_CarControllerV3* car_ = nullptr;
    platform::Rigidbody* body_ = nullptr;
    std::array<VDX_WheelCollider*, kWheels> wheels_{};
    WaterEffectEngine* screen_ = nullptr;
};

}  // namespace mudtruck::test
