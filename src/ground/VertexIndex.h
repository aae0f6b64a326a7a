#pragma once

#include "ground/VertexGrid.h"
#include "ground/VertexSearch.h"
#include "ground/VertexTree.h"

namespace mudtruck {

// The indexed search: a tree for the nearest vertex, a grid for the vertices around one.
// Both are built once per mesh.
class VertexIndex final : public VertexSearch {
public:
    explicit VertexIndex(const std::vector<glm::vec3>& vertices)
        : tree_(vertices), grid_(vertices) {}

    int Nearest(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                glm::vec3 worldPoint) override {
        return tree_.Nearest(vertices, localToWorld, worldPoint);
    }
    void Candidates(const std::vector<glm::vec3>& vertices, glm::vec3 localPoint, float radius,
                    std::vector<int>& out) const override {
        // A little over the radius: the caller's exact test decides.
        grid_.Within(vertices, localPoint, radius * 1.0001f + 1e-6f, out);
    }
    void Moved(const std::vector<glm::vec3>&, int index) override { tree_.Moved(index); }
    platform::Bounds LocalBounds(const std::vector<glm::vec3>& vertices) override {
        return tree_.LocalBounds(vertices);
    }

private:
    VertexTree tree_;
    VertexGrid grid_;
};

}  // namespace mudtruck
