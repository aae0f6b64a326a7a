#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// A trailer hanging from the truck. The save game finds trailers by this component and
// keeps their placement with the truck's.
class VDX_TruckTrailer : public platform::Component {
    MUD_COMPONENT(VDX_TruckTrailer)
};

}  // namespace mudtruck
