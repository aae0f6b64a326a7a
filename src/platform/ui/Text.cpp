/*
 * Draws a label by laying out its text and adding one textured quad per visible glyph to the mesh.
 * Positions and advances are in display units, while glyph pictures are baked at a pixel size that
 * follows the screen scale.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiMesh.h"

namespace platform {

void Text::Visit(FieldVisitor& v) {
    VisitGraphic(v);
    FIELDS(v, text, font, fontSize, alignment, horizontalOverflow, verticalOverflow, lineSpacing);
}

Font& Text::usedFont() const {
    return font ? *font.get() : Font::Default();
}

std::vector<TextLayout::Line> Text::Layout() const {
    const TextLayout::Settings settings{float(fontSize), alignment, horizontalOverflow,
                                        verticalOverflow, lineSpacing};
    return TextLayout::Build(usedFont(), text, GetRect(), settings);
}

void Text::Populate(UiMesh& mesh, float pixelsPerUnit) {
    Font& face = usedFont();
    if (text.empty() || fontSize <= 0 || !face.usable()) {
        return;
    }
    const float size = float(fontSize);
    const int pixelSize = Font::BakeSize(size * pixelsPerUnit);
    // Brings baked glyph measures back to display units: a fontSize of 14 baked at 28 pixels gives
    // 0.5.
    const float unitsPerPixel = size / float(pixelSize);
    const glm::vec4 colour = drawColor();
    for (const TextLayout::Line& line : Layout()) {
        glm::vec2 pen = line.origin;
        char32_t previous = 0;
        for (char32_t c : line.text) {
            if (previous != 0) {
                // Kerning and advance are added just as in TextLayout::Measure(); if they
                // differed, centred and right-aligned lines would be drawn off their measured
                // place.
                pen.x += face.Kerning(previous, c, size);
            }
            const Font::Glyph& glyph = face.GetGlyph(c, pixelSize);
            if (glyph.texture != nullptr) {
                const glm::vec2 min = pen + glyph.offset * unitsPerPixel;
                mesh.UseTexture(glyph.texture);
                mesh.AddQuad(min, min + glyph.size * unitsPerPixel, glyph.uvMin, glyph.uvMax,
                             colour);
            }
            // Glyphs without a texture still move the pen, so their width is kept.
            pen.x += face.Advance(c, size);
            previous = c;
        }
    }
}

}  // namespace platform
