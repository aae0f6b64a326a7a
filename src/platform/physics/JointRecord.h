#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

namespace platform {

class Joint;
struct BodyRecord;

// The world's side of a joint: its Bullet constraint, once both bodies are there.
struct JointRecord {
    Joint* joint = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    uint32_t generationA = 0;
    uint32_t generationB = 0;
    bool motorOn = false;  // as last applied, so a switch can wake the bodies
    bool broken = false;   // stays apart until the component is gone
};

}  // namespace platform
