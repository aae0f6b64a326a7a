#pragma once

#include <string>
#include <string_view>

#include "platform/graphics/Texture.h"

namespace platform {

// Pictures for images and raw images, by name:
// - "" is no picture (the widget is drawn in plain colour);
// - built-in white shapes made in code: "circle", "ring", "rounded", "check", "arrow",
//   "pointer" (an arrow pointing right);
// - pictures registered by code under a name (procedural textures, for instance);
// - otherwise a PNG or JPEG file under the data folder, such as "pictures/portrait.png".
// Each picture is made or loaded once and shared. An unknown name is logged once and drawn
// as plain colour.
class SpriteLibrary {
public:
    static TexturePtr Get(std::string_view name);
    static void Register(std::string name, TexturePtr texture);
    // Forgets every loaded and registered picture.
    static void Clear();
};

}  // namespace platform
