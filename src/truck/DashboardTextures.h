#pragma once

#include "platform/graphics/Texture.h"

namespace mudtruck {

// The dashboard's pictures, drawn in code in white so each widget tints them. Images and raw
// images name them through the sprite library once Register has run:
// - kFan: a four-bladed fan in a ring (the cooling icon);
// - kThermometer: a thermometer with its bulb and scale;
// - kNeedle: a needle pointing up, turning about a point 8 % above its bottom edge;
// - kGaugeFace: the face of a half-round gauge (dark disc, track, ticks, red end zone), its
//   centre at the middle of the bottom edge;
// - kGaugeArc: the half ring that lies on the face's track, for a radial fill.
class DashboardTextures {
public:
    static constexpr const char* kFan = "dashboard/fan";
    static constexpr const char* kThermometer = "dashboard/thermometer";
    static constexpr const char* kNeedle = "dashboard/needle";
    static constexpr const char* kGaugeFace = "dashboard/gauge";
    static constexpr const char* kGaugeArc = "dashboard/arc";
    // Where the needle turns, as a fraction of its height.
    static constexpr float kNeedlePivot = 0.08f;

    // Registers every picture under its name; each is drawn on the first call only.
    static void Register();

    static platform::TexturePtr MakeFan();
    static platform::TexturePtr MakeThermometer();
    static platform::TexturePtr MakeNeedle();
    static platform::TexturePtr MakeGaugeFace();
    static platform::TexturePtr MakeGaugeArc();
};

}  // namespace mudtruck
