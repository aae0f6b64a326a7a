/*
 * Loads a TrueType font on first use and serves metrics, advances, kerning and baked glyph images
 * from it. A font tries its files in order and keeps the first that opens; Resolve swaps in the
 * default font when none does. The public queries go through Resolve and return zeros or an empty
 * glyph if even the default has no face. Glyph indices and baked glyphs are cached in the Face, so
 * each codepoint and pixel size is rasterised once.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/ui/GlyphAtlas.h"

namespace platform {
namespace {

constexpr int kLargestBakeSize = 256;

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

std::string JoinedNames(const std::vector<std::string>& files) {
    std::string joined;
    for (const std::string& file : files) {
        joined += (joined.empty() ? "" : ", ") + file;
    }
    return joined.empty() ? "(no file given)" : joined;
}

}  // namespace

struct Font::Face {
    // stb_truetype keeps a pointer into this buffer instead of copying it, so the bytes must stay
    // unchanged for as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<char32_t, int> glyphIndices;
    std::unordered_map<uint64_t, Glyph> glyphs;
    GlyphAtlas atlas;

    bool Open(const std::string& path) {
        if (!ReadFile(path, bytes)) {
            return false;
        }
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || stbtt_InitFont(&info, bytes.data(), offset) == 0) {
            return false;
        }
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        return true;
    }

    // Misses are cached too: stb_truetype returns index 0 for a codepoint the font lacks, which
    // stands for its missing-glyph shape.
    int GlyphIndex(char32_t codepoint) {
        auto found = glyphIndices.find(codepoint);
        if (found == glyphIndices.end()) {
            found =
                glyphIndices.emplace(codepoint, stbtt_FindGlyphIndex(&info, int(codepoint))).first;
        }
        return found->second;
    }

    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }

    Glyph Bake(char32_t codepoint, int pixelSize) {
        const int index = GlyphIndex(codepoint);
        const float scale = Scale(float(pixelSize));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        Glyph glyph;
        const int width = x1 - x0, height = y1 - y0;
        // A blank such as the space has no box. It gets an empty glyph and takes no room in the
        // atlas; its width in a line comes from Advance.
        if (width <= 0 || height <= 0) {
            return glyph;
        }
        std::vector<unsigned char> coverage(size_t(width) * size_t(height));
        stbtt_MakeGlyphBitmap(&info, coverage.data(), width, height, width, scale, scale, index);
        const GlyphAtlas::Placement placed = atlas.Add(width, height, coverage.data());
        glyph.texture = placed.texture;
        glyph.uvMin = placed.uvMin;
        glyph.uvMax = placed.uvMax;
        // stb_truetype's y grows downwards from the baseline, the offset's upwards. A letter with
        // y0 = -10 and y1 = 4 gets the offset -4, its bottom edge, and the height 14.
        glyph.offset = {float(x0), float(-y1)};
        glyph.size = {float(width), float(height)};
        return glyph;
    }
};

Font::Font() = default;
// Defined here because destroying the owned Face needs its full type.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFiles(std::vector<std::string> files) {
    auto font = std::make_shared<Font>();
    font->files = std::move(files);
    return font;
}

Font& Font::Default() {
    static const std::shared_ptr<Font> font = FromFiles({std::string(kDefaultFile)});
    return *font;
}

Font::Face* Font::face() {
    if (!opened_) {
        // Set before the attempt, so that a font that cannot be opened is tried and logged once,
        // not on every query.
        opened_ = true;
        for (const std::string& file : files) {
            auto face = std::make_unique<Face>();
            if (face->Open(file)) {
                face_ = std::move(face);
                break;
            }
        }
        if (face_ == nullptr) {
            Log::Error("font " + JoinedNames(files) + ": cannot be opened; " +
                       (this == &Default() ? "labels are not drawn"
                                           : "using " + std::string(kDefaultFile) + " instead"));
        }
    }
    return face_.get();
}

Font& Font::Resolve() {
    // The default font returns itself even without a face, which ends the fallback; callers
    // therefore still check face() for null.
    if (face() == nullptr && this != &Default()) {
        return Default();
    }
    return *this;
}

bool Font::usable() {
    return Resolve().face() != nullptr;
}

Font::Metrics Font::GetMetrics(float size) {
    const Face* f = Resolve().face();
    if (f == nullptr) {
        return {};
    }
    const float scale = f->Scale(size);
    // The descent is normally negative, so subtracting it adds to the line height: 800, -200 and a
    // gap of 90 make 1090 font units, or 21.8 at a scale of 0.02.
    return {float(f->ascent) * scale, float(f->descent) * scale,
            float(f->ascent - f->descent + f->lineGap) * scale};
}

float Font::Advance(char32_t codepoint, float size) {
    Face* f = Resolve().face();
    if (f == nullptr) {
        return 0.0f;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f->info, f->GlyphIndex(codepoint), &advance, &bearing);
    return float(advance) * f->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) {
    Face* f = Resolve().face();
    if (f == nullptr) {
        return 0.0f;
    }
    const int kern = stbtt_GetGlyphKernAdvance(&f->info, f->GlyphIndex(left), f->GlyphIndex(right));
    return float(kern) * f->Scale(size);
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    static const Glyph kNone;
    Face* f = Resolve().face();
    if (f == nullptr) {
        return kNone;
    }
    // The size takes the low 16 bits and the codepoint those above, so pairs do not collide: 'A'
    // (65) at 24 gives 65 * 65536 + 24 = 4259864.
    const uint64_t key = (uint64_t(codepoint) << 16) | uint64_t(pixelSize & 0xffff);
    auto found = f->glyphs.find(key);
    if (found == f->glyphs.end()) {
        found = f->glyphs.emplace(key, f->Bake(codepoint, pixelSize)).first;
    }
    // The reference outlives later insertions, since an unordered_map does not move its elements
    // when it grows.
    return found->second;
}

int Font::BakeSize(float pixels) {
    const int rounded = std::clamp(int(std::lround(pixels)), 1, kLargestBakeSize);
    if (rounded <= 24) {
        return rounded;
    }
    // Larger sizes are rounded to coarser steps so that close sizes share one baked glyph. For 100
    // the step is 6 and 100 / 6 rounds to 17, giving 102; 101 ends at 102 as well.
    const int step = int(std::lround(float(rounded) / 16.0f));
    return std::min(int(std::lround(float(rounded) / float(step))) * step, kLargestBakeSize);
}

}  // namespace platform
