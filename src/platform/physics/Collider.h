#pragma once

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/ShapeDesc.h"
#include "platform/scene/Resources.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;
struct ColliderRecord;

// Base of every shape that collides or senses. A collider belongs to the nearest rigid body on
// its object or a parent (all of them move as one compound body); without one it is static.
// A trigger collider does not collide: it reports OnTriggerEnter/OnTriggerExit to both sides
// (and to their bodies' objects) when something overlaps it, provided one side has a body.
class Collider : public Component {
public:
    bool isTrigger = false;
    // Shared by resource path; materials are told apart by identity.
    AssetRef<PhysicMaterial> sharedMaterial;

    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape at the transform's current placement.
    virtual Bounds bounds() const = 0;
    virtual ShapeDesc shapeDesc() const = 0;

    void Visit(FieldVisitor& v) override { FIELDS(v, isTrigger, sharedMaterial); }
    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
};

}  // namespace platform
