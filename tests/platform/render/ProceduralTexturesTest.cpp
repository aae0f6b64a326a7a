#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/common.hpp>

#include "platform/render/ProceduralTextures.h"

namespace platform {
namespace {

int Difference(glm::u8vec4 a, glm::u8vec4 b) {
    const glm::ivec4 d = glm::abs(glm::ivec4(a) - glm::ivec4(b));
    return d.x + d.y + d.z + d.w;
}

// Surfaces repeat their textures many times, so a seam at the wrap would show as a grid:
// the step across the wrap must look like the steps between neighbours inside.
TEST(ProceduralTexturesTest, EveryTextureTilesWithoutASeam) {
    for (std::string_view name : ProceduralTextures::Names()) {
        SCOPED_TRACE(std::string(name));
        const TexturePtr texture = ProceduralTextures::Get(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(ProceduralTextures::Get(name), texture);
        if (texture->wrapMode != WrapMode::Repeat) {
            continue;
        }
        const int w = texture->width(), h = texture->height();
        long inside = 0, across = 0;
        for (int i = 0; i < h; ++i) {
            across += Difference(texture->GetPixel(w - 1, i), texture->GetPixel(0, i));
            inside += Difference(texture->GetPixel(w / 2 - 1, i), texture->GetPixel(w / 2, i));
        }
        for (int i = 0; i < w; ++i) {
            across += Difference(texture->GetPixel(i, h - 1), texture->GetPixel(i, 0));
            inside += Difference(texture->GetPixel(i, h / 2 - 1), texture->GetPixel(i, h / 2));
        }
        EXPECT_LE(across, inside * 2 + w);
    }
}

TEST(ProceduralTexturesTest, UnknownNameGivesNothing) {
    EXPECT_EQ(ProceduralTextures::Get("marble"), nullptr);
}

}  // namespace
}  // namespace platform
