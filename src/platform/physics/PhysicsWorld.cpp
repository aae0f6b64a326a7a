/*
 * Keeps one simulation per scene in a program-wide list and manages how colliders, bodies and
 * joints enter and leave it. Adding a component creates a record with a serial number and points
 * the component back at it. Flush later resolves colliders, rebuilds dirty bodies and syncs
 * joints, in that order. A resolved collider either joins its body's compound shape or gets a
 * Bullet object of its own. Removal undoes the Bullet side before the record is freed, and clears
 * near_ when a collider or body goes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>

#include "platform/physics/BodyBuilder.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderObjects.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SensorOverlap.h"
#include "platform/physics/WheelCollider.h"

namespace platform {
namespace {

// The scene's address is the key and is not owned; the world is. Holding the world by pointer
// keeps references to it valid when the list grows.
struct Entry {
    const Scene* scene;
    std::unique_ptr<PhysicsWorld> world;
};

// Never freed: scenes that outlive static teardown still leave their worlds on the way out.
std::vector<Entry>& Worlds() {
    static auto* worlds = new std::vector<Entry>();
    return *worlds;
}

std::unique_ptr<btCollisionAlgorithmCreateFunc> SphereBox(bool swapped) {
    auto create = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    // Tells Bullet's algorithm that the box comes first in the pair and the sphere second.
    create->m_swapped = swapped;
    return create;
}

// Keeps a list in joining order however often its items are resolved again: with serials 2, 5 and
// 9 present, 7 goes in before 9. The list must already be sorted, as lower_bound relies on it.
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

}  // namespace

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    // This can also free this scene's own world if it is empty, and a new one is then made below.
    // A returned reference is therefore only good across later calls once something has joined the
    // world or while it is busy.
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
        // A world can become empty while one of its event handlers is running; the busy count
        // keeps it alive until that call has unwound.
        return entry.world->empty() && entry.world->busy_ == 0;
    });
}

size_t PhysicsWorld::worldCount() {
    return Worlds().size();
}

// Bullet keeps plain pointers to the configuration, dispatcher, broadphase, solver and registered
// create functions. The members are declared in order of dependence, so they are built before
// their users and destroyed after them.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      sphereBox_(SphereBox(false)),
      boxSphere_(SphereBox(true)),
      sensorSphereBox_(std::make_unique<SensorOverlap::CreateFunc>(*sphereBox_)),
      sensorBoxSphere_(std::make_unique<SensorOverlap::CreateFunc>(*boxSphere_)),
      sensorBoxBox_(std::make_unique<SensorOverlap::CreateFunc>(
          *configuration_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE,
                                                           BOX_SHAPE_PROXYTYPE))),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())),
      settingsRevision_(Physics::settingsRevision()),
      gravity_(Physics::gravity()) {
    // Wheel probes and truck bodies sit in trigger boxes (mud, water, zones) every step, where
    // only the overlap counts. Solid spheres meet boxes through Bullet's own sphere-box test,
    // which gives the general convex test's contact (GJK, and EPA once they overlap) for a
    // fraction of it.
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             sensorSphereBox_.get());
    // Bullet looks algorithms up by the ordered pair of shape types, so sphere-box and box-sphere
    // each need an entry.
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             sensorBoxSphere_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             sensorBoxBox_.get());
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // A moving object's box in the broadphase tree reaches half its size further the way it
    // moves, so a driving truck's body and wheel probes are re-sorted in the tree every few
    // steps rather than every step; the pairs it finds early only meet in the narrow phase.
    broadphase_->setVelocityPrediction(0.5f);
    // Fixed objects sleep and get their bounds updated only when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    // Bullet's own world gravity stays at zero. The scene's gravity goes through BodyBuilder body
    // by body, from Flush and SyncSettings.
    dynamics_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    // The last argument selects the pre-tick or post-tick slot. Both calls pass this as the
    // world's user info, from which the static callbacks find their way back.
    dynamics_->setInternalTickCallback(&BeforeTick, this, true);
    dynamics_->setInternalTickCallback(&AfterTick, this, false);
}

PhysicsWorld::~PhysicsWorld() {
    // Joints go first because their constraints refer to the bodies. Clearing the back pointers
    // keeps components that outlive the world from reaching freed records; each component still
    // recorded here must be alive.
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
    // Null for other colliders; Resolve uses it to tell wheel probes from ordinary shapes.
    record->wheel = dynamic_cast<WheelCollider*>(&collider);
    // One rising counter serves colliders, bodies and joints, so a lower serial means an earlier
    // arrival.
    record->serial = nextSerial_++;
    collider.record_ = record.get();
    collider.world_ = this;
    colliders_.push_back(std::move(record));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // The exit handlers run game code, which may call For and thereby DropEmpty; this hold keeps
    // the world from being freed under them.
    Busy busy(*this);
    near_.Clear();
    ColliderRecord* record = collider.record_;
    // Must come before the record is erased, as the open contacts are looked up by it.
    const std::vector<PhysicsEvent> exits = contacts_.Forget(*record);
    Detach(*record);
    EraseOwned(colliders_, record);
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    // Sent last, when the collider is fully out, so handlers find the world in a consistent state.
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
        // Colliders that have not joined a world have no record to mark.
        if (collider->record_ != nullptr) {
            collider->record_->resolve = true;
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    near_.Clear();
    BodyRecord* record = rigidbody.record_;
    // Constraints must leave Bullet before the body they refer to. The joint records stay, and the
    // next Flush syncs them with the bodies that remain.
    for (auto& joint : joints_) {
        if (joint->a == record || joint->b == record) {
            JointBuilder::Release(*joint, *dynamics_);
        }
    }
    for (std::vector<ColliderRecord*>* list :
         {&record->children, &record->riders, &record->wheels}) {
        // Walks a copy, since Detach erases the collider from the very list being read.
        for (ColliderRecord* collider : std::vector<ColliderRecord*>(*list)) {
            Detach(*collider);
            // The next Flush finds the collider its new place: another body, an object of its own,
            // or none for a wheel without a body.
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

// The order matters: resolving colliders can mark bodies dirty, rebuilding settles those bodies,
// and only then are joints synced against them.
void PhysicsWorld::Flush() {
    for (auto& collider : colliders_) {
        if (collider->resolve) {
            Resolve(*collider);
        }
    }
    for (auto& body : bodies_) {
        if (body->dirty) {
            near_.Clear();
            BodyBuilder::Rebuild(*body, *dynamics_, gravity_);
        }
    }
    for (auto& joint : joints_) {
        SyncJoint(*joint);
    }
}

// Null both for no rigidbody and for one that is not in a world at present.
BodyRecord* PhysicsWorld::RecordOf(const Rigidbody* rigidbody) {
    return rigidbody != nullptr ? rigidbody->record_ : nullptr;
}

void PhysicsWorld::Resolve(ColliderRecord& record) {
    near_.Clear();
    record.resolve = false;
    Detach(record);
    const Collider& collider = *record.collider;
    record.desc = collider.shapeDesc();
    record.trigger = collider.isTrigger;
    record.layer = collider.gameObject().layer();
    record.material = collider.sharedMaterial.get();
    BodyRecord* body = RecordOf(collider.attachedRigidbody());
    // Such a collider stays detached with its description stored. SyncFixed notices a later change
    // of shape, and AddBody marks a wheel again when a body appears above it.
    if (record.desc.kind == ShapeDesc::Kind::None || (record.wheel != nullptr && body == nullptr)) {
        return;
    }
    record.body = body;
    if (body != nullptr && record.wheel == nullptr && !record.trigger) {
        record.role = ColliderRole::Child;
        InsertBySerial(body->children, &record);
        // The body waits outside Bullet's world until the body loop in Flush rebuilds its compound
        // with this shape in it.
        BodyBuilder::Remove(*body, *dynamics_);
        body->dirty = true;
        return;
    }
    // Being a wheel outranks isTrigger: a wheel collider marked as trigger still becomes a probe.
    record.role = record.wheel != nullptr ? ColliderRole::Probe
                  : record.trigger        ? ColliderRole::Trigger
                                          : ColliderRole::Static;
    ColliderObjects::Create(record, *dynamics_);
    if (record.role == ColliderRole::Detached) {
        // Creation can leave the collider without an object. Dropping the body here matches its
        // absence from the body's lists.
        record.body = nullptr;
        return;
    }
    const Transform* top = body != nullptr ? &body->rigidbody->transform() : nullptr;
    // With a body, the stamp covers the chain up to that body's transform; without one, the whole
    // chain of parents.
    record.stamp = ChainStamp(collider.transform(), top);
    if (body != nullptr) {
        InsertBySerial(record.role == ColliderRole::Probe ? body->wheels : body->riders, &record);
    }
    record.wheelGeneration = 0;  // bodies in the world count from 1: the frame is taken afresh
}

// Takes the collider out of Bullet and out of its body's lists, whatever its role. Calling it on a
// detached collider changes nothing, so Resolve can start with it each time.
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
            // A collider is in one of these two lists at most; erasing it from the other does
            // nothing.
            EraseItem(body->riders, &record);
            EraseItem(body->wheels, &record);
        }
    }
    record.role = ColliderRole::Detached;
    record.body = nullptr;
}

}  // namespace platform
