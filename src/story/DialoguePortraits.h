#pragma once

#include "platform/graphics/Texture.h"

namespace mudtruck {

// The dialogue box's speaker portraits, drawn in code in full colour, each a round medallion
// that reads at a glance even small:
// - kKesto: the driver, a bearded man in a red cap on orange;
// - kTovi: the passenger, a clean-shaven young man in a green beanie and round glasses on teal;
// - kTelsiz: the radio, a hand-held set sending waves, on slate blue.
class DialoguePortraits {
public:
    static constexpr const char* kKesto = "portraits/Kesto";
    static constexpr const char* kTovi = "portraits/Tovi";
    static constexpr const char* kTelsiz = "portraits/Telsiz";
    static constexpr int kSize = 160;  // pixels along each side

    // Registers every portrait under its name; each is drawn on the first call only.
    static void Register();

    static platform::TexturePtr MakeKesto();
    static platform::TexturePtr MakeTovi();
    static platform::TexturePtr MakeTelsiz();
};

}  // namespace mudtruck
