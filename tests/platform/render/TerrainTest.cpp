/*
 * Checks a Terrain from its heights to the meshes drawn: sampling and bounds, patches that follow
 * edits, the split of large ground, and the fallback for a bad height list. MakeTerrain gives a
 * small ground of 3 by 3 samples, and each test adjusts its fields before first asking for data or
 * parts.
 */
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
        // Three samples over 20 m lie 10 m apart, and a height of 1 stands for the full 4 m of
        // size.y.
        terrain.resolution = 3;
        terrain.size = {20, 4, 20};
        return terrain;
    }

    Scene scene_;
};

TEST_F(TerrainTest, GivenHeightsPlaceTheGroundFromTheCorner) {
    Terrain& terrain = MakeTerrain({-10, 1, -10});
    // Row by row, the fifth value is the centre: 1 + 1 * 4 = 5 at the origin. Halfway to a zero
    // sample it is 1 + 0.5 * 4 = 3. The y of the queried point plays no part.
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
    // The patch is asked for again before its revision and vertices are read. The pointer must
    // stay the same, so holders of the mesh see the edit.
    EXPECT_EQ(terrain.partMesh(0), mesh);
    EXPECT_GT(mesh->revision(), revision);
    // Sample (2, 2) is vertex 2 * 3 + 2 = 8, the far corner.
    EXPECT_EQ(mesh->vertices()[8], glm::vec3(20, 4, 20));
}

TEST_F(TerrainTest, LargeTerrainIsSplitIntoPatchesThatMeetAtTheirEdges) {
    Terrain& terrain = MakeTerrain({0, 0, 0});
    // With 32 cells to a patch this is 73 samples and 72 cells a side, or 32 + 32 + 8, hence 3 by
    // 3 patches. At 72 m a cell is 1 m wide.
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
    // Must exist before terrainData is called, since that call reports the two heights given where
    // 3 * 3 = 9 are needed.
    LogCapture log(LogCapture::Echo::Silence);
    const TerrainDataPtr& data = terrain.terrainData();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("'Ground'"));
    EXPECT_EQ(data->resolution(), 3);
}

}  // namespace
}  // namespace platform
