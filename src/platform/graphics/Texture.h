#pragma once

#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// An RGBA8 picture kept in memory; the renderer uploads it again whenever `revision`
// changes. Revisions are unique across all textures, so a new texture made where a freed one
// lived is never taken for it. Row 0 is the bottom row.
class Texture {
public:
    Texture(int width, int height, std::string name = {});

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<glm::u8vec4>& pixels() const { return pixels_; }
    uint64_t revision() const { return revision_; }

    glm::u8vec4 GetPixel(int x, int y) const;
    // Changes are seen by the renderer after Apply.
    void SetPixel(int x, int y, glm::u8vec4 colour);
    void SetPixels(std::vector<glm::u8vec4> pixels);
    void Apply() { revision_ = NextRevision(); }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    // Drawn with mip levels even when clamped (repeating textures always are): pictures
    // stretched over large surfaces far and near.
    bool mipMaps = false;

private:
    static uint64_t NextRevision();

    std::string name_;
    int width_;
    int height_;
    std::vector<glm::u8vec4> pixels_;
    uint64_t revision_ = NextRevision();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
