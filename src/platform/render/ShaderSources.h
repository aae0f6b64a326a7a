#pragma once

#include <string_view>

namespace platform::glsl {

// GLSL bodies without the version line, written in the subset that compiles both as
// "#version 330 core" and as "#version 300 es". Surface variants are chosen with defines:
// BLEND_TEXTURES, SNOW, WATER, UNLIT, and RECEIVE_SHADOWS for surfaces under the sun's
// shadow map.
extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardFragment;
extern const std::string_view kCanvasVertex;
extern const std::string_view kCanvasFragment;

}  // namespace platform::glsl
