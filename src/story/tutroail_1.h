#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
class Slider;
}  // namespace platform

namespace mudtruck {

// The gear tutorial: a pointer slides over the gear lever until the lever is in drive, then
// the throttle "Gas" pulses; the drive-mode selector stays locked until the truck reaches
// this trigger, where a second pointer shows it.
class tutroail_1 : public platform::Component {
    MUD_COMPONENT(tutroail_1)
public:
    static constexpr float kDrive = 3.0f;  // the lever's value in drive
    static constexpr glm::vec3 kGearPointerScale{1.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 kTorqPointerScale{2.692329f, 1.0f, 1.0f};

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    platform::Ref<platform::Slider> Gear;
    platform::Ref<platform::Slider> ceker;
    platform::Ref<platform::GameObject> Handlegear;
    platform::Ref<platform::GameObject> HandleTorq;
    platform::Ref<platform::Transform> GearStartPos;
    platform::Ref<platform::Transform> GearEndPos;
    platform::Ref<platform::Transform> torqtutostart;
    platform::Ref<platform::Transform> torqtutotarget;

private:
    platform::Ref<platform::GameObject> gho;
    bool once = false;
};

}  // namespace mudtruck
