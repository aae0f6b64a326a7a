#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/graphics/CanvasDrawList.h"

namespace platform {

class Texture;

// The triangles one widget draws, in its own local units, grouped in runs that share a
// texture (nullptr: plain colour).
class UiMesh {
public:
    struct Run {
        const Texture* texture = nullptr;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear();
    // Later triangles use `texture` until the next call.
    void UseTexture(const Texture* texture);
    uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 colour);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // An axis-aligned quad from `min` to `max` showing the texture from `uvMin` to `uvMax`.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour);

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::vector<CanvasVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
    const Texture* texture_ = nullptr;
};

}  // namespace platform
