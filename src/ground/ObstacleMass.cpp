/*
 * Waits, step by step, for a rigid body to appear on the object, then sets its mass once.
 */
#include "ground/ObstacleMass.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void ObstacleMass::Visit(platform::FieldVisitor& v) {
    FIELDS(v, mass);
}

void ObstacleMass::FixedUpdate() {
    auto* body = gameObject().GetComponent<platform::Rigidbody>();
    if (body == nullptr) {
        return;
    }
    body->mass = mass;
    // Removes only this component; the obstacle and its body stay.
    gameObject().scene().Destroy(*this);
}

}  // namespace mudtruck
