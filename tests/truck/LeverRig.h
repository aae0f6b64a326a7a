#pragma once

#include <memory>
#include <string>

#include "ground/VDX_WheelCollider.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "support/EngineTestBase.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/VDX_Settings.h"

// A six-wheeled truck tagged "Player" on the engine's null physics: it never moves, so the
// lever, drive mode and heat rules can be driven frame by frame. Nothing writes the inputs
// but the test (the settings ask for the mobile controller type and no touch controls exist).
class LeverRig : public EngineTestBase {
protected:
    static constexpr double kFrame = 0.02;  // one physics step per frame

    void SetUp() override {
        EngineTestBase::SetUp();
        settings = mudtruck::VDX_Settings::Instance();
        settings->controllerType = mudtruck::VDX_Settings::ControllerType::Mobile;
        settings->runEngineAtAwake = true;
        settings->useAutomaticGear = true;
        settings->dontUseAnyParticleEffects = true;
        settings->dontUseSkidmarks = true;
        BuildTruck();
    }

    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            engine.Frame(kFrame);
        }
    }
    // Lets the engine start (1 s) and the first-gear clutch take up the throttle.
    void StartEngine() {
        Run(1.6);
        ASSERT_TRUE(car->engineRunning);
    }

    // Binds the slider's value change to `message` on `target`, as a scene file does.
    static void Bind(platform::Slider& slider, platform::GameObject& target, std::string message) {
        platform::MessageCall call;
        call.target = target;
        call.message = std::move(message);
        slider.onValueChanged.calls.push_back(call);
    }

    platform::WheelCollider& Physical(const platform::Ref<mudtruck::VDX_WheelCollider>& wheel) {
        return wheel->wheelCollider();
    }

    std::shared_ptr<mudtruck::VDX_Settings> settings;
    platform::Engine engine;
    mudtruck::VDX_CarControllerV3* car = nullptr;

private:
    struct WheelParts {
        mudtruck::VDX_WheelCollider* wheel;
        platform::Transform* model;
    };

    WheelParts Wheel(platform::GameObject& root, const std::string& name, glm::vec3 position) {
        platform::GameObject& object = scene().CreateObject(name, &root.transform());
        object.transform().SetLocalPosition(position);
        object.AddComponent<platform::WheelCollider>();
        platform::GameObject& model = scene().CreateObject(name + " Model", &root.transform());
        model.transform().SetLocalPosition(position);
        return {&object.AddComponent<mudtruck::VDX_WheelCollider>(), &model.transform()};
    }

    void BuildTruck() {
        scene().BeginConstruction();
        platform::GameObject& root = scene().CreateObject("Truck");
        root.SetTag("Player");
        root.AddComponent<platform::Rigidbody>().mass = 6000.0f;
        const WheelParts fl = Wheel(root, "FL", {-1.0f, 0.0f, 2.0f});
        const WheelParts fr = Wheel(root, "FR", {1.0f, 0.0f, 2.0f});
        const WheelParts rl = Wheel(root, "RL", {-1.0f, 0.0f, -1.0f});
        const WheelParts rr = Wheel(root, "RR", {1.0f, 0.0f, -1.0f});
        const WheelParts el = Wheel(root, "EL", {-1.0f, 0.0f, -2.5f});
        const WheelParts er = Wheel(root, "ER", {1.0f, 0.0f, -2.5f});
        car = &root.AddComponent<mudtruck::VDX_CarControllerV3>();
        car->FrontLeftWheelCollider = fl.wheel;
        car->FrontRightWheelCollider = fr.wheel;
        car->RearLeftWheelCollider = rl.wheel;
        car->RearRightWheelCollider = rr.wheel;
        car->ExtraRearWheelsCollider = {el.wheel, er.wheel};
        car->FrontLeftWheelTransform = fl.model;
        car->FrontRightWheelTransform = fr.model;
        car->RearLeftWheelTransform = rl.model;
        car->RearRightWheelTransform = rr.model;
        car->ExtraRearWheelsTransform = {el.model, er.model};
        scene().EndConstruction({&root});
    }
};
