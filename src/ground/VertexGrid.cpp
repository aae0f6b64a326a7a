/*
 * Sorts a mesh's vertices into square cells over their local x and z with a counting sort, then
 * answers radius queries by walking the cells under the circle's bounding square and testing the
 * points stored there. The constructor does all the building and nothing is updated later, so
 * answers hold only while x and z stay put; height plays no part. A grid built from no vertices
 * keeps zero columns, which a query takes as empty.
 */
#include "ground/VertexGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/common.hpp>

namespace mudtruck {
namespace {

// About this many vertices per cell on average keeps both the cell walk and the per-vertex
// filtering short.
constexpr float kVerticesPerCell = 8.0f;
constexpr int kMaxCellsPerSide = 4096;

}  // namespace

VertexGrid::VertexGrid(const std::vector<glm::vec3>& vertices) {
    if (vertices.empty()) {
        return;
    }
    glm::vec2 low(FLT_MAX), high(-FLT_MAX);
    for (const glm::vec3& v : vertices) {
        low = glm::min(low, glm::vec2(v.x, v.z));
        high = glm::max(high, glm::vec2(v.x, v.z));
    }
    // The floor keeps the area above zero when the vertices lie on one line or point, so the cell
    // size never becomes a zero divisor.
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-3f));
    const float area = extent.x * extent.y;
    // 800 vertices over 10 by 10 units give sqrt(100 * 8 / 800) = 1 unit per cell and 11 columns.
    // The second term takes over for long thin meshes, where square cells would exceed the limit
    // per side.
    cellSize_ = std::max(std::sqrt(area * kVerticesPerCell / float(vertices.size())),
                         std::max(extent.x, extent.y) / float(kMaxCellsPerSide));
    origin_ = low;
    columns_ = std::clamp(int(extent.x / cellSize_) + 1, 1, kMaxCellsPerSide);
    rows_ = std::clamp(int(extent.y / cellSize_) + 1, 1, kMaxCellsPerSide);

    std::vector<int> cellOf(vertices.size());
    // Counts go one slot to the right, so the running sum turns counts 2, 0, 3 into offsets 0, 2,
    // 2, 5: the start of each cell and, in the next entry, its end.
    cellStart_.assign(size_t(columns_) * size_t(rows_) + 1, 0);
    for (size_t i = 0; i < vertices.size(); ++i) {
        cellOf[i] = CellZ(vertices[i].z) * columns_ + CellX(vertices[i].x);
        ++cellStart_[size_t(cellOf[i]) + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) {
        cellStart_[c] += cellStart_[c - 1];
    }
    cellVertices_.resize(vertices.size());
    cellPoints_.resize(vertices.size());
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const size_t slot = size_t(fill[size_t(cellOf[i])]++);
        cellVertices_[slot] = int(i);
        cellPoints_[slot] = glm::vec2(vertices[i].x, vertices[i].z);
    }
}

int VertexGrid::CellX(float x) const {
    // Clamping puts a query edge outside the mesh into a border cell; the distance test in Within
    // then decides.
    return std::clamp(int(std::floor((x - origin_.x) / cellSize_)), 0, columns_ - 1);
}

int VertexGrid::CellZ(float z) const {
    return std::clamp(int(std::floor((z - origin_.y) / cellSize_)), 0, rows_ - 1);
}

void VertexGrid::Within(glm::vec3 point, float radius, std::vector<int>& out) const {
    out.clear();
    if (columns_ == 0) {
        return;
    }
    const float radius2 = radius * radius;
    const int x0 = CellX(point.x - radius), x1 = CellX(point.x + radius);
    const int z0 = CellZ(point.z - radius), z1 = CellZ(point.z + radius);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = size_t(z) * size_t(columns_) + size_t(x);
            for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const glm::vec2 p = cellPoints_[size_t(i)];
                const float dx = p.x - point.x;
                const float dz = p.y - point.z;
                if (dx * dx + dz * dz <= radius2) {
                    out.push_back(cellVertices_[size_t(i)]);
                }
            }
        }
    }
}

}  // namespace mudtruck
