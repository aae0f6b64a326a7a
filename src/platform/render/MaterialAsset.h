#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Fields.h"

namespace platform {

// A shared material described in data/resources/<path>.json, for example
//   {"shader": "Blend 2 Textures", "texture": "tyre", "secondTexture": "tyre_muddy",
//    "floats": [{"name": "_Blend", "value": 0.4}]}
// Textures name procedural textures. Every renderer that names the file shares one Material.
class MaterialAsset final : public Asset {
public:
    struct FloatProperty {
        std::string name;
        float value = 0.0f;
        void Visit(FieldVisitor& v) { FIELDS(v, name, value); }
    };
    struct ColorProperty {
        std::string name;
        glm::vec4 value{1.0f};
        void Visit(FieldVisitor& v) { FIELDS(v, name, value); }
    };

    std::string shader{shaders::kStandard};
    glm::vec4 color{1.0f};
    std::string texture;
    std::string secondTexture;
    glm::vec2 textureScale{1.0f};
    std::vector<FloatProperty> floats;
    std::vector<ColorProperty> colors;

    void Visit(FieldVisitor& v) override {
        FIELDS(v, shader, color, texture, secondTexture, textureScale, floats, colors);
    }

    // The material built from the fields, made on first use.
    const MaterialPtr& material();

private:
    MaterialPtr material_;
};

}  // namespace platform
