#pragma once

#include "platform/graphics/Texture.h"

namespace mudtruck {

// The screen mud's picture, drawn in code: clots of mud that thicken towards the edges of the
// screen and leave its middle clear, so a full splash still lets the driver see ahead. Images
// name it through the sprite library once Register has run; it carries its own colours, so
// the image's colour only sets how strong it shows.
class MudSplashPicture {
public:
    static constexpr const char* kName = "ground/mud_splash";
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 288;

    // Registers the picture under kName; it is drawn on the first call only.
    static void Register();
    static platform::TexturePtr Make();
};

}  // namespace mudtruck
