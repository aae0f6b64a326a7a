/*
 * Builds a Material from the asset's fields on the first call to material() and returns that same
 * one from then on. Later changes to the fields therefore do not reach it, while changes to the
 * material reach everyone who shares it.
 */
#include "platform/render/MaterialAsset.h"

#include "platform/core/Log.h"
#include "platform/render/ProceduralTextures.h"

namespace platform {
namespace {

// An empty name leaves the property unset, so HasProperty stays false for it; only a name that is
// given but unknown is logged and drawn white.
void SetTexture(Material& material, std::string_view property, const std::string& name) {
    if (name.empty()) {
        return;
    }
    TexturePtr texture = ProceduralTextures::Get(name);
    if (texture == nullptr) {
        Log::Error("material property " + std::string(property) + ": no texture named '" + name +
                   "'; drawing it white");
        texture = ProceduralTextures::Get("white");
    }
    material.SetTexture(property, std::move(texture));
}

}  // namespace

const MaterialPtr& MaterialAsset::material() {
    if (material_ != nullptr) {
        return material_;
    }
    material_ = std::make_shared<Material>(shader);
    material_->SetColor(color);
    material_->SetTextureScale(textureScale);
    SetTexture(*material_, shaders::kMainTex, texture);
    SetTexture(*material_, shaders::kSecondTex, secondTexture);
    // The lists go last, so an entry named like a property set above replaces it, and of two
    // entries with one name the later wins.
    for (const FloatProperty& property : floats) {
        material_->SetFloat(property.name, property.value);
    }
    for (const ColorProperty& property : colors) {
        material_->SetColor(property.name, property.value);
    }
    return material_;
}

}  // namespace platform
