#pragma once

#include <string_view>

namespace platform::shaders {

// The shaders materials can name, and the properties they read.
//   Standard          lit; _Color (its alpha fades the surface), _MainTex
//   Blend 2 Textures  lit; _MainTex blended into _SecondTex by _Blend (0..1)
//   Snow              lit; snow of _SnowColor covers upward faces as _SnowAmount rises to 20
//   Water             lit, always see-through; _Color, _MainTex scrolling slowly
//   Unlit             _Color × _MainTex, no light
//   Mud               lit, wet (darker, a soft shine); fades out over the outer 6% of its
//                     UVs so a mud plane sinks into the ground round it; _Color, _MainTex
inline constexpr std::string_view kStandard = "Standard";
inline constexpr std::string_view kBlend2Textures = "Blend 2 Textures";
inline constexpr std::string_view kSnow = "Snow";
inline constexpr std::string_view kWater = "Water";
inline constexpr std::string_view kUnlit = "Unlit";
inline constexpr std::string_view kMud = "Mud";

inline constexpr std::string_view kColor = "_Color";
inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kSecondTex = "_SecondTex";
inline constexpr std::string_view kBlend = "_Blend";
inline constexpr std::string_view kSnowAmount = "_SnowAmount";
inline constexpr std::string_view kSnowColor = "_SnowColor";

}  // namespace platform::shaders
