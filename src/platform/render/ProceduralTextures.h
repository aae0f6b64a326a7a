#pragma once

#include <string_view>
#include <vector>

#include "platform/graphics/Texture.h"

namespace platform {

// Surface pictures made in code, so the game needs no art files: "mud", "dirt", "grass",
// "sand", "snow", "rock", "bark", "leaves", "tyre", "tyre_muddy", "water", "smoke" (a soft
// round puff for particles) and "white". Each tiles seamlessly and is made once, then shared.
class ProceduralTextures {
public:
    // nullptr for a name not in the list.
    static TexturePtr Get(std::string_view name);
    static const std::vector<std::string_view>& Names();
};

}  // namespace platform
