#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

class TerrainTest : public ::testing::Test {
protected:
    Terrain& MakeTerrain(glm::vec3 corner) {
        GameObject& object = scene_.CreateObject("Ground");
        object.transform().SetPosition(corner);
        Terrain& terrain = object.AddComponent<Terrain>();
        terrain.resolution = 3;
        terrain.size = {20, 4, 20};
        return terrain;
    }

    Scene scene_;
};

TEST_F(TerrainTest, GivenHeightsPlaceTheGroundFromTheCorner) {
    Terrain& terrain = MakeTerrain({-10, 1, -10});
    terrain.heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_FLOAT_EQ(terrain.SampleHeight({0, 50, 0}), 5.0f);
    EXPECT_FLOAT_EQ(terrain.SampleHeight({-5, 0, 0}), 3.0f);
    const Bounds box = terrain.bounds();
    EXPECT_EQ(box.min(), glm::vec3(-10, 1, -10));
    EXPECT_EQ(box.max(), glm::vec3(10, 5, 10));
}

TEST_F(TerrainTest, PatchesFollowChangedHeightsInPlace) {
    Terrain& terrain = MakeTerrain({0, 0, 0});
    ASSERT_EQ(terrain.partCount(), 1u);
    const MeshPtr mesh = terrain.partMesh(0);
    const uint64_t revision = mesh->revision();
    EXPECT_EQ(terrain.partMesh(0)->revision(), revision);
    terrain.terrainData()->SetHeightSample(2, 2, 1.0f);
    EXPECT_EQ(terrain.partMesh(0), mesh);
    EXPECT_GT(mesh->revision(), revision);
    EXPECT_EQ(mesh->vertices()[8], glm::vec3(20, 4, 20));
}

TEST_F(TerrainTest, LargeTerrainIsSplitIntoPatchesThatMeetAtTheirEdges) {
    Terrain& terrain = MakeTerrain({0, 0, 0});
    terrain.resolution = Terrain::kPatchCells * 2 + 8 + 1;  // 2 full patches and a strip
    terrain.size = {72, 10, 72};
    ASSERT_EQ(terrain.partCount(), 9u);
    size_t triangles = 0;
    for (size_t part = 0; part < terrain.partCount(); ++part) {
        triangles += terrain.partMesh(part)->triangles().size() / 3;
    }
    EXPECT_EQ(triangles, 72u * 72u * 2u);
    // The first patch's last column is the second patch's first.
    const Bounds first = terrain.partBounds(0), second = terrain.partBounds(1);
    EXPECT_FLOAT_EQ(first.max().x, 32.0f);
    EXPECT_FLOAT_EQ(second.min().x, 32.0f);
    EXPECT_FLOAT_EQ(terrain.partBounds(8).max().x, 72.0f);
}

TEST_F(TerrainTest, WrongNumberOfHeightsIsReportedAndHillsAreMade) {
    Terrain& terrain = MakeTerrain({0, 0, 0});
    terrain.heights = {0.5f, 0.5f};
    LogCapture log(LogCapture::Echo::Silence);
    const TerrainDataPtr& data = terrain.terrainData();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("'Ground'"));
    EXPECT_EQ(data->resolution(), 3);
}

// Weights reach the renderer as bytes, four layers to a texture, cell (x, z) at pixel (x, z),
// and follow a repaint.
TEST_F(TerrainTest, SplatTexturesCarryTheLayerWeights) {
    Terrain& terrain = MakeTerrain({0, 0, 0});
    EXPECT_TRUE(terrain.splatTextures().empty()) << "no layers yet";
    std::vector<float> weights(2 * 2 * 5, 0.0f);
    weights[0] = 1.0f;          // cell (0, 0): layer 0
    weights[1 * 5 + 4] = 0.5f;  // cell (1, 0): half layer 4
    weights[2 * 5 + 1] = 1.0f;  // cell (0, 1): layer 1
    ASSERT_TRUE(terrain.terrainData()->SetAlphamaps(2, 5, weights));
    const std::vector<TexturePtr>& splats = terrain.splatTextures();
    ASSERT_EQ(splats.size(), 2u);
    EXPECT_EQ(splats[0]->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 0));
    EXPECT_EQ(splats[0]->GetPixel(0, 1), glm::u8vec4(0, 255, 0, 0));
    EXPECT_EQ(splats[1]->GetPixel(1, 0), glm::u8vec4(128, 0, 0, 0));
    EXPECT_EQ(splats[0]->wrapMode, WrapMode::Clamp);

    weights.assign(weights.size(), 0.0f);
    ASSERT_TRUE(terrain.terrainData()->SetAlphamaps(2, 5, weights));
    EXPECT_EQ(terrain.splatTextures()[0]->GetPixel(0, 0), glm::u8vec4(0));
}

// Patches are drawn with only the layers that weigh on them, or close enough to their edge for
// the filtered weights to reach in.
TEST_F(TerrainTest, EachPatchNamesTheLayersWithWeightOnIt) {
    Terrain& terrain = MakeTerrain({0, 0, 0});
    terrain.resolution = 2 * Terrain::kPatchCells + 1;  // two by two patches
    terrain.heights.assign(size_t(terrain.resolution * terrain.resolution), 0.0f);
    constexpr int kCells = 64, kLayers = 6;
    std::vector<float> weights(kCells * kCells * kLayers, 0.0f);
    const auto set = [&](int x, int z, int layer, float w) {
        weights[size_t((z * kCells + x) * kLayers + layer)] = w;
    };
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            set(x, z, x < 48 ? 0 : 5, 1.0f);
        }
    }
    set(63, 63, 2, 0.5f);    // far corner, top-right patch only
    set(33, 10, 3, 0.5f);    // just past the left patches' edge
    set(20, 40, 4, 0.001f);  // too light to show in the weight bytes
    ASSERT_TRUE(terrain.terrainData()->SetAlphamaps(kCells, kLayers, weights));
    ASSERT_EQ(terrain.partCount(), 4u);
    EXPECT_EQ(terrain.partLayers(0), (std::vector<int>{0, 3}));  // bottom left
    EXPECT_EQ(terrain.partLayers(1), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(terrain.partLayers(2), (std::vector<int>{0}));
    EXPECT_EQ(terrain.partLayers(3), (std::vector<int>{0, 2, 5}));
}

}  // namespace
}  // namespace platform
