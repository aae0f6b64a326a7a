/*
 * Gives physics tests a clean world, short helpers for building boxes and bodies, and a component
 * that records contact callbacks. Tests build objects in the active scene, then call Step or
 * StepSeconds, which drive the back-end directly with a fixed time step. Scene, time, random and
 * physics state are static and shared by all tests, so they are reset both before and after each
 * one.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace platform::test {

// Writes down every trigger and collision call its object receives.
class EventLog : public Component {
    MUD_COMPONENT(EventLog)
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("hit " + collision.gameObject()->name());
        // The record is copied, so a test can look at it after the callback has returned.
        collisions.push_back(collision);
    }
};

// A fresh scene per test, stepped straight through the Bullet back-end at 50 Hz.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        SceneManager::Reset();
        Time::Reset();
        // A fixed seed makes each test draw the same random numbers on every run.
        Random::Seed(0);
        Physics::Reset();
    }

    Scene& scene() { return SceneManager::ActiveScene(); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            backend_.Step(scene(), kStep);
        }
    }
    // Rounds to the nearest whole step, since the float quotient may fall just short: 1 s / 0.02 s
    // could come out as 49.999 and would be cut to 49 without the added half.
    void StepSeconds(float seconds) { Step(int(seconds / kStep + 0.5f)); }

    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                    glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        GameObject& object = scene().CreateObject(name);
        object.transform().SetPositionAndRotation(position, rotation);
        // The size goes to the collider and the transform is left unscaled, so local points given
        // to TransformPoint stay in metres and children aren't stretched.
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }
    // A 200 m square floor with its top at y = 0.
    GameObject& Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}); }

    // Without this call a box has a collider but no Rigidbody of its own.
    Rigidbody& Body(GameObject& object, float mass = 1.0f) {
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }

private:
    BulletPhysicsBackend backend_;
};

}  // namespace platform::test
