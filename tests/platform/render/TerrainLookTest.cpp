/*
 * Checks the baked look of painted ground: a colour and a detail weight for each height sample,
 * plus a shared detail picture. Paint writes the layer weights into a TerrainData, Layer makes the
 * matching materials, and Bake combines the two. The expected colours are the mean of each source
 * picture times its tint. Bake's revision tells whether the result was made anew, and the last
 * test uses it to see that painting is noticed.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/ProceduralTextures.h"
#include "platform/render/ShaderNames.h"
#include "platform/render/TerrainLook.h"

namespace platform {
namespace {

// Over 32 m this puts a height sample every 2 m, while a painted cell is 4 m wide, so the grass
// and dirt meet at x = 16 m, on sample 8.
constexpr int kSamples = 17, kCells = 8;

glm::vec3 Mean(const Texture& picture) {
    // Summed in double so that many pixels lose no precision. Alpha is ignored, and the picture
    // must have pixels, as their count is the divisor.
    glm::dvec3 sum(0.0);
    for (const glm::u8vec4& p : picture.pixels()) {
        sum += glm::dvec3(p.x, p.y, p.z) / 255.0;
    }
    return glm::vec3(sum / double(picture.pixels().size()));
}

MaterialPtr Layer(std::string_view picture, glm::vec4 tint) {
    auto material = std::make_shared<Material>();
    material->SetTexture(shaders::kMainTex, ProceduralTextures::Get(picture));
    material->SetColor(tint);
    return material;
}

// Grass on the left half of the ground, dirt on the right (or everywhere with `allDirt`).
void Paint(TerrainData& data, bool allDirt) {
    std::vector<float> weights(kCells * kCells * 2, 0.0f);
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // Weights are stored by row, then cell, then layer. In row 1, cell 3 is grass at (8 +
            // 3) * 2 + 0 = 22, and cell 4 is dirt at (8 + 4) * 2 + 1 = 25.
            weights[size_t((z * kCells + x) * 2 + (x < kCells / 2 && !allDirt ? 0 : 1))] = 1.0f;
        }
    }
    data.SetAlphamaps(kCells, 2, weights);
}

TerrainData Ground() {
    TerrainData data(kSamples, {32, 1, 32});
    Paint(data, false);
    return data;
}

class TerrainLookTest : public ::testing::Test {
protected:
    // The order must match the weights: grass is layer 0 and dirt is layer 1. The dirt's tint
    // halves its green.
    std::vector<MaterialPtr> layers_{Layer("grass", {1, 1, 1, 1}), Layer("dirt", {1, 0.5f, 1, 1})};
    TerrainLook look_;
};

// Away from the layers' edge each sample shows its own layer's mean colour (in light or
// dark patches of at most a sixth either way, the hue kept) and only that layer's detail.
TEST_F(TerrainLookTest, EachSampleShowsItsLayersMeanColourAndDetail) {
    const TerrainData data = Ground();
    const TerrainLook::Baked& baked = look_.Bake(data, layers_);
    ASSERT_EQ(baked.sampleColours.size(), size_t(kSamples * kSamples));
    const glm::vec3 grass = Mean(*ProceduralTextures::Get("grass"));
    const glm::vec3 dirt = Mean(*ProceduralTextures::Get("dirt")) * glm::vec3(1, 0.5f, 1);
    for (int z = 0; z < kSamples; ++z) {
        // Samples 1 and 15 lie one step in from the sides and far from the seam in the middle, so
        // no blending of layers is expected there.
        for (const auto& [x, mean] : {std::pair{1, grass}, std::pair{kSamples - 2, dirt}}) {
            SCOPED_TRACE(testing::Message() << "sample " << x << ", " << z);
            const glm::vec3 colour = baked.sampleColours[size_t(z * kSamples + x)];
            const float light = glm::length(colour) / glm::length(mean);
            EXPECT_NEAR(light, 1.0f, 0.17f);
            // Dividing by the brightness removes the light or dark patch, leaving just the hue to
            // compare.
            EXPECT_LT(glm::distance(colour / light, mean), 0.01f);
            const glm::vec4 detail = baked.sampleDetail[size_t(z * kSamples + x)];
            // A sum of 1 together with a largest value of 1 means one channel holds all the
            // weight.
            EXPECT_NEAR(detail.x + detail.y + detail.z + detail.w, 1.0f, 1e-5f);
            EXPECT_NEAR(glm::max(glm::max(detail.x, detail.y), glm::max(detail.z, detail.w)), 1.0f,
                        1e-5f);
        }
    }
    const glm::vec4 left = baked.sampleDetail[1], right = baked.sampleDetail[kSamples - 2];
    EXPECT_LT(glm::dot(left, right), 1e-5f) << "grass and dirt share a detail channel";
    // The detail is a brightness factor about 0.5 in each channel: it leaves the mean as is.
    for (int c = 0; c < 2; ++c) {
        double sum = 0.0;
        for (const glm::u8vec4& p : baked.detail->pixels()) {
            sum += p[c];
        }
        EXPECT_NEAR(sum / double(baked.detail->pixels().size()), 127.5, 2.0) << "channel " << c;
    }
}

TEST_F(TerrainLookTest, RepaintedGroundIsBakedAgain) {
    TerrainData data = Ground();
    // The number is copied, because Bake returns a reference into look_ that a later bake may
    // overwrite.
    const uint64_t first = look_.Bake(data, layers_).revision;
    EXPECT_EQ(look_.Bake(data, layers_).revision, first) << "nothing changed";
    Paint(data, true);
    const TerrainLook::Baked& baked = look_.Bake(data, layers_);
    EXPECT_NE(baked.revision, first);
    const glm::vec3 left = baked.sampleColours[1];
    EXPECT_LT(left.y, left.x * 0.8f) << "the left half is dirt, tinted magenta, now";
}

}  // namespace
}  // namespace platform
