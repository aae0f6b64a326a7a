/*
 * Answers by brute force over the current vertices and keeps no state, so moves need no
 * bookkeeping and the calls can come in any order.
 */
#include "ground/VertexScan.h"

#include <glm/common.hpp>

namespace mudtruck {

int VertexScan::Nearest(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                        glm::vec3 worldPoint) {
    int nearest = -1;
    float best = 0.0f;
    for (int i = 0; i < int(vertices.size()); ++i) {
        const float d = SquaredDistance(ToWorld(localToWorld, vertices[size_t(i)]), worldPoint);
        // The strict comparison keeps the lowest index on ties, a rule the other searches must
        // match.
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

void VertexScan::Candidates(const std::vector<glm::vec3>& vertices, glm::vec3, float,
                            std::vector<int>& out) const {
    // Returning every index meets the contract, since callers run the exact distance test
    // themselves.
    out.resize(vertices.size());
    for (int i = 0; i < int(vertices.size()); ++i) {
        out[size_t(i)] = i;
    }
}

platform::Bounds VertexScan::LocalBounds(const std::vector<glm::vec3>& vertices) {
    if (vertices.empty()) {
        return {};
    }
    glm::vec3 low = vertices.front(), high = vertices.front();
    for (const glm::vec3& v : vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    return platform::Bounds::FromMinMax(low, high);
}

}  // namespace mudtruck
