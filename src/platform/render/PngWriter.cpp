/*
 * Checks the picture's size, reverses its rows and hands it to stb_image_write.
 */
#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace platform {

bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<glm::u8vec4>& pixels) {
    // The row iterators below rely on this exact pixel count.
    if (size.x <= 0 || size.y <= 0 || pixels.size() != size_t(size.x) * size_t(size.y)) {
        Log::Error(file.string() + ": no picture to write");
        return false;
    }
    // PNG rows run top to bottom.
    std::vector<glm::u8vec4> flipped;
    flipped.reserve(pixels.size());
    for (int y = size.y - 1; y >= 0; --y) {
        const auto row = pixels.begin() + std::ptrdiff_t(y) * size.x;
        flipped.insert(flipped.end(), row, row + size.x);
    }
    // Four channels of one byte each make a row size.x * 4 bytes long; the call returns 0 on
    // failure.
    if (stbi_write_png(file.string().c_str(), size.x, size.y, 4, flipped.data(), size.x * 4) == 0) {
        Log::Error(file.string() + ": cannot write the PNG file");
        return false;
    }
    return true;
}

}  // namespace platform
