#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

// Turns a static tree into a copy of the physical tree template, in the same place, size and
// parent; the change lasts for the rest of the stage.
class TreeChanger : public platform::Component {
    MUD_COMPONENT(TreeChanger)
public:
    void Visit(platform::FieldVisitor& v) override;

    // Returns the physical tree made (also kept in BrandTree); nullptr without a template.
    platform::GameObject* ChangeTree(platform::GameObject& currTree);

    platform::Ref<platform::GameObject> RigidTree;
    platform::Ref<platform::GameObject> BrandTree;
};

}  // namespace mudtruck
