/*
 * Keeps the pixels of a picture in one row-by-row array that starts opaque white. Reads outside
 * the picture are clamped to its edge, writes outside it are dropped.
 */
#include "platform/graphics/Texture.h"

#include <algorithm>
#include <utility>

namespace platform {

// One counter serves all textures and starts at 1, so 0 is never handed out.
uint64_t Texture::NextRevision() {
    static uint64_t last = 0;
    return ++last;
}

Texture::Texture(int width, int height, std::string name)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_), glm::u8vec4(255)) {}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::SetPixel(int x, int y, glm::u8vec4 colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[size_t(y) * size_t(width_) + size_t(x)] = colour;
    }
}

// Refusing other lengths keeps the array at width × height, which the index arithmetic above
// relies on.
void Texture::SetPixels(std::vector<glm::u8vec4> pixels) {
    if (pixels.size() == pixels_.size()) {
        pixels_ = std::move(pixels);
    }
}

}  // namespace platform
