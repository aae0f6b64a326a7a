#pragma once

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/Gl.h"

namespace platform {

// An off-screen picture with 8 bits per channel and a depth buffer, so read-back pixels are
// exactly what was drawn whatever the display offers.
class GlRenderTarget {
public:
    explicit GlRenderTarget(glm::ivec2 size);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    GLuint framebuffer() const { return framebuffer_; }
    glm::ivec2 size() const { return size_; }
    bool complete() const;
    // RGBA pixels, bottom row first.
    std::vector<glm::u8vec4> ReadPixels() const;

private:
    glm::ivec2 size_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

}  // namespace platform
