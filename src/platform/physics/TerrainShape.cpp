#include "platform/physics/TerrainShape.h"

#include <algorithm>
#include <cmath>

namespace platform {

TerrainShape::TerrainShape(int width, int length, const float* heights, float minHeight,
                           float maxHeight)
    : btHeightfieldTerrainShape(width, length, heights, minHeight, maxHeight, 1, false) {}

TerrainShape::Cells TerrainShape::CellsUnder(const btVector3& aabbMin,
                                             const btVector3& aabbMax) const {
    const btVector3 unscale(1.0f / m_localScaling.x(), 1.0f / m_localScaling.y(),
                            1.0f / m_localScaling.z());
    int low[3];
    int high[3];
    quantizeWithClamp(low, aabbMin * unscale + m_localOrigin, 0);
    quantizeWithClamp(high, aabbMax * unscale + m_localOrigin, 1);
    // Bullet widens the quantized box by a cell each way for boxes between grid points.
    Cells cells;
    cells.startX = std::max(low[0] - 1, 0);
    cells.endX = std::min(high[0] + 1, m_heightStickWidth - 1);
    cells.startJ = std::max(low[2] - 1, 0);
    cells.endJ = std::min(high[2] + 1, m_heightStickLength - 1);
    return cells;
}

btVector3 TerrainShape::Vertex(int x, int j) const {
    return btVector3(-m_width / 2.0f + float(x), Sample(x, j) - m_localOrigin.y(),
                     -m_length / 2.0f + float(j)) *
           m_localScaling;
}

// Bullet's walk over the cells under the box, row by row, two triangles a cell with its
// vertex order and ids. A cell whose bounds miss the box is passed over: both its triangles
// lie within those bounds, and the triangle callbacks drop any triangle whose bounds miss the
// box (queries of other kinds stay inside the box they ask about). A vertex's height is
// rounded the same way whichever sample it comes from, so the cell's lowest and highest
// samples give its height bounds.
void TerrainShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                       const btVector3& aabbMax) const {
    const auto misses = [](float a, float b, float low, float high) {
        return std::min(a, b) > high || std::max(a, b) < low;
    };
    Cells cells = CellsUnder(aabbMin, aabbMax);
    // The grid's columns and rows are straight, so those across the box form one run each.
    const auto columnMisses = [&](int x) {
        return misses(Vertex(x, 0).x(), Vertex(x + 1, 0).x(), aabbMin.x(), aabbMax.x());
    };
    while (cells.startX < cells.endX && columnMisses(cells.startX)) {
        ++cells.startX;
    }
    while (cells.endX > cells.startX && columnMisses(cells.endX - 1)) {
        --cells.endX;
    }
    for (int j = cells.startJ; j < cells.endJ; ++j) {
        if (misses(Vertex(0, j).z(), Vertex(0, j + 1).z(), aabbMin.z(), aabbMax.z())) {
            continue;
        }
        for (int x = cells.startX; x < cells.endX; ++x) {
            const float a = Sample(x, j);
            const float b = Sample(x + 1, j);
            const float c = Sample(x, j + 1);
            const float d = Sample(x + 1, j + 1);
            const float lowest = (std::min({a, b, c, d}) - m_localOrigin.y()) * m_localScaling.y();
            const float highest = (std::max({a, b, c, d}) - m_localOrigin.y()) * m_localScaling.y();
            if (misses(lowest, highest, aabbMin.y(), aabbMax.y())) {
                continue;
            }
            btVector3 first[3] = {Vertex(x, j), Vertex(x, j + 1), Vertex(x + 1, j)};
            callback->processTriangle(first, 2 * x, j);
            btVector3 second[3] = {Vertex(x + 1, j), Vertex(x, j + 1), Vertex(x + 1, j + 1)};
            callback->processTriangle(second, 2 * x + 1, j);
        }
    }
}

// Bullet's ray meets the two triangles of the cell it stays in as below, each with the cell's
// ids; a ray that crosses cells takes Bullet's walk.
void TerrainShape::Raycast(btTriangleCallback& callback, const btVector3& from,
                           const btVector3& to) const {
    const btVector3 begin = from / m_localScaling + m_localOrigin;
    const btVector3 end = to / m_localScaling + m_localOrigin;
    const int x = int(std::floor(begin.x()));
    const int j = int(std::floor(begin.z()));
    if (x != int(std::floor(end.x())) || j != int(std::floor(end.z()))) {
        performRaycast(&callback, from, to);
        return;
    }
    if (x < 0 || j < 0 || x >= m_heightStickWidth - 1 || j >= m_heightStickLength - 1) {
        return;
    }
    btVector3 first[3] = {Vertex(x, j), Vertex(x, j + 1), Vertex(x + 1, j)};
    callback.processTriangle(first, x, j);
    btVector3 second[3] = {Vertex(x + 1, j), Vertex(x, j + 1), Vertex(x + 1, j + 1)};
    callback.processTriangle(second, x, j);
}

}  // namespace platform
