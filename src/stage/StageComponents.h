#pragma once

namespace mudtruck {

// Makes the stage flow's components (stage controller, dispatcher, save game, trigger zones,
// display buttons, gear-lever hint) known to scene files.
void RegisterStageComponents();

}  // namespace mudtruck
