#pragma once

#include "ground/VertexEditWater.h"
#include "ground/VertexEditer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"

namespace mudtruck {

// Feeds a wheel's (or, in body mode, the truck body's) position to the mud mesh or water
// surface it last drove into, a few times a second, and adds drag while a wheel is in mud.
class WheelMudder : public platform::Component {
    MUD_COMPONENT(WheelMudder)
public:
    static constexpr float kMudDrag = 0.25f;
    static constexpr float kMaxRpm = 40.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    float performance = 0.3f;
    bool body = false;

private:
    void AddTruckDrag(float amount);

    platform::Ref<VertexEditer> vrt;
    platform::Ref<VertexEditWater> wtr;
    platform::Ref<platform::WheelCollider> myc;
    float timer = 0.0f;
    float rpm = 0.0f;
    platform::Ref<platform::BoxCollider> mycol;
};

}  // namespace mudtruck
