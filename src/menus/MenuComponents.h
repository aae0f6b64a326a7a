#pragma once

namespace mudtruck {

// Makes the menu, options and advert components known to scene files.
void RegisterMenuComponents();

}  // namespace mudtruck
