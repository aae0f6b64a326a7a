#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "ground/VertexSearch.h"

namespace mudtruck {

// The flat world part (FlatToWorld) of every vertex for the mesh's current transform,
// rebuilt only when the transform changes, so a world point costs one multiply-add.
class VertexFlats {
public:
    void Update(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld) {
        if (localToWorld == matrix_ && flats_.size() == vertices.size()) {
            return;
        }
        matrix_ = localToWorld;
        flats_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            flats_[i] = FlatToWorld(localToWorld, vertices[i]);
        }
    }
    glm::vec3 World(const std::vector<glm::vec3>& vertices, int index) const {
        return flats_[size_t(index)] + glm::vec3(matrix_[1]) * vertices[size_t(index)].y;
    }

private:
    glm::mat4 matrix_{0.0f};
    std::vector<glm::vec3> flats_;
};

}  // namespace mudtruck
