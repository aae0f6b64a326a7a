// Stepping the world, ray queries, and delivering trigger and collision events.

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

// Shortens a spin to the limit and keeps its axis: length 10 with limit 7 is scaled by 0.7. A
// negative limit counts as zero, and the second length test keeps a zero spin from being divided
// by zero.
btVector3 Clamped(const btVector3& spin, float limit) {
    const float length = spin.length();
    return length > limit && length > 0.0f ? spin * (std::max(limit, 0.0f) / length) : spin;
}

}  // namespace

void PhysicsWorld::Step(float seconds) {
    Busy busy(*this);
    SyncSettings();
    // Builds what joined since the last step, so that the sync passes below compare against
    // up-to-date records.
    Flush();
    for (auto& body : bodies_) {
        SyncBody(*body);
    }
    for (auto& collider : colliders_) {
        SyncCollider(*collider);
    }
    // The sync passes mostly just mark records as dirty or to be resolved; this second pass
    // carries those rebuilds out before Bullet runs.
    Flush();
    for (auto& joint : joints_) {
        JointBuilder::Apply(*joint, seconds);
    }
    // The step moves Bullet's objects: rays before and after it gather their own neighbourhoods.
    near_.Clear();
    // With zero substeps Bullet runs one tick of exactly this length instead of dividing time into
    // its own fixed steps, so each tick callback runs once. A length of practically zero gives no
    // tick.
    dynamics_->stepSimulation(seconds, 0);
    near_.Clear();
    // Poses are written before events go out, so handlers see the transforms this step produced.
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
        // Taken before drag, wheels and contacts change it, and for kinematic and sleeping bodies
        // too.
        record->preStepVelocity = ToGlm(body.getLinearVelocity());
        const glm::vec3 spinUp = record->angularAcceleration * step;
        // Cleared before the test below, so a request to a kinematic or sleeping body is dropped
        // instead of piling up over the steps.
        record->angularAcceleration = glm::vec3(0.0f);
        if (record->kinematic || !body.isActive()) {
            continue;
        }
        const Rigidbody& rigidbody = *record->rigidbody;
        // Dividing slows a body without ever reversing it, however large the drag: speed 10 with
        // drag 2 and a step of 0.02 gives 10 / 1.04, about 9.62. Negative drag counts as zero.
        body.setLinearVelocity(body.getLinearVelocity() /
                               (1.0f + std::max(rigidbody.drag, 0.0f) * step));
        const btVector3 spin = (body.getAngularVelocity() + ToBt(spinUp)) /
                               (1.0f + std::max(rigidbody.angularDrag, 0.0f) * step);
        body.setAngularVelocity(Clamped(spin, rigidbody.maxAngularVelocity));
    }
    // A separate pass, so each wheel solve finds drag already applied to all bodies, not just to
    // those earlier in the list.
    for (auto& record : bodies_) {
        if (record->inWorld && !record->wheels.empty()) {
            wheels_.Solve(*dynamics_, near_, *record, step, gravity_);
        }
    }
}

// PrepareBodies limits the spin going into the tick; the solver can raise it again through
// contacts and joints, so the limit is applied once more afterwards.
void PhysicsWorld::ClampSpin() {
    for (auto& record : bodies_) {
        btRigidBody& body = *record->body;
        if (record->inWorld && !record->kinematic && body.isActive()) {
            body.setAngularVelocity(
                Clamped(body.getAngularVelocity(), record->rigidbody->maxAngularVelocity));
        }
    }
}

void PhysicsWorld::BreakJoints() {
    for (auto& record : joints_) {
        if (JointBuilder::Broken(*record)) {
            // The constraint leaves Bullet before the scene is asked to destroy the component. The
            // record is erased by RemoveJoint.
            JointBuilder::Release(*record, *dynamics_);
            record->broken = true;
            scene_->Destroy(*record->joint);
        }
    }
}

bool PhysicsWorld::Raycast(const RayRequest& ray, RaycastHit& hit) {
    // Colliders that joined since the last step are built here and can be hit. Transforms moved by
    // code are only picked up by the sync passes in Step.
    Flush();
    RayResult result;
    // On a miss the caller's hit is left untouched.
    if (!RayQuery::Closest(*dynamics_, ray, result, &near_)) {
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
        // If either side no longer exists, the event is dropped for both.
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // An earlier handler may have taken one side out; its exit has been sent already.
        if (event.kind != PhysicsEvent::Kind::TriggerExit &&
            (a->record_ == nullptr || b->record_ == nullptr)) {
            continue;
        }
        if (event.kind == PhysicsEvent::Kind::CollisionEnter) {
            // Each side hears of the event in turn, a first, with itself as self.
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
    // A trigger event reaches the collider's own object and also its body's object if that is a
    // different one. The body is looked up after the first delivery, so it reflects what those
    // handlers did.
    if (Rigidbody* body = self.attachedRigidbody();
        body != nullptr && &body->gameObject() != &own) {
        scene_->Deliver(body->gameObject(), hook);
    }
}

void PhysicsWorld::NotifyCollision(Collider& self, Collider& other, const PhysicsEvent& event,
                                   bool selfIsA) {
    Collision collision;
    collision.collider = &other;
    // The other side's velocity as seen from self: with A at 10 along x and B at rest, A is told
    // -10 and B is told +10.
    collision.relativeVelocity =
        selfIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    for (const TouchPoint& point : event.points) {
        // Stored normals point from b to a. Flipping them for b makes the normal point towards the
        // receiver on both sides.
        collision.contacts.push_back(
            {point.point, selfIsA ? point.normal : -point.normal, point.separation, &self, &other});
    }
    Rigidbody* body = self.attachedRigidbody();
    // Unlike a trigger event, a collision goes to one object only: the body's if there is one,
    // otherwise the collider's own.
    GameObject& target = body != nullptr ? body->gameObject() : self.gameObject();
    scene_->Deliver(target, [&](Component& component) { component.OnCollisionEnter(collision); });
}

}  // namespace platform
