#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Texture;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture (see SpriteLibrary for names; none is plain colour) stretched over the rectangle.
// A sliced image keeps the picture's border (`sliceBorder`: left, bottom, right, top, in
// picture pixels, drawn one display unit a pixel) unstretched, so rounded corners stay round
// at any size. A filled image shows only `fillAmount` of it, growing from `fillOrigin`:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial90 (around a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (around an edge's middle): 0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (around the centre): 0 bottom, 1 right, 2 top, 3 left.
class Image final : public Graphic {
    MUD_COMPONENT(Image)
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    glm::vec4 sliceBorder{0.0f};

    void Visit(FieldVisitor& v) override;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(UiMesh& mesh, float pixelsPerUnit) override;

private:
    void AddSliced(UiMesh& mesh, const Rect& rect, const Texture* picture) const;

    float fillAmount_ = 1.0f;
};

}  // namespace platform
