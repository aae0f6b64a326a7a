#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace platform {

class Scene;
class Texture;

// The display widgets of a scene flattened into textured, coloured triangles, in drawing
// order. Positions are screen pixels with the origin at the bottom left; a batch without a
// texture is drawn in plain colour. The widget system fills it, the renderer draws it over
// the 3D picture.
struct CanvasVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

struct CanvasBatch {
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct CanvasDrawList {
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<CanvasBatch> batches;
};

// Lays out every active display root of `scene` for a screen of `screenSize` pixels. Widgets
// that are wholly see-through are left out.
CanvasDrawList CollectCanvasDrawList(Scene& scene, glm::vec2 screenSize);

}  // namespace platform
