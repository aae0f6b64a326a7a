#pragma once

#include <glm/vec2.hpp>

#include "platform/graphics/CanvasDrawList.h"
#include "platform/render/GlShaderLibrary.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlTextureCache.h"

namespace platform {

// Draws the display widgets over the finished 3D picture, in list order.
class GlCanvasRenderer {
public:
    GlCanvasRenderer(GlShaderLibrary& shaders, GlTextureCache& textures);

    void Draw(const CanvasDrawList& list, glm::vec2 screenSize);

private:
    GlShaderLibrary& shaders_;
    GlTextureCache& textures_;
    GlStreamBuffer buffer_;
};

}  // namespace platform
