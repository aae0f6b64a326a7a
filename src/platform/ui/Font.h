#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Asset.h"
#include "platform/scene/Fields.h"

namespace platform {

class Texture;

// A typeface read from a font file (TrueType or OpenType) the first time it is used. As a
// settings asset (data/resources/Fonts/<name>.json) it lists candidate `files`; the first
// that opens is used. When none opens, one error is logged and the default sans serif
// stands in.
//
// Sizes are in the label's own units; glyph pictures are made at the pixel size they are
// seen at and kept in an atlas.
class Font final : public Asset {
public:
    static constexpr std::string_view kDefaultFile =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Metrics {
        float ascent = 0.0f;   // above the baseline
        float descent = 0.0f;  // below the baseline, negative
        float lineHeight = 0.0f;
    };
    // A glyph picture at a pixel size: where its lower-left corner sits from the pen on the
    // baseline and how large it is, in pixels (y up); no texture for empty glyphs.
    struct Glyph {
        const Texture* texture = nullptr;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
    };

    std::vector<std::string> files;

    Font();
    ~Font() override;
    void Visit(FieldVisitor& v) override { FIELDS(v, files); }

    static std::shared_ptr<Font> FromFiles(std::vector<std::string> files);
    // DejaVu Sans: labels without a font use it, missing fonts fall back to it.
    static Font& Default();

    // False when neither this font nor the default could be opened (nothing is drawn).
    bool usable();
    Metrics GetMetrics(float size);
    float Advance(char32_t codepoint, float size);
    float Kerning(char32_t left, char32_t right, float size);
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // The pixel size glyphs seen at `pixels` are made at: sizes are rounded in steps of
    // about 6 % so scaling labels do not fill the atlas.
    static int BakeSize(float pixels);

private:
    struct Face;
    Face* face();
    Font& Resolve();

    std::unique_ptr<Face> face_;
    bool opened_ = false;
};

}  // namespace platform
