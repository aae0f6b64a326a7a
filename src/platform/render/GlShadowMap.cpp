#include "platform/render/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"

namespace platform {

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void GlShadowMap::Allocate(int resolution) {
    if (resolution == resolution_) {
        return;
    }
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glGenFramebuffers(1, &framebuffer_);
    }
    resolution_ = resolution;
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Float depth: a software renderer gathers 32-bit texels for a pixel block in one go, so
    // the lookup costs a quarter less than from 16 bits (filtered ones 40% less).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void GlShadowMap::Begin(int resolution, const Camera& camera, float distance,
                        glm::vec3 lightDirection, bool soft) {
    Allocate(resolution);
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const float reach = std::min(distance, camera.farClipPlane);
    glm::vec3 corners[8];
    int n = 0;
    for (float depth : {camera.nearClipPlane, reach}) {
        for (glm::vec2 corner :
             {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
            corners[n++] = camera.ViewportToWorldPoint({corner, depth});
        }
    }
    glm::vec3 centre{0.0f};
    for (const glm::vec3& corner : corners) {
        centre += corner / 8.0f;
    }
    float radius = 0.0f;
    for (const glm::vec3& corner : corners) {
        radius = std::max(radius, glm::distance(centre, corner));
    }
    radius = std::ceil(radius);

    const glm::vec3 light = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(light.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(centre - light * (radius + kCasterReach), centre, up);
    depth_ = radius * 2.0f + kCasterReach;
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depth_);
    // Snap the world origin to a texel so the map does not swim.
    const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
    const float half = float(resolution) * 0.5f;
    projection[3][0] += (std::round(origin.x * half) - origin.x * half) / half;
    projection[3][1] += (std::round(origin.y * half) - origin.y * half) / half;
    lightViewProjection_ = projection * view;
    texelSize_ = radius * 2.0f / float(resolution);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution, resolution);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Casters leave the outermost texels cleared: lookups off the map clamp to them and find
    // the ground lit, with no test in the shader.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, resolution - 2, resolution - 2);
}

void GlShadowMap::End() {
    glDisable(GL_SCISSOR_TEST);
}

glm::mat4 GlShadowMap::lookupMatrix() const {
    const glm::mat4 toUnit = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    // The casters' polygon offset moves float depths by next to nothing: the lookup keeps the
    // bias three steps of 16-bit depth gave them.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -kDepthBias));
    return bias * toUnit * lightViewProjection_;
}

}  // namespace platform
