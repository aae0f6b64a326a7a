#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Fields.h"

namespace platform {

class PhysicsWorld;
struct BodyRecord;

// Moves its object (and the colliders on it and its children) by simulation.
//
// Settings are read at the start of every physics step, so changing `drag` or `isKinematic`
// acts from the next step on. Drag scales the velocity by 1 / (1 + drag × step) each step.
// Forces and continuous torques act over the next step; impulses and velocity changes at once.
// Velocities are in metres and radians per second, world space.
class Rigidbody final : public Component {
    MUD_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    float maxAngularVelocity = 7.0f;
    // Mass-normalised kinetic energy below which the body may fall asleep; 0 keeps it awake.
    float sleepThreshold = 0.005f;

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);

    // In the object's local space. Unless set, it follows the colliders' volumes.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(glm::vec3 localPoint);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(glm::vec3 localTorque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void Visit(FieldVisitor& v) override {
        FIELDS(v, mass, drag, angularDrag, useGravity, isKinematic, maxAngularVelocity,
               sleepThreshold);
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BodyBuilder;

    bool simulated() const;

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    // Kept while the body is out of the world, so disabling and enabling keeps its motion.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    std::optional<glm::vec3> centerOfMass_;
    glm::vec3 automaticCenterOfMass_{0.0f};
};

}  // namespace platform
