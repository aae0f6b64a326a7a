#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "ground/VDX_WheelCollider.h"
#include "ground/WaterEffectEngine.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"

// A small truck for wheel tests: a box body on four wheels (front-left, front-right,
// rear-left, rear-right, then any extra rear wheels), a display root "Canvas" with the screen
// effects, and ground boxes under it, stepped by the real physics at a fixed 50 Hz.
class TestTruck {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kRadius = 0.5f;
    static constexpr float kMass = 2000.0f;

    explicit TestTruck(int extraRearWheels = 0, glm::vec3 position = {0.0f, 0.75f, 0.0f});

    // A static box whose top is at y = 0, centred on (x, z), of the given ground material.
    static platform::BoxCollider& Ground(const std::string& material, glm::vec2 centre = {0, 0},
                                         glm::vec2 size = {200, 200});

    void Frame() { engine.Frame(kStep); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Makes the component classes that ground templates hold known to the copier.
    static void RegisterClasses();
    // Throttle through the keyboard axis the controller reads.
    static void Throttle(float amount);

    mudtruck::VDX_WheelCollider& wheel(size_t index) const { return *wheels[index]; }
    platform::WheelCollider& physicsWheel(size_t index) const {
        return wheels[index]->wheelCollider();
    }

    platform::Engine engine;
    platform::GameObject* root = nullptr;
    platform::Rigidbody* body = nullptr;
    mudtruck::VDX_CarControllerV3* car = nullptr;
    mudtruck::WaterEffectEngine* screen = nullptr;
    std::vector<mudtruck::VDX_WheelCollider*> wheels;

private:
    mudtruck::VDX_WheelCollider& AddWheel(const std::string& name, glm::vec3 local);
};
