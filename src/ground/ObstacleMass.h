#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// The weight of an obstacle that comes loose when the truck hits it ("Rigider"): the truck
// gives it a rigid body of the engine's default mass, and before the next physics step this
// sets that body's mass to `mass` and removes itself, so a crate or a rock is pushed aside as
// heavy as it looks.
class ObstacleMass : public platform::Component {
    MUD_COMPONENT(ObstacleMass)
public:
    float mass = 50.0f;  // kilograms

    void Visit(platform::FieldVisitor& v) override;
    void FixedUpdate() override;
};

}  // namespace mudtruck
