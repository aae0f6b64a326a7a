#pragma once

#include <glm/vec3.hpp>
#include <limits>

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"

namespace platform {

class PhysicsWorld;
struct JointRecord;

// Ties the rigid body on its own object to `connectedBody`, or to the world when that is
// empty. `anchor` and `axis` are in the object's local space, taken where the bodies are when
// the joint forms. A joint whose load passes `breakForce` breaks and destroys itself.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float breakForce = std::numeric_limits<float>::infinity();
    bool enableCollision = false;

    void Visit(FieldVisitor& v) override {
        FIELDS(v, connectedBody, anchor, axis, breakForce, enableCollision);
    }
    void OnEnable() final;
    void OnDisable() final;

protected:
    Joint() = default;
    JointRecord* record() const { return record_; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    JointRecord* record_ = nullptr;
};

}  // namespace platform
