#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/GlProgram.h"

namespace platform {

// The surface shaders come first: only they have shadowed variants.
enum class GlShader {
    Standard,
    Blend2Textures,
    Snow,
    Water,
    Unlit,
    Mud,
    Terrain,
    Depth,
    Sky,
    Billboard,
    Canvas,
    Count
};

// Every program the renderer draws with, compiled on first use for the context's GLSL
// dialect (desktop core or ES).
class GlShaderLibrary {
public:
    explicit GlShaderLibrary(bool openGlEs) : openGlEs_(openGlEs) {}

    // `receiveShadows` picks the surface variant that looks up the sun's shadow map.
    GlProgram& Get(GlShader shader, bool receiveShadows = false);
    // The surface program for a material's shader name; unknown names draw as Standard
    // (logged once per name).
    GlShader ForMaterial(std::string_view shaderName);

private:
    std::unique_ptr<GlProgram> Build(GlShader shader, bool receiveShadows) const;

    bool openGlEs_;
    std::array<std::unique_ptr<GlProgram>, size_t(GlShader::Count) * 2> programs_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
