#pragma once

namespace mudtruck {

// Makes the winch and anchor-search components known to scene files.
void RegisterWinchComponents();

}  // namespace mudtruck
