#pragma once

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace platform {

// The terrain's height field: Bullet's, with two shortcuts that give the same answers.
// - Boxes (a chassis on its wheels, every step): the cells wholly below the box are passed over
//   before their triangles are formed, since the box test would drop every one of them.
// - Short rays (a wheel's, twice a step): a ray within one cell meets that cell's two triangles
//   read straight from the samples, without Bullet's per-vertex virtual calls; longer rays take
//   Bullet's grid walk.
// Triangles reach the callbacks in Bullet's order with Bullet's vertices and ids, so contacts
// and hits are bit for bit the same.
class TerrainShape final : public btHeightfieldTerrainShape {
public:
    // Float samples, y up, corners not flipped: the only kind the shape factory builds.
    TerrainShape(int width, int length, const float* heights, float minHeight, float maxHeight);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    // As btHeightfieldTerrainShape::performRaycast, in the shape's scaled local space.
    void Raycast(btTriangleCallback& callback, const btVector3& from, const btVector3& to) const;

private:
    struct Cells {
        int startX = 0;
        int endX = 0;  // one past the last cell
        int startJ = 0;
        int endJ = 0;
    };
    // The cells Bullet walks for a box in the shape's scaled local space.
    Cells CellsUnder(const btVector3& aabbMin, const btVector3& aabbMax) const;
    float Sample(int x, int j) const {
        return m_heightfieldDataFloat[size_t(j) * size_t(m_heightStickWidth) + size_t(x)];
    }
    // As Bullet forms a vertex: the grid position centred on the field, the raw height less
    // the centring offset, then scaled.
    btVector3 Vertex(int x, int j) const;
    void Cell(btTriangleCallback& callback, int x, int j) const;
};

}  // namespace platform
