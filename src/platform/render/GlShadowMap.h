#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Gl.h"

namespace platform {

class Camera;

// The sun's depth picture over the near part of a camera's view. The covered square is
// fitted round the view and moved in whole texels, so shadow edges stay still while the
// camera turns.
class GlShadowMap {
public:
    // How far behind the fitted view, towards the sun, casters are still drawn (tall trees,
    // hills), in metres.
    static constexpr float kCasterReach = 60.0f;
    // How much farther from the sun a surface must be than a caster to be in its shadow, in
    // the map's 0..1 depth.
    static constexpr float kDepthBias = 3.0f / 65535.0f;

    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Fits the map to `camera` up to `distance` metres, with light travelling along
    // `lightDirection`, then binds and clears its framebuffer for the depth pass. Soft maps
    // blend four depth comparisons per lookup; hard ones make one.
    void Begin(int resolution, const Camera& camera, float distance, glm::vec3 lightDirection,
               bool soft);
    // Ends the depth pass Begin started.
    void End();

    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    // World position to map coordinates and depth, all 0..1.
    glm::mat4 lookupMatrix() const;
    GLuint texture() const { return texture_; }
    int resolution() const { return resolution_; }
    // World size of one texel, for offsetting lookups off the surface.
    float texelSize() const { return texelSize_; }
    // How far the map reaches along the light, in metres: no shadow is longer.
    float depth() const { return depth_; }

private:
    void Allocate(int resolution);

    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int resolution_ = 0;
    float texelSize_ = 0.0f;
    float depth_ = 0.0f;
    glm::mat4 lightViewProjection_{1.0f};
};

}  // namespace platform
