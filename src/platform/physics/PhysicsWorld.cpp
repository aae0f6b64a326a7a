#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BodyBuilder.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderObjects.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

struct Entry {
    const Scene* scene;
    std::unique_ptr<PhysicsWorld> world;
};

// Never freed: scenes that outlive static teardown still leave their worlds on the way out.
std::vector<Entry>& Worlds() {
    static auto* worlds = new std::vector<Entry>();
    return *worlds;
}

template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
    const auto at = std::lower_bound(list.begin(), list.end(), item,
                                     [](const T* x, const T* y) { return x->serial < y->serial; });
    list.insert(at, item);
}

template <class T>
void EraseItem(std::vector<T*>& list, const T* item) {
    std::erase(list, item);
}

template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    std::erase_if(list, [item](const std::unique_ptr<T>& owned) { return owned.get() == item; });
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.parent(); node != nullptr; node = node->parent()) {
        ++depth;
    }
    return depth;
}

btVector3 Clamped(const btVector3& spin, float limit) {
    const float length = spin.length();
    return length > limit && length > 0.0f ? spin * (std::max(limit, 0.0f) / length) : spin;
}

}  // namespace

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    DropEmpty();
    if (PhysicsWorld* world = Find(scene)) {
        return *world;
    }
    Worlds().push_back({&scene, std::make_unique<PhysicsWorld>(scene)});
    return *Worlds().back().world;
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
    for (const Entry& entry : Worlds()) {
        if (entry.scene == &scene) {
            return entry.world.get();
        }
    }
    return nullptr;
}

void PhysicsWorld::DropEmpty() {
    std::erase_if(Worlds(), [](const Entry& entry) {
        return entry.world->empty() && entry.world->busy_ == 0;
    });
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())),
      settingsRevision_(Physics::settingsRevision()),
      gravity_(Physics::gravity()) {
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Fixed objects sleep and get their bounds updated only when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    dynamics_->setInternalTickCallback(&BeforeTick, this, true);
    dynamics_->setInternalTickCallback(&AfterTick, this, false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& joint : joints_) {
        JointBuilder::Release(*joint, *dynamics_);
        joint->joint->record_ = nullptr;
        joint->joint->world_ = nullptr;
    }
    for (auto& collider : colliders_) {
        ColliderObjects::Destroy(*collider, *dynamics_);
        collider->collider->record_ = nullptr;
        collider->collider->world_ = nullptr;
    }
    for (auto& body : bodies_) {
        BodyBuilder::Remove(*body, *dynamics_);
        body->rigidbody->record_ = nullptr;
        body->rigidbody->world_ = nullptr;
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->wheel = dynamic_cast<WheelCollider*>(&collider);
    record->serial = nextSerial_++;
    collider.record_ = record.get();
    collider.world_ = this;
    colliders_.push_back(std::move(record));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    Busy busy(*this);
    ColliderRecord* record = collider.record_;
    const std::vector<PhysicsEvent> exits = contacts_.Forget(*record);
    Detach(*record);
    EraseOwned(colliders_, record);
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    Deliver(exits);
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->serial = nextSerial_++;
    BodyBuilder::Create(*record);
    rigidbody.record_ = record.get();
    rigidbody.world_ = this;
    bodies_.push_back(std::move(record));
    // Colliders below may belong to this body now.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (collider->record_ != nullptr) {
            collider->record_->resolve = true;
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    for (auto& joint : joints_) {
        if (joint->a == record || joint->b == record) {
            JointBuilder::Release(*joint, *dynamics_);
        }
    }
    for (std::vector<ColliderRecord*>* list :
         {&record->children, &record->riders, &record->wheels}) {
        for (ColliderRecord* collider : std::vector<ColliderRecord*>(*list)) {
            Detach(*collider);
            collider->resolve = true;
        }
    }
    BodyBuilder::Remove(*record, *dynamics_);
    EraseOwned(bodies_, record);
    rigidbody.record_ = nullptr;
    rigidbody.world_ = nullptr;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->serial = nextSerial_++;
    joint.record_ = record.get();
    joint.world_ = this;
    joints_.push_back(std::move(record));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointBuilder::Release(*joint.record_, *dynamics_);
    EraseOwned(joints_, joint.record_);
    joint.record_ = nullptr;
    joint.world_ = nullptr;
}

void PhysicsWorld::Flush() {
    for (auto& collider : colliders_) {
        if (collider->resolve) {
            Resolve(*collider);
        }
    }
    for (auto& body : bodies_) {
        if (body->dirty) {
            BodyBuilder::Rebuild(*body, *dynamics_, gravity_);
        }
    }
    for (auto& joint : joints_) {
        SyncJoint(*joint);
    }
}

BodyRecord* PhysicsWorld::RecordOf(const Rigidbody* rigidbody) {
    return rigidbody != nullptr ? rigidbody->record_ : nullptr;
}

void PhysicsWorld::Resolve(ColliderRecord& record) {
    record.resolve = false;
    Detach(record);
    const Collider& collider = *record.collider;
    record.desc = collider.shapeDesc();
    record.trigger = collider.isTrigger;
    record.layer = collider.gameObject().layer();
    record.material = collider.sharedMaterial.get();
    BodyRecord* body = RecordOf(collider.attachedRigidbody());
    if (record.desc.kind == ShapeDesc::Kind::None || (record.wheel != nullptr && body == nullptr)) {
        return;
    }
    record.body = body;
    if (body != nullptr && record.wheel == nullptr && !record.trigger) {
        record.role = ColliderRole::Child;
        InsertBySerial(body->children, &record);
        BodyBuilder::Remove(*body, *dynamics_);
        body->dirty = true;
        return;
    }
    record.role = record.wheel != nullptr ? ColliderRole::Probe
                  : record.trigger        ? ColliderRole::Trigger
                                          : ColliderRole::Static;
    ColliderObjects::Create(record, *dynamics_);
    if (record.role == ColliderRole::Detached) {
        record.body = nullptr;
        return;
    }
    const Transform* top = body != nullptr ? &body->rigidbody->transform() : nullptr;
    record.stamp = ChainStamp(collider.transform(), top);
    if (body != nullptr) {
        InsertBySerial(record.role == ColliderRole::Probe ? body->wheels : body->riders, &record);
    }
    record.wheelGeneration = 0;  // bodies in the world count from 1: the frame is taken afresh
}

void PhysicsWorld::Detach(ColliderRecord& record) {
    BodyRecord* body = record.body;
    if (record.role == ColliderRole::Child) {
        EraseItem(body->children, &record);
        // The compound still points at this shape: keep the body out until it is rebuilt.
        BodyBuilder::Remove(*body, *dynamics_);
        body->dirty = true;
        record.shape = BuiltShape{};
        record.childIndex = -1;
    } else if (record.role != ColliderRole::Detached) {
        ColliderObjects::Destroy(record, *dynamics_);
        if (body != nullptr) {
            EraseItem(body->riders, &record);
            EraseItem(body->wheels, &record);
        }
    }
    record.role = ColliderRole::Detached;
    record.body = nullptr;
}

void PhysicsWorld::SyncSettings() {
    if (Physics::settingsRevision() == settingsRevision_) {
        return;
    }
    settingsRevision_ = Physics::settingsRevision();
    gravity_ = Physics::gravity();
    for (auto& body : bodies_) {
        BodyBuilder::SetGravity(*body, gravity_);
    }
    Refilter();
}

// Bullet filters pairs only when they first overlap; taking every object out and back in
// makes a changed layer matrix apply to pairs that already touch.
void PhysicsWorld::Refilter() {
    for (auto& body : bodies_) {
        if (body->inWorld) {
            dynamics_->removeRigidBody(body->body.get());
            dynamics_->addRigidBody(body->body.get());
        }
    }
    for (auto& collider : colliders_) {
        if (collider->object != nullptr) {
            dynamics_->removeCollisionObject(collider->object.get());
            dynamics_->addCollisionObject(collider->object.get());
        }
    }
}

void PhysicsWorld::SyncBody(BodyRecord& record) {
    const Rigidbody& rigidbody = *record.rigidbody;
    if (rigidbody.mass != record.mass || rigidbody.isKinematic != record.kinematic ||
        rigidbody.useGravity != record.gravity ||
        rigidbody.sleepThreshold != record.sleepThreshold) {
        record.dirty = true;
    }
    if (record.dirty || !record.inWorld) {
        return;
    }
    const Transform& transform = rigidbody.transform();
    if (const int layer = rigidbody.gameObject().layer(); layer != record.layer) {
        record.layer = layer;
        dynamics_->removeRigidBody(record.body.get());
        dynamics_->addRigidBody(record.body.get());
    }
    if (ChainStamp(transform) != record.stamp) {
        if (transform.lossyScale() != record.scale) {
            record.dirty = true;
        } else {
            BodyBuilder::Teleport(record);
        }
    }
}

void PhysicsWorld::SyncCollider(ColliderRecord& record) {
    if (record.resolve) {
        return;
    }
    const Collider& collider = *record.collider;
    const int layer = collider.gameObject().layer();
    if (record.role == ColliderRole::Child && layer != record.layer) {
        record.layer = layer;  // a compound filters pairs by its body's layer; rays read it live
    }
    if (collider.isTrigger != record.trigger || layer != record.layer) {
        record.resolve = true;
        return;
    }
    if (const PhysicMaterial* material = collider.sharedMaterial.get();
        material != record.material) {
        record.material = material;
        if (record.role == ColliderRole::Child) {
            record.body->dirty = true;
        } else {
            ColliderObjects::ApplyMaterial(record);
        }
    }
    if (record.body != nullptr) {
        SyncCarried(record);
    } else {
        SyncFixed(record);
    }
}

void PhysicsWorld::SyncFixed(ColliderRecord& record) {
    const Collider& collider = *record.collider;
    if (collider.shapeDesc() != record.desc) {
        record.resolve = true;
        return;
    }
    const uint64_t stamp = ChainStamp(collider.transform());
    if (record.role == ColliderRole::Detached || stamp == record.stamp) {
        return;
    }
    if (collider.attachedRigidbody() != nullptr ||
        collider.transform().lossyScale() != record.scale) {
        record.resolve = true;
        return;
    }
    ColliderObjects::Place(record, *dynamics_);
    record.stamp = stamp;
}

void PhysicsWorld::SyncCarried(ColliderRecord& record) {
    const Collider& collider = *record.collider;
    const ShapeDesc desc = collider.shapeDesc();
    if (desc != record.desc) {
        if (record.role == ColliderRole::Probe) {
            // Wheels change radius every step in mud: resize the sphere in place.
            record.desc = desc;
            static_cast<btSphereShape&>(*record.shape.shape)
                .setUnscaledRadius(std::max(desc.size.x, 1e-3f));
        } else if (record.role == ColliderRole::Child) {
            record.desc = desc;
            record.body->dirty = true;
        } else {
            record.resolve = true;
            return;
        }
    }
    const uint64_t stamp = ChainStamp(collider.transform(), &record.body->rigidbody->transform());
    if (stamp != record.stamp) {
        if (RecordOf(collider.attachedRigidbody()) != record.body) {
            record.resolve = true;
            return;
        }
        if (record.role == ColliderRole::Child) {
            record.body->dirty = true;
        } else if (collider.transform().lossyScale() != record.scale &&
                   record.role == ColliderRole::Trigger) {
            record.resolve = true;
            return;
        }
        record.stamp = stamp;
    }
    if (record.role == ColliderRole::Trigger) {
        ColliderObjects::Place(record, *dynamics_);
    }
}

void PhysicsWorld::SyncJoint(JointRecord& record) {
    const Joint& joint = *record.joint;
    const Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
    const Rigidbody* other = joint.connectedBody.get();
    JointBuilder::Sync(record, RecordOf(own), RecordOf(other), other != nullptr, *dynamics_);
}

void PhysicsWorld::Step(float seconds) {
    Busy busy(*this);
    SyncSettings();
    Flush();
    for (auto& body : bodies_) {
        SyncBody(*body);
    }
    for (auto& collider : colliders_) {
        SyncCollider(*collider);
    }
    Flush();
    for (auto& joint : joints_) {
        JointBuilder::Apply(*joint, seconds);
    }
    dynamics_->stepSimulation(seconds, 0);
    WriteBack();
    BreakJoints();
    Deliver(contacts_.Update(*dispatcher_));
}

void PhysicsWorld::BeforeTick(btDynamicsWorld* world, btScalar step) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PrepareBodies(step);
}

void PhysicsWorld::AfterTick(btDynamicsWorld* world, btScalar) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->ClampSpin();
}

void PhysicsWorld::PrepareBodies(float step) {
    for (auto& record : bodies_) {
        if (!record->inWorld) {
            continue;
        }
        btRigidBody& body = *record->body;
        record->preStepVelocity = ToGlm(body.getLinearVelocity());
        const glm::vec3 spinUp = record->angularAcceleration * step;
        record->angularAcceleration = glm::vec3(0.0f);
        if (record->kinematic || !body.isActive()) {
            continue;
        }
        const Rigidbody& rigidbody = *record->rigidbody;
        body.setLinearVelocity(body.getLinearVelocity() /
                               (1.0f + std::max(rigidbody.drag, 0.0f) * step));
        const btVector3 spin = (body.getAngularVelocity() + ToBt(spinUp)) /
                               (1.0f + std::max(rigidbody.angularDrag, 0.0f) * step);
        body.setAngularVelocity(Clamped(spin, rigidbody.maxAngularVelocity));
    }
    for (auto& record : bodies_) {
        if (record->inWorld && !record->wheels.empty()) {
            wheels_.Solve(*dynamics_, *record, step, gravity_);
        }
    }
}

void PhysicsWorld::ClampSpin() {
    for (auto& record : bodies_) {
        btRigidBody& body = *record->body;
        if (record->inWorld && !record->kinematic && body.isActive()) {
            body.setAngularVelocity(
                Clamped(body.getAngularVelocity(), record->rigidbody->maxAngularVelocity));
        }
    }
}

void PhysicsWorld::WriteBack() {
    // Parents first, so a body below another one lands where it was simulated.
    writeOrder_.clear();
    for (auto& record : bodies_) {
        if (record->inWorld && !record->kinematic) {
            writeOrder_.emplace_back(Depth(record->rigidbody->transform()), record.get());
        }
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, record] : writeOrder_) {
        const bool active = record->body->isActive();
        if (active || record->wasActive) {
            BodyBuilder::WriteBack(*record);
        }
        record->wasActive = active;
    }
    for (auto& [depth, record] : writeOrder_) {
        record->stamp = ChainStamp(record->rigidbody->transform());
    }
}

void PhysicsWorld::BreakJoints() {
    for (auto& record : joints_) {
        if (JointBuilder::Broken(*record)) {
            JointBuilder::Release(*record, *dynamics_);
            record->broken = true;
            scene_->Destroy(*record->joint);
        }
    }
}

bool PhysicsWorld::Raycast(const RayRequest& ray, RaycastHit& hit) {
    Flush();
    RayResult result;
    if (!RayQuery::Closest(*dynamics_, ray, result)) {
        return false;
    }
    hit = ToHit(result);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const RayRequest& ray) {
    Flush();
    std::vector<RaycastHit> hits;
    for (const RayResult& result : RayQuery::All(*dynamics_, ray)) {
        hits.push_back(ToHit(result));
    }
    return hits;
}

RaycastHit PhysicsWorld::ToHit(const RayResult& result) {
    RaycastHit hit;
    hit.point = result.point;
    hit.normal = result.normal;
    hit.distance = result.distance;
    hit.collider = result.collider->collider;
    return hit;
}

void PhysicsWorld::Deliver(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& event : events) {
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // An earlier handler may have taken one side out; its exit has been sent already.
        if (event.kind != PhysicsEvent::Kind::TriggerExit &&
            (a->record_ == nullptr || b->record_ == nullptr)) {
            continue;
        }
        if (event.kind == PhysicsEvent::Kind::CollisionEnter) {
            NotifyCollision(*a, *b, event, true);
            NotifyCollision(*b, *a, event, false);
        } else {
            const bool enter = event.kind == PhysicsEvent::Kind::TriggerEnter;
            NotifyTrigger(*a, *b, enter);
            NotifyTrigger(*b, *a, enter);
        }
    }
}

void PhysicsWorld::NotifyTrigger(Collider& self, Collider& other, bool enter) {
    const auto hook = [&](Component& component) {
        if (enter) {
            component.OnTriggerEnter(other);
        } else {
            component.OnTriggerExit(other);
        }
    };
    GameObject& own = self.gameObject();
    scene_->Deliver(own, hook);
    if (Rigidbody* body = self.attachedRigidbody();
        body != nullptr && &body->gameObject() != &own) {
        scene_->Deliver(body->gameObject(), hook);
    }
}

void PhysicsWorld::NotifyCollision(Collider& self, Collider& other, const PhysicsEvent& event,
                                   bool selfIsA) {
    Collision collision;
    collision.collider = &other;
    collision.relativeVelocity =
        selfIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    for (const TouchPoint& point : event.points) {
        collision.contacts.push_back(
            {point.point, selfIsA ? point.normal : -point.normal, point.separation, &self, &other});
    }
    Rigidbody* body = self.attachedRigidbody();
    GameObject& target = body != nullptr ? body->gameObject() : self.gameObject();
    scene_->Deliver(target, [&](Component& component) { component.OnCollisionEnter(collision); });
}

}  // namespace platform
