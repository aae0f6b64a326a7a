#pragma once

#include "platform/core/Ref.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

// Draws the mesh of the MeshFilter on its object with the renderer's materials; with several
// materials the mesh is drawn once per material.
class MeshRenderer final : public Renderer {
    MUD_COMPONENT(MeshRenderer)
public:
    Bounds bounds() override;
    size_t partCount() override { return mesh() != nullptr ? 1 : 0; }
    MeshPtr partMesh(size_t) override { return mesh(); }

    // The mesh drawn: the filter's current mesh, or nullptr.
    MeshPtr mesh();

private:
    MeshFilter* filter();

    Ref<MeshFilter> filter_;
};

}  // namespace platform
