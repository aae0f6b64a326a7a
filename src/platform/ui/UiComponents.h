#pragma once

namespace platform {

// Makes the display widget components known to scene files.
void RegisterUiComponents();

}  // namespace platform
