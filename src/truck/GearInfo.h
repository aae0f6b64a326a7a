#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mudtruck {

class VDX_CarControllerV3;

// The gear lever's letter on the label of its own object: P, R, H (four-wheel drive), N or
// D followed by the gear number.
class GearInfo : public platform::Component {
    MUD_COMPONENT(GearInfo)
public:
    void Start() override;
    void Update() override;

    static std::string Letter(const VDX_CarControllerV3& car);

private:
    platform::Ref<platform::Text> txt;
    platform::Ref<VDX_CarControllerV3> myc;
};

}  // namespace mudtruck
