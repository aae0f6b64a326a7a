/*
 * Tests a reading for rest; boost is measured from its neutral 1, so 1.005 still counts as idle.
 */
#include "vdx/VDX_DriveInputs.h"

#include <cmath>

namespace mudtruck {

bool VDX_DriveInputs::Idle() const {
    return gas < kRest && brake < kRest && std::abs(steer) < kRest && handbrake < kRest &&
           boost < 1.0f + kRest;
}

}  // namespace mudtruck
