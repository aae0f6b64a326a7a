#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// Flies its object along a smooth path through the `Path` points, `speed` of the path per
// second, facing `LookAtTarget` when set and along the path otherwise.
class CamCast : public platform::Component {
    MUD_COMPONENT(CamCast)
public:
    std::vector<platform::Ref<platform::Transform>> Path;
    float speed = 0.1f;
    // How far along the path, 0..1; keeps growing past the end, where the object stays.
    float percent = 0.0f;
    platform::Ref<platform::Transform> LookAtTarget;

    void Visit(platform::FieldVisitor& v) override;
    void Update() override;

    // Places the object at `percent` of the path.
    void Place();

private:
    std::vector<glm::vec3> Points() const;
};

}  // namespace mudtruck
