#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/graphics/Texture.h"
#include "platform/render/Gl.h"

namespace platform {

// GPU copies of textures, re-sent when a texture's revision changes. Repeating textures
// (surfaces) and those that ask get mip levels, filtered as the quality level says
// (between levels and anisotropic where the driver has it); other clamped ones (widgets,
// fonts, particles) get none.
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
        bool mipMapped = false;
        bool point = false;
        int quality = -1;  // the quality level its filter was set for
    };

    void Upload(const Texture& texture, Entry& entry);
    void SetMipFilter(bool point) const;

    std::unordered_map<const Texture*, Entry> textures_;
    GLuint white_ = 0;
    uint64_t frame_ = 0;
    float maxAnisotropy_ = 1.0f;  // what the driver allows; 1 without the extension
};

}  // namespace platform
