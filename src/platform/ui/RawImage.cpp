/*
 * Draws one quad, turning uvRect's corner and size into two opposite texture corners: (0.5, 0,
 * 0.5, 1) runs from (0.5, 0) to (1, 1), the right half.
 */
#include "platform/ui/RawImage.h"

#include "platform/scene/Fields.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiMesh.h"

namespace platform {

void RawImage::Visit(FieldVisitor& v) {
    VisitGraphic(v);
    FIELDS(v, texture, uvRect);
}

void RawImage::Populate(UiMesh& mesh, float) {
    const Rect rect = GetRect();
    const TexturePtr picture = SpriteLibrary::Get(texture);
    mesh.UseTexture(picture.get());
    const glm::vec2 uvMin{uvRect.x, uvRect.y};
    mesh.AddQuad(rect.min, rect.max(), uvMin, uvMin + glm::vec2{uvRect.z, uvRect.w}, drawColor());
}

}  // namespace platform
