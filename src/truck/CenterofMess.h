#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// Puts the centre of mass of the rigid body on its own object at the marker `Com`.
class CenterofMess : public platform::Component {
    MUD_COMPONENT(CenterofMess)
public:
    platform::Ref<platform::Transform> Com;

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, Com); }
    void Start() override;
};

}  // namespace mudtruck
