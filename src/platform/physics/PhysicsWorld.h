#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/JointRecord.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WheelSolver.h"

namespace platform {

class Collider;
class Joint;
class Rigidbody;
class Scene;

// The simulation of one scene on Bullet.
//
// Components join when enabled and leave when disabled. Joining only records them; the
// Bullet side is built or rebuilt by Flush, which runs before every step and query. Each step
// then: picks up settings and transforms moved by code, simulates one fixed step (bodies get
// drag and wheels in Bullet's pre-tick), writes body poses to transforms, and delivers the
// step's trigger and collision events. A collider that leaves sends its trigger exits at once.
class PhysicsWorld {
public:
    static PhysicsWorld& For(Scene& scene);
    static PhysicsWorld* Find(const Scene& scene);
    // Frees the worlds of scenes that have nothing left in them.
    static void DropEmpty();
    // How many worlds are kept, empty ones not yet dropped included.
    static size_t worldCount();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    void Step(float seconds);
    bool Raycast(const RayRequest& ray, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const RayRequest& ray);

    bool empty() const { return colliders_.empty() && bodies_.empty() && joints_.empty(); }
    // Bullet's side as the last step or query left it, for the back-end's own queries.
    const btCollisionWorld& collisionWorld() const { return *dynamics_; }

private:
    // Marks the world as running code that may call back into the game, so it is not freed.
    class Busy {
    public:
        explicit Busy(PhysicsWorld& world) : world_(world) { ++world_.busy_; }
        ~Busy() { --world_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        PhysicsWorld& world_;
    };

    static void BeforeTick(btDynamicsWorld* world, btScalar step);
    static void AfterTick(btDynamicsWorld* world, btScalar step);

    void Flush();
    void Resolve(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void SyncSettings();
    void SyncBody(BodyRecord& record);
    void SyncCollider(ColliderRecord& record);
    void SyncFixed(ColliderRecord& record);
    void SyncCarried(ColliderRecord& record);
    void SyncJoint(JointRecord& record);
    void Refilter();
    void PrepareBodies(float step);
    void ClampSpin();
    void WriteBack();
    void BreakJoints();
    void Deliver(const std::vector<PhysicsEvent>& events);
    void NotifyTrigger(Collider& self, Collider& other, bool enter);
    void NotifyCollision(Collider& self, Collider& other, const PhysicsEvent& event, bool selfIsA);
    static BodyRecord* RecordOf(const Rigidbody* rigidbody);
    static RaycastHit ToHit(const RayResult& result);

    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sensorSphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sensorBoxSphere_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sensorBoxBox_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    PairFilter filter_;
    ContactTracker contacts_;
    WheelSolver wheels_;
    // Short rays near one another (the wheels') share one broadphase gathering; cleared
    // whenever Bullet's objects change.
    RayNeighbourhood near_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<std::pair<int, BodyRecord*>> writeOrder_;  // scratch, by depth
    uint32_t nextSerial_ = 1;
    uint64_t settingsRevision_ = 0;
    glm::vec3 gravity_{0.0f};
    int busy_ = 0;
};

}  // namespace platform
