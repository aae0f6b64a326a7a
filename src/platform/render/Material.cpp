/*
 * Keeps a material's properties by name in three maps, one for each type, so a float and a colour
 * may share a name. Setters add or overwrite; getters fall back to a zero value without adding an
 * entry. Names are not checked against the shader.
 */
#include "platform/render/Material.h"

#include "platform/render/ShaderNames.h"

namespace platform {

Material::Material(std::string shaderName, std::string name)
    : shader_(std::move(shaderName)), name_(std::move(name)) {
    // Needed from the start: a missing colour reads as alpha 0, which would make transparent()
    // true for every new material.
    colors_.emplace(shaders::kColor, glm::vec4(1.0f));
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.contains(property) || colors_.contains(property) || textures_.contains(property);
}

float Material::GetFloat(std::string_view property) const {
    auto found = floats_.find(property);
    return found != floats_.end() ? found->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    auto found = colors_.find(property);
    return found != colors_.end() ? found->second : glm::vec4(0.0f);
}

void Material::SetColor(std::string_view property, glm::vec4 colour) {
    colors_.insert_or_assign(std::string(property), colour);
}

TexturePtr Material::GetTexture(std::string_view property) const {
    auto found = textures_.find(property);
    return found != textures_.end() ? found->second : nullptr;
}

// Setting nullptr still stores an entry, so HasProperty then returns true although GetTexture
// gives nullptr.
void Material::SetTexture(std::string_view property, TexturePtr texture) {
    textures_.insert_or_assign(std::string(property), std::move(texture));
}

// Water and mud count as see-through even at alpha 1.
bool Material::transparent() const {
    return shader_ == shaders::kWater || shader_ == shaders::kMud || color().w < 1.0f;
}

}  // namespace platform
