#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/graphics/Texture.h"

namespace platform {

// Draws pictures in code from shapes given as signed distances: each shape is laid over what
// is already there, its edge smoothed over one pixel. Pixel (0, 0) is the bottom-left one;
// distances are in pixels from a pixel's centre, negative inside.
class Painter {
public:
    using Distance = std::function<float(glm::vec2)>;

    // A transparent picture of `width` × `height` pixels.
    Painter(int width, int height);

    // Lays `colour` (straight alpha) over the pixels inside the shape. Only the pixels inside
    // `box` (min x, min y, max x, max y; all of the picture when x < 0) are visited, so small
    // shapes cost little.
    void Fill(const Distance& distance, glm::vec4 colour, glm::ivec4 box = glm::ivec4(-1));
    // The picture as a texture that clamps at its edges.
    TexturePtr Finish(std::string name) const;

    // Distance helpers for the shapes the game's pictures are made of.
    static float Circle(glm::vec2 p, glm::vec2 centre, float radius);
    static float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth);
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
    // An ellipse with radii `radii` along the direction `degrees` (counter-clockwise from +x)
    // and across it; approximate, exact enough for a one-pixel edge.
    static float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float degrees = 0.0f);
    // A rectangle from `min` to `max` with corners rounded by `radius`.
    static float RoundedBox(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
    // The unit vector `degrees` counter-clockwise from +x.
    static glm::vec2 Direction(float degrees);
    // The pixels around a segment of half width `halfWidth`, with a pixel to spare.
    static glm::ivec4 BoxAround(glm::vec2 a, glm::vec2 b, float halfWidth);

private:
    static void Over(glm::vec4& below, glm::vec4 colour, float cover);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace platform
