#include "platform/render/GlTextureCache.h"

namespace platform {
namespace {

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
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : textures_) {
        glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const Texture* texture) {
    if (texture == nullptr) {
        return white_;
    }
    Entry& entry = textures_[texture];
    if (entry.id == 0 || entry.revision != texture->revision() || entry.width != texture->width() ||
        entry.height != texture->height()) {
        Upload(*texture, entry);
    }
    entry.lastUsed = frame_;
    return entry.id;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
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
    GLint minify = point ? GL_NEAREST : GL_LINEAR;
    if (repeat) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Nearest mip level: a third cheaper than blending two on software renderers, and
        // the noisy surface pictures hide the steps.
        minify = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    entry.revision = texture.revision();
    entry.width = texture.width();
    entry.height = texture.height();
}

void GlTextureCache::EndFrame() {
    ++frame_;
    std::erase_if(textures_, [this](auto& item) {
        if (frame_ - item.second.lastUsed < kIdleFrames) {
            return false;
        }
        glDeleteTextures(1, &item.second.id);
        return true;
    });
}

}  // namespace platform
