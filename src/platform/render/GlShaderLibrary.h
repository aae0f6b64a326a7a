#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/GlProgram.h"
#include "platform/render/TerrainSplat.h"

namespace platform {

// The surface shaders come first: only they have shadowed variants.
enum class GlShader {
    Standard,
    Blend2Textures,
    Snow,
    Water,
    Unlit,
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

    // `receiveShadows` picks the surface variant that looks up the sun's shadow map. The
    // terrain program blends all eight layers.
    GlProgram& Get(GlShader shader, bool receiveShadows = false);
    // The terrain program for a patch drawing `layers` layers, reading the second weight
    // picture only with `secondWeights`: the fewer, the fewer textures every pixel reads.
    GlProgram& GetTerrain(int layers, bool secondWeights, bool receiveShadows);
    // The surface program for a material's shader name; unknown names draw as Standard
    // (logged once per name).
    GlShader ForMaterial(std::string_view shaderName);

private:
    std::unique_ptr<GlProgram> Build(GlShader shader, bool receiveShadows,
                                     const std::string& defines) const;

    bool openGlEs_;
    std::array<std::unique_ptr<GlProgram>, size_t(GlShader::Count) * 2> programs_;
    std::array<std::unique_ptr<GlProgram>, (TerrainSplat::kMaxLayers + 1) * 4> terrain_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
