#pragma once

#include "platform/graphics/Mesh.h"

namespace platform {

// A component that holds a mesh which other components on its object may take as their
// shape: a mesh collider collides with its object's mesh filter without knowing the renderer.
class MeshSource {
public:
    virtual ~MeshSource() = default;
    virtual MeshPtr sourceMesh() = 0;
};

}  // namespace platform
