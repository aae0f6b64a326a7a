/*
 * Builds a drivable truck in the active scene and steps it through an engine the fixture owns. A
 * test may pick a physics backend with UsePhysics first; otherwise MakeTruck creates the engine
 * with no backend chosen. Frames, Seconds and Key all run through that engine, so one of those two
 * calls has to come before them. The pointers in Truck own nothing: the objects belong to the
 * scene.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ground/VDX_WheelCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"
#include "support/InputEvents.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/VDX_Settings.h"

namespace mudtruck::test {

// A four-wheeled truck made in code, stepped by the engine at one physics step per frame.
class TruckTest : public EngineTestBase {
protected:
    // Seconds per frame. It has to equal the engine's physics step, or a frame would no longer
    // mean one step.
    static constexpr float kStep = 0.02f;
    static constexpr float kMass = 8000.0f;
    static constexpr float kRadius = 0.6f;

    enum class Physics { None, Bullet };

    // Index order of `wheels` matters: MakeTruck assigns the car's four collider fields by
    // position in this array.
    struct Truck {
        platform::GameObject* root = nullptr;
        platform::Rigidbody* body = nullptr;
        VDX_CarControllerV3* car = nullptr;
        // Front left, front right, rear left, rear right.
        std::array<VDX_WheelCollider*, 4> wheels{};
    };

    void SetUp() override {
        EngineTestBase::SetUp();
        settings_ = VDX_Settings::Instance();
        // These trucks read the throttle axes themselves: no on-screen controls here.
        settings_->controllerType = VDX_Settings::ControllerType::Keyboard;
    }
    // Takes things down in the reverse of the order they came up: the engine goes first, while
    // what the base class set up is still there.
    void TearDown() override {
        engine_.reset();
        EngineTestBase::TearDown();
    }

    VDX_Settings& settings() { return *settings_; }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    // Call this before MakeTruck, which falls back to None when there is no engine yet. For None,
    // `backends.physics` keeps its default. A second call builds the new engine before the old one
    // is destroyed.
    void UsePhysics(Physics physics) {
        platform::EngineBackends backends;
        if (physics == Physics::Bullet) {
            backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
        }
        engine_ = std::make_unique<platform::Engine>(std::move(backends));
    }

    // Builds the whole truck before it wakes, as a scene file would.
    Truck MakeTruck(glm::vec3 position = glm::vec3(0.0f)) {
        if (engine_ == nullptr) {
            UsePhysics(Physics::None);
        }
        Truck truck;
        // Components are added below before their fields are filled in: the car exists well before
        // it has wheels. Holding construction open until EndConstruction keeps it from waking half
        // wired.
        scene().BeginConstruction();
        truck.root = &scene().CreateObject("Truck");
        truck.root->SetTag("Player");
        truck.root->transform().SetPosition(position);
        auto& chassis = truck.root->AddComponent<platform::BoxCollider>();
        // 1.2 high and centred 0.9 up, so the box spans 0.3 to 1.5 above the truck's origin.
        chassis.size = {2.4f, 1.2f, 6.0f};
        chassis.center = {0.0f, 0.9f, 0.0f};
        truck.body = &truck.root->AddComponent<platform::Rigidbody>();
        truck.body->mass = kMass;
        truck.car = &truck.root->AddComponent<VDX_CarControllerV3>();
        // Same order as Truck::wheels: negative x is left and positive z is front, which gives a
        // track of 2.2 and a wheelbase of 4.0.
        const glm::vec3 places[] = {
            {-1.1f, 0.0f, 2.0f}, {1.1f, 0.0f, 2.0f}, {-1.1f, 0.0f, -2.0f}, {1.1f, 0.0f, -2.0f}};
        std::array<platform::Transform*, 4> models{};
        for (size_t i = 0; i < 4; ++i) {
            const std::string name = "Wheel" + std::to_string(i);
            truck.wheels[i] = &MakeWheel(truck, name, places[i]);
            // The model is a sibling of the wheel collider, not its child, so moving one does not
            // carry the other along.
            models[i] =
                &scene().CreateObject(name + " Model", &truck.root->transform()).transform();
            models[i]->SetLocalPosition(places[i]);
        }
        VDX_CarControllerV3& car = *truck.car;
        car.FrontLeftWheelCollider = truck.wheels[0];
        car.FrontRightWheelCollider = truck.wheels[1];
        car.RearLeftWheelCollider = truck.wheels[2];
        car.RearRightWheelCollider = truck.wheels[3];
        car.FrontLeftWheelTransform = models[0];
        car.FrontRightWheelTransform = models[1];
        car.RearLeftWheelTransform = models[2];
        car.RearRightWheelTransform = models[3];
        scene().EndConstruction({truck.root});
        return truck;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->Frame(kStep);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.0 s gives 50 frames even if the
    // float division lands just under 50.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
    // Presses or releases `key` ("press", "release", "tap") at the start of the next frame and
    // runs that frame; keys reach game code only through a frame's input pass.
    void Key(const std::string& key, const std::string& action) {
        // The event is stamped with the current frame count, so no other frame may run between
        // here and Frames(1).
        auto script =
            testsupport::Script({testsupport::KeyEvent(platform::Time::frameCount(), key, action)});
        // A fatal assertion leaves just this helper: no frame runs, and the calling test carries
        // on.
        ASSERT_TRUE(script);
        engine_->SetInputScript(std::move(*script));
        Frames(1);
    }

private:
    // Needs `truck.root` to be set already, as the wheel is parented to it.
    VDX_WheelCollider& MakeWheel(Truck& truck, const std::string& name, glm::vec3 place) {
        platform::GameObject& object = scene().CreateObject(name, &truck.root->transform());
        object.transform().SetLocalPosition(place);
        auto& physics = object.AddComponent<platform::WheelCollider>();
        physics.radius = kRadius;
        physics.suspensionDistance = 0.3f;
        physics.suspensionSpring = platform::JointSpring{200000.0f, 20000.0f, 0.5f};
        // Added last, so that the platform collider is already on the object and set up when this
        // component arrives.
        return object.AddComponent<VDX_WheelCollider>();
    }

    std::shared_ptr<VDX_Settings> settings_;
    // Null until UsePhysics or MakeTruck creates it.
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace mudtruck::test
