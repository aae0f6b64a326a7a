#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The game's name of a keyboard key: SDL's name in lower case ("a", "space", "left",
// "left shift", "f11"), with the phone's back button reading "escape".
// `key` is an SDL_Keycode.
std::string KeyName(int32_t key);

}  // namespace platform
