#pragma once

namespace mudtruck {

// Makes the vehicle package's components known to scene files.
void RegisterVdxComponents();

}  // namespace mudtruck
