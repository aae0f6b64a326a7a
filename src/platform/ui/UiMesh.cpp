/*
 * Collects one widget's vertices, indices and texture runs. The current texture is state shared
 * between calls: AddTriangle compares it with the last run's texture and opens a new run only when
 * they differ, so the runs cover the index list in order.
 */
#include "platform/ui/UiMesh.h"

namespace platform {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    texture_ = nullptr;
}

void UiMesh::UseTexture(const Texture* texture) {
    texture_ = texture;
}

uint32_t UiMesh::AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 colour) {
    vertices_.push_back({position, uv, colour});
    return uint32_t(vertices_.size() - 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (runs_.empty() || runs_.back().texture != texture_) {
        // The run starts after the indices added so far: after one quad (6 indices), firstIndex is
        // 6.
        runs_.push_back({texture_, uint32_t(indices_.size()), 0});
    }
    indices_.insert(indices_.end(), {a, b, c});
    runs_.back().indexCount += 3;
}

void UiMesh::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                     glm::vec4 colour) {
    const uint32_t a = AddVertex(min, uvMin, colour);
    const uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, colour);
    const uint32_t c = AddVertex(max, uvMax, colour);
    const uint32_t d = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, colour);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace platform
