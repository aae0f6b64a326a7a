#pragma once

namespace platform {
class Scene;
}

namespace mudtruck {

// The driver's right hand on the winch crank, when the stage has a driver figure (the object
// tagged "Driver"): its IK component takes these as messages. Without a driver nothing moves.
namespace DriverHand {
void HoldCrank(const platform::Scene& scene);
void ReleaseCrank(const platform::Scene& scene);
}  // namespace DriverHand

}  // namespace mudtruck
