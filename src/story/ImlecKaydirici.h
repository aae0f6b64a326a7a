#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// A pointer that slides again and again from a start point to a target point over a control,
// at `speed` world units per second. Without both points it stays put (and says so once).
class ImlecKaydirici : public platform::Component {
    MUD_COMPONENT(ImlecKaydirici)
public:
    static constexpr float kArrived = 0.03f;

    void Visit(platform::FieldVisitor& v) override;
    void Update() override;

    platform::Ref<platform::Transform> TargetPoint;
    platform::Ref<platform::Transform> StartPoint;
    float speed = 1.0f;

private:
    bool reported_ = false;
};

}  // namespace mudtruck
