#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// Gives its object `ornek`'s world rotation every frame.
class Rotationequler : public platform::Component {
    MUD_COMPONENT(Rotationequler)
public:
    platform::Ref<platform::Transform> ornek;

    void Visit(platform::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace mudtruck
