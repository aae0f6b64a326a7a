#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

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
