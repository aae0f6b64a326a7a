/*
 * Keeps a renderer's material list and decides when a material is shared and when it is copied.
 * Paths read by Visit turn into shared materials on the first access; material() and materials()
 * then replace slots with private copies. owned_ runs parallel to materials_, so both must change
 * together.
 */
#include "platform/render/Renderer.h"

#include <glm/mat4x4.hpp>

namespace platform {

void Renderer::Visit(FieldVisitor& v) {
    Field(v, "materials", materialAssets_);
    FIELDS(v, castShadows, receiveShadows, recalculateNormals);
}

// Does its work once, on the first access. Empty asset references are skipped, so a slot's index
// can be lower than its place in the scene file.
void Renderer::Resolve() {
    if (resolved_) {
        return;
    }
    resolved_ = true;
    for (AssetRef<MaterialAsset>& asset : materialAssets_) {
        if (asset) {
            const MaterialPtr& shared = asset->material();
            if (shared->name().empty()) {
                shared->SetName(asset.path());
            }
            materials_.push_back(shared);
        }
    }
    owned_.assign(materials_.size(), false);
}

const std::vector<MaterialPtr>& Renderer::sharedMaterials() {
    Resolve();
    return materials_;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    // Counts as resolved, or the next access would append the scene file's materials to these.
    resolved_ = true;
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

MaterialPtr Renderer::sharedMaterial() {
    Resolve();
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    Resolve();
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

// Copies a slot on first use only; a null slot gets a default Material. The copy replaces the
// shared pointer, so sharedMaterials() returns it from then on.
MaterialPtr Renderer::OwnCopy(size_t index) {
    if (!owned_[index]) {
        materials_[index] = materials_[index] != nullptr
                                ? std::make_shared<Material>(*materials_[index])
                                : std::make_shared<Material>();
        owned_[index] = true;
    }
    return materials_[index];
}

MaterialPtr Renderer::material() {
    Resolve();
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
        owned_.push_back(true);
    }
    return OwnCopy(0);
}

void Renderer::SetMaterial(MaterialPtr material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has just cleared this flag; setting it makes material() return this very
    // object instead of a copy.
    owned_.front() = true;
}

std::vector<MaterialPtr> Renderer::materials() {
    Resolve();
    std::vector<MaterialPtr> own;
    for (size_t i = 0; i < materials_.size(); ++i) {
        own.push_back(OwnCopy(i));
    }
    return own;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld) {
    const glm::vec3 centre = glm::vec3(localToWorld * glm::vec4(local.center, 1.0f));
    glm::vec3 extents{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // Each local axis adds its absolute reach, as opposite signs would otherwise cancel.
        // Extents (1, 2, 3) turned 90° about z become (2, 1, 3).
        extents += glm::abs(glm::vec3(localToWorld[axis])) * local.extents[axis];
    }
    return {centre, extents};
}

}  // namespace platform
