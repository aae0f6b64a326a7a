/*
 * Turns a GlShader value into a program ready to draw with. A recipe picks the sources and an
 * optional define, Build puts a header in the context's GLSL dialect in front, and Get keeps the
 * result in a slot for later calls. ForMaterial maps a material's shader name to the value Get
 * takes. The surface kinds share one pair of sources and differ only in their define, so a change
 * there touches them all.
 */
#include "platform/render/GlShaderLibrary.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/ShaderNames.h"
#include "platform/render/ShaderSources.h"

namespace platform {
namespace {

struct Recipe {
    const char* name;
    // Whole preprocessor lines with their newline, since Build pastes them directly before the
    // next define.
    const char* defines;
    std::string_view vertex;
    std::string_view fragment;
};

Recipe RecipeFor(GlShader shader) {
    switch (shader) {
        case GlShader::Standard:
            return {"Standard", "", glsl::kSurfaceVertex, glsl::kSurfaceFragment};
        case GlShader::Blend2Textures:
            return {"Blend 2 Textures", "#define BLEND_TEXTURES\n", glsl::kSurfaceVertex,
                    glsl::kSurfaceFragment};
        case GlShader::Snow:
            return {"Snow", "#define SNOW\n", glsl::kSurfaceVertex, glsl::kSurfaceFragment};
        case GlShader::Water:
            return {"Water", "#define WATER\n", glsl::kSurfaceVertex, glsl::kSurfaceFragment};
        case GlShader::Unlit:
            return {"Unlit", "#define UNLIT\n", glsl::kSurfaceVertex, glsl::kSurfaceFragment};
        case GlShader::Mud:
            return {"Mud", "#define MUD\n", glsl::kSurfaceVertex, glsl::kSurfaceFragment};
        case GlShader::Terrain:
            return {"Terrain", "#define TERRAIN\n", glsl::kSurfaceVertex, glsl::kSurfaceFragment};
        case GlShader::Depth:
            return {"Depth", "", glsl::kDepthVertex, glsl::kDepthFragment};
        case GlShader::Sky:
            return {"Sky", "", glsl::kSkyVertex, glsl::kSkyFragment};
        case GlShader::Billboard:
            return {"Billboard", "", glsl::kBillboardVertex, glsl::kBillboardFragment};
        // Canvas and Count both leave the switch for the return below, which also gives the
        // function a result on every path.
        case GlShader::Canvas:
        case GlShader::Count:
            break;
    }
    return {"Canvas", "", glsl::kCanvasVertex, glsl::kCanvasFragment};
}

}  // namespace

GlProgram& GlShaderLibrary::Get(GlShader shader, bool receiveShadows) {
    // Relies on the enum order: kinds after Terrain drop the flag, so asking for a shadowed Sky
    // returns the same program as a plain one.
    receiveShadows = receiveShadows && shader <= GlShader::Terrain;
    // Two slots per kind, plain then shadowed: Snow is 2, so its programs sit at 4 and 5.
    auto& slot = programs_[size_t(shader) * 2 + (receiveShadows ? 1 : 0)];
    if (slot == nullptr) {
        slot = Build(shader, receiveShadows);
    }
    return *slot;
}

std::unique_ptr<GlProgram> GlShaderLibrary::Build(GlShader shader, bool receiveShadows) const {
    const Recipe recipe = RecipeFor(shader);
    // GLSL wants the version line before everything else, so the defines follow it. ES fragment
    // shaders have no default precision for floats or shadow samplers, hence the extra lines
    // there.
    const std::string header = std::string(openGlEs_ ? "#version 300 es\nprecision highp float;\n"
                                                       "precision highp sampler2DShadow;\n"
                                                     : "#version 330 core\n") +
                               recipe.defines + (receiveShadows ? "#define RECEIVE_SHADOWS\n" : "");
    return std::make_unique<GlProgram>(recipe.name, header, recipe.vertex, recipe.fragment);
}

GlShader GlShaderLibrary::ForMaterial(std::string_view shaderName) {
    if (shaderName == shaders::kStandard) {
        return GlShader::Standard;
    }
    if (shaderName == shaders::kBlend2Textures) {
        return GlShader::Blend2Textures;
    }
    if (shaderName == shaders::kSnow) {
        return GlShader::Snow;
    }
    if (shaderName == shaders::kWater) {
        return GlShader::Water;
    }
    if (shaderName == shaders::kUnlit) {
        return GlShader::Unlit;
    }
    if (shaderName == shaders::kMud) {
        return GlShader::Mud;
    }
    // The insertion succeeds only the first time a name is seen, which limits the log to one line
    // per name.
    if (reported_.emplace(shaderName).second) {
        Log::Error("no shader named '" + std::string(shaderName) + "'; drawing it as Standard");
    }
    return GlShader::Standard;
}

}  // namespace platform
