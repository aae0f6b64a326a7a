#pragma once

#include <cstddef>
#include <vector>

#include "platform/graphics/Mesh.h"

namespace platform {

class Camera;
class Terrain;

// The sky's dome: a unit sphere round the eye, its triangles ordered from the top down, so
// that the part of the sky above a floor is the first run of its indices. The sky is drawn
// after the surfaces and every pixel of it tests the depth; leaving out the dome below the
// ground the camera sees saves the test over most of the screen.
class SkyDome {
public:
    SkyDome();

    const MeshPtr& mesh() const { return mesh_; }
    // The indices, from the first, of the triangles that reach above `floor` (the height of a
    // unit direction, -1..1): what must be drawn when no sky shows below the floor.
    size_t IndicesAbove(float floor) const;

    // The floor `terrain` puts under `camera`'s sky: every ray from the eye falling more
    // steeply meets the terrain between the near and far planes, so it covers whatever
    // the sky would draw there. -1 (nothing hidden) when the terrain does not vouch for any
    // ray: the eye outside it or near its ground, a turned or scaled terrain.
    static float Floor(Terrain& terrain, const Camera& camera);

private:
    MeshPtr mesh_;
    std::vector<float> tops_;  // each triangle's highest vertex, falling
};

}  // namespace platform
