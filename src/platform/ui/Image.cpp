/*
 * Turns an image's settings into textured quads or a fill shape. Populate looks the sprite up by
 * name on each call, selects its texture on the mesh and then branches on the type. Filled images
 * go to ImageFill, sliced ones to AddSliced, and the rest become one quad.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/graphics/Texture.h"
#include "platform/scene/Fields.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiMesh.h"

namespace platform {

void Image::Visit(FieldVisitor& v) {
    VisitGraphic(v);
    FIELDS(v, sprite, type, fillMethod, fillOrigin, fillClockwise, sliceBorder);
    Field(v, "fillAmount", fillAmount_);
    // The visitor may have written any number straight into the field, so it is clamped again: 1.5
    // becomes 1.
    SetFillAmount(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiMesh& mesh, float) {
    const Rect rect = GetRect();
    const TexturePtr picture = SpriteLibrary::Get(sprite);
    mesh.UseTexture(picture.get());
    if (type == ImageType::Filled) {
        ImageFill::Add(mesh, rect, {fillMethod, fillOrigin, fillClockwise, fillAmount_},
                       drawColor());
    } else if (type == ImageType::Sliced && picture != nullptr) {
        AddSliced(mesh, rect, picture.get());
    } else {
        // Also taken by a sliced image without a picture, as there is no picture size to turn its
        // borders into texture coordinates.
        mesh.AddQuad(rect.min, rect.max(), {0.0f, 0.0f}, {1.0f, 1.0f}, drawColor());
    }
}

void Image::AddSliced(UiMesh& mesh, const Rect& rect, const Texture* picture) const {
    const glm::vec2 pictureSize(picture->width(), picture->height());
    glm::vec2 low{sliceBorder.x, sliceBorder.y}, high{sliceBorder.z, sliceBorder.w};
    // Taken from the full borders, before any shrinking below: a 64 pixel picture with borders of
    // 16 is cut at 0.25 and 0.75.
    const glm::vec2 uvs[4] = {glm::vec2(0.0f), low / pictureSize, 1.0f - high / pictureSize,
                              glm::vec2(1.0f)};
    // Borders wider than the rectangle shrink together.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = low[axis] + high[axis];
        // Borders of 30 and 10 on a width of 20 become 15 and 5, leaving a middle column of no
        // width. The second test prevents a division by zero.
        if (total > rect.size[axis] && total > 0.0f) {
            low[axis] *= rect.size[axis] / total;
            high[axis] *= rect.size[axis] / total;
        }
    }
    const glm::vec2 edges[4] = {rect.min, rect.min + low, rect.max() - high, rect.max()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            mesh.AddQuad({edges[column].x, edges[row].y}, {edges[column + 1].x, edges[row + 1].y},
                         {uvs[column].x, uvs[row].y}, {uvs[column + 1].x, uvs[row + 1].y},
                         drawColor());
        }
    }
}

}  // namespace platform
