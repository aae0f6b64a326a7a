#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// Turns its object every frame so that it faces `lookto`, with the world's up as up.
class lookat : public platform::Component {
    MUD_COMPONENT(lookat)
public:
    platform::Ref<platform::Transform> lookto;

    void Visit(platform::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace mudtruck
