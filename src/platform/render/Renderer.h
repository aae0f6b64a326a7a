#pragma once

#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/graphics/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialAsset.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"

namespace platform {

// Something the cameras draw. Switching the component off hides it. Scene files name its
// materials as resource paths ("materials": ["materials/Bark"]); renderers naming the same
// file share one material until game code takes a renderer's own instance with material().
class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    // Lights the drawn copy with normals worked out from its triangles each time the mesh
    // changes, for surfaces whose vertices are moved in game (mud ruts, water bulges); the
    // mesh's own normals stay as they are.
    bool recalculateNormals = false;

    void Visit(FieldVisitor& v) override;

    const std::vector<MaterialPtr>& sharedMaterials();
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // The first material; nullptr without one.
    MaterialPtr sharedMaterial();
    void SetSharedMaterial(MaterialPtr material);

    // This renderer's own copy of the first material, made on first use (a plain Standard
    // material when there is none); changes to it show on this renderer only.
    MaterialPtr material();
    // Hands the renderer a material as its own.
    void SetMaterial(MaterialPtr material);
    // Own copies of every material.
    std::vector<MaterialPtr> materials();

    // World-space box around what is drawn; the cameras skip renderers outside their view.
    virtual Bounds bounds() = 0;
    // The triangles drawn with the object's transform, in parts that the cameras cull one by
    // one (a terrain's patches). None for renderers that build their picture per camera
    // (lines, particles).
    virtual size_t partCount() { return 0; }
    virtual MeshPtr partMesh(size_t /*part*/) { return nullptr; }
    virtual Bounds partBounds(size_t /*part*/) { return bounds(); }
    // Lines and particles: camera-facing strips and squares, drawn with the see-through
    // things.
    virtual bool billboards() const { return false; }

protected:
    Renderer() = default;

private:
    void Resolve();
    MaterialPtr OwnCopy(size_t index);

    std::vector<AssetRef<MaterialAsset>> materialAssets_;
    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;
    bool resolved_ = false;
};

// The world box around a local box seen through `localToWorld`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld);

}  // namespace platform
