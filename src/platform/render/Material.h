#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Texture.h"
#include "platform/render/ShaderNames.h"

namespace platform {

// A shader name with named float, colour and texture properties. Renderers share one
// material until game code asks a renderer for its own instance (Renderer::material).
// Copying a material copies its properties; textures stay shared.
class Material {
public:
    explicit Material(std::string shaderName = std::string(shaders::kStandard),
                      std::string name = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }

    bool HasProperty(std::string_view property) const;
    // 0 when the property was never set.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // Transparent black when the property was never set.
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, glm::vec4 colour);
    // nullptr when the property was never set.
    TexturePtr GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr texture);

    // "_Color", white unless set.
    glm::vec4 color() const { return GetColor(shaders::kColor); }
    void SetColor(glm::vec4 colour) { SetColor(shaders::kColor, colour); }
    // "_MainTex".
    TexturePtr mainTexture() const { return GetTexture(shaders::kMainTex); }
    void SetMainTexture(TexturePtr texture) { SetTexture(shaders::kMainTex, std::move(texture)); }
    // How often the textures repeat across the mesh's UV square.
    glm::vec2 textureScale() const { return textureScale_; }
    void SetTextureScale(glm::vec2 scale) { textureScale_ = scale; }

    // Drawn in the see-through pass, back to front: water always, other shaders while the
    // colour's alpha is below 1.
    bool transparent() const;

private:
    std::string shader_;
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    glm::vec2 textureScale_{1.0f};
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
