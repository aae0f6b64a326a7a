#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Mesh.h"
#include "platform/physics/BoxCollider.h"

namespace mudtruck {

// A water surface that bulges around the truck body: every request lifts the vertices inside
// the body's box and puts every other vertex back at rest.
class VertexEditWater : public platform::Component {
    MUD_COMPONENT(VertexEditWater)
public:
    static constexpr float kBulge = 0.35f;

    void Start() override;
    void ApplyMud(platform::Transform& other, float speed, float performance,
                  platform::BoxCollider& mycol);

    platform::MeshPtr myMesh;
    std::vector<glm::vec3> vertices;
    std::vector<float> verticesStart;
    platform::Ref<platform::BoxCollider> myColer;
};

}  // namespace mudtruck
