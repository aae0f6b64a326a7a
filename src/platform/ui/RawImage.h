#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A texture (named as in SpriteLibrary) shown over the rectangle; `uvRect` (x, y, width,
// height in texture units) picks the part of it shown.
class RawImage final : public Graphic {
    MUD_COMPONENT(RawImage)
public:
    std::string texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Visit(FieldVisitor& v) override;
    void Populate(UiMesh& mesh, float pixelsPerUnit) override;
};

}  // namespace platform
