#pragma once

#include <memory>
#include <vector>

#include "ground/VertexSearch.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Mesh.h"

namespace mudtruck {

// A deformable mud mesh: each request from a wheel presses the vertex nearest to it down to
// the bottom of the tyre and pushes the vertices just ahead of it up into a bow.
class VertexEditer : public platform::Component {
    MUD_COMPONENT(VertexEditer)
public:
    // Tolerance under which two local positions are the same vertex split along a seam.
    static constexpr float kSameVertex = 9.99999944e-11f;
    static constexpr float kPressLimit = 0.25f;
    static constexpr float kRaiseLimit = 0.65f;
    static constexpr float kRaiseReach = 1.0f;

    void Start() override;
    void ApplyMud(platform::Transform& other, float speed, float performance, float radiuss);

    // The indexed search by default; tests and benchmarks swap in the plain scan.
    void UseSearch(std::unique_ptr<VertexSearch> search) { search_ = std::move(search); }

    platform::MeshPtr myMesh;
    std::vector<glm::vec3> vertices;
    platform::Ref<platform::Transform> mywhel;
    std::vector<float> verticesStart;
    int currentVertex = -1;
    float radius = 0.0f;
    glm::vec3 tpos{0.0f};

private:
    void Doit(float speed);
    void Store();

    std::unique_ptr<VertexSearch> search_;
    glm::mat4 localToWorld_{1.0f};
    glm::mat4 worldToLocal_{1.0f};
    std::vector<int> twins_;
    std::vector<int> candidates_;
    std::vector<int> changed_;
};

}  // namespace mudtruck
