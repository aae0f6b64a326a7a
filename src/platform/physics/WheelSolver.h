#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/physics/RayQuery.h"

namespace platform {

struct BodyRecord;
struct ColliderRecord;
class WheelCollider;

// The wheels of one body for one step, run in Bullet's pre-tick so every internal step sees
// them. Per wheel: a ray along the wheel's down axis finds the ground, the suspension pushes
// with a preloaded spring and a damper on the contact speed, and the tyre exchanges impulses
// with the ground limited by its friction curves and by what stops the slip, together with
// the wheel's spin, motor and brake.
class WheelSolver {
public:
    // `near` serves the wheels' ground rays.
    void Solve(const btCollisionWorld& world, RayNeighbourhood& near, BodyRecord& body, float step,
               glm::vec3 gravity);

private:
    struct Contact {
        ColliderRecord* record = nullptr;
        WheelCollider* wheel = nullptr;
        btVector3 center;  // at full compression
        btVector3 up;
        btVector3 axle;     // turned by the steering
        btTransform frame;  // the wheel's world frame, without steering
        bool grounded = false;
        RayResult ground;
        btRigidBody* groundBody = nullptr;  // when the ground is a body
        btVector3 point;
        btVector3 normal;
        btVector3 forward;  // contact frame
        btVector3 sideways;
        btVector3 arm;  // force point relative to the centre of mass
        float compression = 0.0f;
        float load = 0.0f;
        float radius = 0.0f;
        float inertia = 0.0f;
        float inverseMassForward = 0.0f;  // of the body at the force point
        float inverseMassSideways = 0.0f;
        float limitForward = 0.0f;
        float limitSideways = 0.0f;
        float peakForward = 0.0f;  // the curve's peak grip, for the friction ellipse
        float peakSideways = 0.0f;
        float impulseForward = 0.0f;
        float impulseSideways = 0.0f;
        float impulseBrake = 0.0f;
    };

    void Measure(const btCollisionWorld& world, RayNeighbourhood& near, BodyRecord& body,
                 glm::vec3 gravity);
    static void Place(Contact& contact, ColliderRecord& record, const BodyRecord& body);
    static void Touch(Contact& contact, const btCollisionWorld& world, RayNeighbourhood& near,
                      const BodyRecord& body);
    void Load(Contact& contact, const btRigidBody& body, float share, float gravity) const;
    void Suspend(btRigidBody& body, float step) const;
    void Spin(float step);
    void PrepareGrip(const btRigidBody& body, float step);
    void Iterate(btRigidBody& body, float step);
    void Grip(Contact& contact, btRigidBody& body, float step);
    void Brake(Contact& contact, float step);
    void Finish(const btRigidBody& body, float step);
    btVector3 SlipVelocity(const Contact& contact, const btRigidBody& body) const;

    std::vector<Contact> contacts_;
    std::vector<glm::vec2> positions_;
    std::vector<float> shares_;
};

}  // namespace platform
