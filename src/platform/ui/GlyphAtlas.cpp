/*
 * Packs glyph bitmaps into fixed-size texture pages. Add turns away sizes that cannot fit, tries
 * the newest page and opens another when that one has no room. TryPlace reserves a padded slot,
 * writes the texels and uploads the page. Placements point at a page's texture, so pages sit
 * behind unique_ptr and keep their address while the list grows.
 */
#include "platform/ui/GlyphAtlas.h"

#include <stb_rect_pack.h>

#include "platform/graphics/Texture.h"

namespace platform {
namespace {

// Empty texels around each glyph so bilinear filtering never reaches a neighbour.
constexpr int kPadding = 1;

}  // namespace

struct GlyphAtlas::Page {
    Texture texture;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;

    explicit Page(int index)
        : texture(kPageSize, kPageSize, "glyphs " + std::to_string(index)), nodes(kPageSize) {
        // White even where transparent, so filtering at a glyph's edge blends alpha alone and does
        // not darken the colour.
        texture.SetPixels(
            std::vector<glm::u8vec4>(size_t(kPageSize) * kPageSize, glm::u8vec4(255, 255, 255, 0)));
        texture.wrapMode = WrapMode::Clamp;
        // The packer keeps pointers into `nodes`, so that vector must not be resized afterwards.
        // One node per texel of width lets it pack without rounding widths.
        stbrp_init_target(&packer, kPageSize, kPageSize, nodes.data(), int(nodes.size()));
    }
};

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Placement GlyphAtlas::Add(int width, int height, const unsigned char* coverage) {
    Placement placement;
    if (width <= 0 || height <= 0 || width + 2 * kPadding > kPageSize ||
        height + 2 * kPadding > kPageSize) {
        return placement;
    }
    if (!pages_.empty() && TryPlace(*pages_.back(), width, height, coverage, placement)) {
        return placement;
    }
    pages_.push_back(std::make_unique<Page>(int(pages_.size())));
    // Cannot fail for lack of room: the check above limits a glyph to 1022 texels a side, and this
    // page is empty.
    TryPlace(*pages_.back(), width, height, coverage, placement);
    return placement;
}

bool GlyphAtlas::TryPlace(Page& page, int width, int height, const unsigned char* coverage,
                          Placement& out) {
    stbrp_rect slot{};
    slot.w = width + 2 * kPadding;
    slot.h = height + 2 * kPadding;
    if (stbrp_pack_rects(&page.packer, &slot, 1) == 0 || !slot.was_packed) {
        return false;
    }
    const int left = slot.x + kPadding;
    const int bottom = slot.y + kPadding;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const unsigned char alpha = coverage[size_t(row) * size_t(width) + size_t(x)];
            // Coverage starts at the top row but texture y grows upwards, so rows are flipped:
            // with bottom 1 and height 10, row 0 lands on y 10 and row 9 on y 1.
            page.texture.SetPixel(left + x, bottom + height - 1 - row, {255, 255, 255, alpha});
        }
    }
    page.texture.Apply();
    const float size = float(kPageSize);
    out.texture = &page.texture;
    out.uvMin = glm::vec2(left, bottom) / size;
    out.uvMax = glm::vec2(left + width, bottom + height) / size;
    return true;
}

}  // namespace platform
