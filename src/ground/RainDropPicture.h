#pragma once

#include "platform/graphics/Texture.h"

namespace mudtruck {

// A rain drop on the screen, drawn in code: a clear bead of water with a bright rim where the
// sky catches its top, a darker lower edge and a small highlight, rounder at the bottom than
// at the top. Its colours are white and grey, so the drop image's colour tints it and its
// alpha sets how strong it shows.
class RainDropPicture {
public:
    static constexpr const char* kName = "ground/rain_drop";
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 48;

    // Registers the picture under kName; it is drawn on the first call only.
    static void Register();
    static platform::TexturePtr Make();
};

}  // namespace mudtruck
