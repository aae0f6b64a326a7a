#pragma once

namespace mudtruck {

// Makes the dialogue box, the dialogue triggers, the breakdown scenes with what follows them,
// the tutorials and the language fonts known to scene files,
// and registers the speakers' portraits.
void RegisterStoryComponents();

}  // namespace mudtruck
