#pragma once

namespace mudtruck {

// Makes the truck's components known to scene files.
void RegisterTruckComponents();

}  // namespace mudtruck
