#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace platform {

class Texture;

// Pages of white glyph pictures whose alpha is the coverage, filled as glyphs are first
// needed. A new page is opened when the last one is full.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    struct Placement {
        const Texture* texture = nullptr;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies a coverage bitmap (one byte a pixel, top row first). The placement has no
    // texture when the bitmap is empty or larger than a page.
    Placement Add(int width, int height, const unsigned char* coverage);
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page;
    bool TryPlace(Page& page, int width, int height, const unsigned char* coverage, Placement& out);

    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace platform
