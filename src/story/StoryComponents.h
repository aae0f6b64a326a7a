#pragma once

namespace mudtruck {

// Makes the dialogue box, the dialogue triggers and the language fonts known to scene files,
// and registers the speakers' portraits.
void RegisterStoryComponents();

}  // namespace mudtruck
