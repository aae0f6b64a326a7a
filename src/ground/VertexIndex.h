#pragma once

#include "ground/VertexGrid.h"
#include "ground/VertexSearch.h"
#include "ground/VertexTree.h"

namespace mudtruck {

// The indexed search: a tree for the nearest vertex, a grid for the vertices around one
// (both built once per mesh) and the vertices' flat world parts.
class VertexIndex final : public VertexSearch {
public:
    explicit VertexIndex(const std::vector<glm::vec3>& vertices)
        : tree_(vertices), grid_(vertices) {}

    int Nearest(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                glm::vec3 worldPoint) override {
        flats_.Update(vertices, localToWorld);
        return tree_.Nearest(vertices, localToWorld, flats_, worldPoint);
    }
    // Requests always begin with Nearest, which brings the flats up to date.
    glm::vec3 World(const std::vector<glm::vec3>& vertices, const glm::mat4&, int index) override {
        return flats_.World(vertices, index);
    }
    void Candidates(const std::vector<glm::vec3>&, glm::vec3 localPoint, float radius,
                    std::vector<int>& out) const override {
        // A little over the radius: the caller's exact test decides.
        grid_.Within(localPoint, radius * 1.0001f + 1e-6f, out);
    }
    void Moved(const std::vector<glm::vec3>&, int index) override { tree_.Moved(index); }
    platform::Bounds LocalBounds(const std::vector<glm::vec3>& vertices) override {
        return tree_.LocalBounds(vertices);
    }

private:
    VertexTree tree_;
    VertexGrid grid_;
    VertexFlats flats_;
};

}  // namespace mudtruck
