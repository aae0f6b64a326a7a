/*
 * Lifts the mesh vertices found inside a given box above their starting world heights and puts the
 * rest back, with Start recording those heights before ApplyMud can use them.
 */
#include "ground/VertexEditWater.h"

#include "ground/VertexSearch.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace mudtruck {

void VertexEditWater::Start() {
    auto* filter = gameObject().GetComponent<platform::MeshFilter>();
    myMesh = filter != nullptr ? filter->mesh() : nullptr;
    if (!myMesh) {
        // An empty mesh stands in for a missing one, so ApplyMud can use myMesh without a null
        // test.
        myMesh = std::make_shared<platform::Mesh>();
    }
    vertices = myMesh->vertices();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    verticesStart.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        verticesStart[i] = ToWorld(toWorld, vertices[i]).y;
    }
}

void VertexEditWater::ApplyMud(platform::Transform&, float, float, platform::BoxCollider& mycol) {
    if (myColer.get() != &mycol) {
        myColer = &mycol;
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    // Nothing moves the body while the surface is rebuilt: one read of its box serves all.
    const platform::Bounds box = myColer->bounds();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const bool inside = box.Contains(ToWorld(toWorld, vertices[i]));
        // Measured from the starting height, not the current one, so repeated calls do not pile up
        // the bulge.
        const float target = verticesStart[i] + (inside ? kBulge : 0.0f);
        vertices[i].y = ToWorld(toLocal, glm::vec3(vertices[i].x, target, vertices[i].z)).y;
    }
    myMesh->SetVertices(vertices);
    myMesh->RecalculateBounds();
}

}  // namespace mudtruck
