#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class VDX_CarControllerV3;

// A gauge needle: turns about the screen axis in proportion to one value of the truck. When
// several flags are on, the last of RPM, KMH, Input, Heat wins.
class Needles : public platform::Component {
    MUD_COMPONENT(Needles)
public:
    // Heat at which the heat needle reaches full scale (the engine fails above it).
    static constexpr float kFullHeat = 500.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // The needle angle for the truck's current values.
    float Angle(const VDX_CarControllerV3& car) const;

    float MaxAngle = 0.0f;
    bool RPM = false;
    bool KMH = false;
    bool Input = false;
    bool Heat = false;

private:
    platform::Ref<VDX_CarControllerV3> myc;
};

}  // namespace mudtruck
