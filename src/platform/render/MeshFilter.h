#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshSource.h"
#include "platform/scene/Fields.h"

namespace platform {

// Holds the mesh its object's renderer draws. Scene files describe it by shape (see
// MeshGenerator::FromShape); objects with the same description share one mesh until game
// code takes the object's own instance with mesh().
class MeshFilter final : public Component, public MeshSource {
    MUD_COMPONENT(MeshFilter)
public:
    static constexpr int kDefaultSegments = 16;

    std::string shape;
    glm::vec3 size{1.0f};
    int segments = kDefaultSegments;

    void Visit(FieldVisitor& v) override { FIELDS(v, shape, size, segments); }

    // The mesh as it is, shared or this object's own; nullptr without one.
    const MeshPtr& sharedMesh();
    void SetSharedMesh(MeshPtr mesh);
    // This object's own mesh, copied from the shared one on first use, so changes to it
    // touch no other object.
    const MeshPtr& mesh();
    void SetMesh(MeshPtr mesh);
    MeshPtr sourceMesh() override { return sharedMesh(); }

private:
    MeshPtr mesh_;
    bool resolved_ = false;
    bool ownsMesh_ = false;
};

}  // namespace platform
