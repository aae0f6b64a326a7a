#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/graphics/Mesh.h"

namespace platform {

// The shared meshes of scene files: filters that ask for the same shape, size and segments
// get the same mesh while any of them holds it.
class MeshLibrary {
public:
    // nullptr for an unknown shape.
    static MeshPtr Shared(std::string_view shape, glm::vec3 size, int segments);
};

}  // namespace platform
