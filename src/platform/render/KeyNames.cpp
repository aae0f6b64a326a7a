/*
 * Turns SDL key codes into lower-case names, answering the back button before SDL is asked.
 */
#include "platform/render/KeyNames.h"

#include <SDL_keyboard.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>

namespace platform {

std::string KeyName(int32_t key) {
    if (key == SDLK_AC_BACK) {
        return "escape";
    }
    std::string name = SDL_GetKeyName(key);
    // Goes through unsigned char because std::tolower is undefined for negative values, which
    // bytes of a non-ASCII name can be.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

}  // namespace platform
