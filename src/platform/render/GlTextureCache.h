#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/graphics/Texture.h"
#include "platform/render/Gl.h"

namespace platform {

// GPU copies of textures, re-sent when a texture's revision changes. Repeating textures
// (surfaces) get mipmaps; clamped ones (widgets, fonts, particles) do not.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture's GPU name; a white pixel for nullptr.
    GLuint Get(const Texture* texture);
    // Frees copies not used for a while, so textures that were freed do not linger.
    void EndFrame();

private:
    struct Entry {
        GLuint id = 0;
        uint64_t revision = 0;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> textures_;
    GLuint white_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace platform
