#pragma once

#include <filesystem>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace platform {

// Writes RGBA pixels (bottom row first, as OpenGL reads them) to a PNG file. False, with one
// log line naming the file, when it cannot be written.
bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<glm::u8vec4>& pixels);

}  // namespace platform
