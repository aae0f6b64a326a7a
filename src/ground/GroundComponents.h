#pragma once

namespace mudtruck {

// Makes the wheel, ground and screen-effect components known to the scene loader.
void RegisterGroundComponents();

}  // namespace mudtruck
