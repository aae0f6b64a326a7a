#pragma once

#include "platform/physics/Joint.h"

namespace platform {

// Holds the body where it is relative to the connected body (or the world).
class FixedJoint final : public Joint {
    MUD_COMPONENT(FixedJoint)
};

}  // namespace platform
