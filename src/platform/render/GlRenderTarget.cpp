/*
 * Pairs a colour and a depth renderbuffer under one framebuffer of fixed size. The constructor
 * does not report failure, so complete() has to be asked before drawing. The constructor,
 * complete() and ReadPixels each leave this framebuffer bound.
 */
#include "platform/render/GlRenderTarget.h"

namespace platform {

GlRenderTarget::GlRenderTarget(glm::ivec2 size) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

bool GlRenderTarget::complete() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::vector<glm::u8vec4> GlRenderTarget::ReadPixels() const {
    std::vector<glm::u8vec4> pixels(size_t(size_.x) * size_t(size_.y));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows are packed without padding to match the vector: 1280 pixels take 5120 bytes.
    // glReadPixels into client memory returns once the drawing before it is finished, so no fence
    // is needed.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace platform
