#pragma once

namespace platform {

// Makes the physics components known to scene files and copies.
void RegisterPhysicsComponents();

}  // namespace platform
