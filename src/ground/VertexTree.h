#pragma once

#include "ground/VertexFlats.h"

namespace mudtruck {

// A k-d tree over the vertices' local x and z, built once per mesh. Each node also keeps the
// height range below it, refreshed after vertices move, so the nearest-vertex search can
// prune by true 3D distance and stays logarithmic wherever the wheel is.
class VertexTree {
public:
    explicit VertexTree(const std::vector<glm::vec3>& vertices);

    // As VertexSearch::Nearest.
    int Nearest(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                const VertexFlats& flats, glm::vec3 worldPoint);
    void Moved(int index);
    platform::Bounds LocalBounds(const std::vector<glm::vec3>& vertices);

private:
    static constexpr int kLeafSize = 8;

    struct Node {
        glm::vec3 min;
        glm::vec3 max;
        int parent = -1;
        int left = -1;  // children, or -1 for a leaf holding order_[begin, end)
        int right = -1;
        int begin = 0;
        int end = 0;
    };
    struct Query;

    int Build(const std::vector<glm::vec3>& vertices, int begin, int end, int parent);
    void FitLeaf(const std::vector<glm::vec3>& vertices, Node& node) const;
    void Search(const std::vector<glm::vec3>& vertices, int node, Query& query) const;
    // Height ranges are refitted once per query, not once per moved vertex: a request moves
    // dozens of vertices in the same few leaves.
    void Refit(const std::vector<glm::vec3>& vertices);
    void RefitHeights(const std::vector<glm::vec3>& vertices, Node& leaf) const;

    std::vector<Node> nodes_;
    std::vector<int> order_;
    std::vector<int> leafOf_;
    std::vector<int> stale_;
    std::vector<char> isStale_;
};

}  // namespace mudtruck
