#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/Texture.h"

namespace platform {
namespace {

// The renderer keeps GPU copies by address and revision: a texture made where a freed one
// lived, or the same texture after a change, must never show the old revision.
TEST(TextureTest, RevisionsAreNeverRepeated) {
    auto first = std::make_unique<Texture>(4, 4);
    const uint64_t freed = first->revision();
    first.reset();
    const auto second = std::make_unique<Texture>(4, 4);
    EXPECT_NE(second->revision(), freed);

    const uint64_t before = second->revision();
    second->SetPixel(1, 1, glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(second->revision(), before) << "seen only after Apply";
    second->Apply();
    EXPECT_NE(second->revision(), before);
    EXPECT_NE(second->revision(), freed);
}

}  // namespace
}  // namespace platform
