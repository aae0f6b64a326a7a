#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace mudtruck {

// Buckets of vertices by their local x and z, which never change: finds every vertex within
// a radius of a point by looking only at the few cells the circle covers.
class VertexGrid {
public:
    explicit VertexGrid(const std::vector<glm::vec3>& vertices);

    // Every vertex whose local x-z distance to `point` is at most `radius`, in no order.
    void Within(glm::vec3 point, float radius, std::vector<int>& out) const;

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    glm::vec2 origin_{0.0f};
    float cellSize_ = 1.0f;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> cellStart_;  // columns_ × rows_ + 1 offsets into cellVertices_
    std::vector<int> cellVertices_;
    // The x and z of cellVertices_, side by side, so a cell is read in one sweep.
    std::vector<glm::vec2> cellPoints_;
};

}  // namespace mudtruck
