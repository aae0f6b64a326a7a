#pragma once

#include "ground/VertexSearch.h"

namespace mudtruck {

// The plain search: every request looks at every vertex. Kept as the reference the indexed
// search is checked against.
class VertexScan final : public VertexSearch {
public:
    int Nearest(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                glm::vec3 worldPoint) override;
    void Candidates(const std::vector<glm::vec3>& vertices, glm::vec3 localPoint, float radius,
                    std::vector<int>& out) const override;
    void Moved(const std::vector<glm::vec3>&, int) override {}
    platform::Bounds LocalBounds(const std::vector<glm::vec3>& vertices) override;
};

}  // namespace mudtruck
