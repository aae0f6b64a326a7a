/*
 * Keeps GL copies of CPU textures, keyed by the texture's address. Get uploads a texture when it
 * is new or its revision or size changed, refreshes its filters when the quality level changed,
 * and marks it as used in the current frame. EndFrame advances the frame count and frees what has
 * gone unused too long. Get binds a texture only when it has work to do on it, so callers bind the
 * returned id themselves.
 */
#include "platform/render/GlTextureCache.h"

#include <algorithm>
#include <string_view>

#include "platform/render/QualitySettings.h"

namespace platform {
namespace {

constexpr GLenum kMaxAnisotropy = 0x84FF;      // GL_MAX_TEXTURE_MAX_ANISOTROPY
constexpr GLenum kTextureAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY

// Core contexts list extensions one by one through glGetStringi. Either name will do, as both
// extensions use the same two enum values.
bool HasAnisotropicFiltering() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name != nullptr && (std::string_view(name) == "GL_EXT_texture_filter_anisotropic" ||
                                std::string_view(name) == "GL_ARB_texture_filter_anisotropic")) {
            return true;
        }
    }
    return false;
}

// Software rasterisers filter anisotropically at several times the cost of a plain read
// (llvmpipe draws a stage at a third of the frame rate): there it stays off.
bool SoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer != nullptr ? renderer : "";
    return name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos ||
           name.find("SwiftShader") != name.npos;
}

// A texture left undrawn this many frames is dropped and sent again when it is next drawn.
constexpr uint64_t kIdleFrames = 600;

}  // namespace

GlTextureCache::GlTextureCache() {
    const uint32_t pixel = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (HasAnisotropicFiltering() && !SoftwareRasteriser()) {
        glGetFloatv(kMaxAnisotropy, &maxAnisotropy_);
    }
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : textures_) {
        glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &white_);
}

// Acts on the texture bound now, which must have mipmaps. `point` decides how texels are read
// within a level, the quality setting whether two levels are blended.
void GlTextureCache::SetMipFilter(bool point) const {
    const bool between = QualitySettings::trilinearFiltering();
    const GLint minify = point ? (between ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                               : (between ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    if (maxAnisotropy_ > 1.0f) {
        glTexParameterf(GL_TEXTURE_2D, kTextureAnisotropy,
                        std::min(float(QualitySettings::anisotropicFiltering()), maxAnisotropy_));
    }
}

// The id holds only until EndFrame drops the entry, so ask again for each draw rather than keep
// it. The white texture is outside the map and never ages out.
GLuint GlTextureCache::Get(const Texture* texture) {
    if (texture == nullptr) {
        return white_;
    }
    Entry& entry = textures_[texture];
    if (entry.id == 0 || entry.revision != texture->revision() || entry.width != texture->width() ||
        entry.height != texture->height()) {
        Upload(*texture, entry);
    }
    // Upload has just recorded the current level, so this runs only for textures that were kept.
    // Those without mipmaps take nothing from the quality settings and are skipped.
    if (entry.mipMapped && entry.quality != QualitySettings::GetQualityLevel()) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        SetMipFilter(entry.point);
        entry.quality = QualitySettings::GetQualityLevel();
    }
    entry.lastUsed = frame_;
    return entry.id;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    // Worked out before the id is generated and the entry's size overwritten, as both feed the
    // test. An unchanged size lets the pixels go into the existing storage.
    const bool sameSize =
        entry.id != 0 && entry.width == texture.width() && entry.height == texture.height();
    if (entry.id == 0) {
        glGenTextures(1, &entry.id);
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (sameSize) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
    }
    const bool repeat = texture.wrapMode == WrapMode::Repeat;
    const bool point = texture.filterMode == FilterMode::Point;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Repeating textures get mipmaps even when they did not ask for them. The chain is rebuilt on
    // every upload because the calls above fill only level 0.
    if (repeat || texture.mipMaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        SetMipFilter(point);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    }
    entry.mipMapped = repeat || texture.mipMaps;
    entry.point = point;
    entry.quality = QualitySettings::GetQualityLevel();
    entry.revision = texture.revision();
    entry.width = texture.width();
    entry.height = texture.height();
}

void GlTextureCache::EndFrame() {
    ++frame_;
    // A texture last used in frame 100 survives while the count is up to 699 and goes when it
    // reaches 700. The key is never dereferenced here, so entries whose texture is already
    // destroyed simply age out.
    std::erase_if(textures_, [this](auto& item) {
        if (frame_ - item.second.lastUsed < kIdleFrames) {
            return false;
        }
        glDeleteTextures(1, &item.second.id);
        return true;
    });
}

}  // namespace platform
