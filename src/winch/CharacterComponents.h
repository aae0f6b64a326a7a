#pragma once

namespace mudtruck {

// Makes the figures and their IK components known to scene files.
void RegisterCharacterComponents();

}  // namespace mudtruck
