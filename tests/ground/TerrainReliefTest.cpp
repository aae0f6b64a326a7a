/*
 * Checks that ramps laid over a base height give the right height at a point and the right samples
 * in a terrain. Each test gets its ground from the fixture, sets the ramps on the relief, then
 * either asks for heights directly or calls Awake and reads the terrain data. The ramps have to be
 * set before Awake, which shapes the terrain from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "ground/TerrainRelief.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Scene.h"

namespace mudtruck::test {
namespace {

// A 40 m square terrain with 1 m between samples, 20 m high, shaped by a relief.
class TerrainReliefTest : public ::testing::Test {
protected:
    // terrain_ stays null until this has run, so call it first in a test.
    TerrainRelief& Relief() {
        platform::GameObject& ground = scene_.CreateObject("Ground");
        terrain_ = &ground.AddComponent<platform::Terrain>();
        terrain_->resolution = 41;
        terrain_->size = {40.0f, 20.0f, 40.0f};
        return ground.AddComponent<TerrainRelief>();
    }

    platform::Scene scene_;
    platform::Terrain* terrain_ = nullptr;
};

TEST_F(TerrainReliefTest, LaterRampsWinAndHeightsRunAlongZ) {
    TerrainRelief& relief = Relief();
    relief.baseHeight = 2.0f;
    relief.ramps = {{{0, 10}, {40, 20}, 2.0f, 7.0f},  // a slope up to a plateau
                    {{0, 20}, {40, 30}, 7.0f, 7.0f},
                    {{30, 0}, {10, 5}, 1.0f, 1.0f}};  // corners in any order
    struct Case {
        glm::vec2 at;
        float height;
    };
    // Heights are interpolated along z: (5, 15) is halfway from 10 to 20, so 2 + 0.5 * 5 = 4.5. At
    // z = 3 the third ramp covers x from 10 to 30, so x = 31 falls back to the base height.
    for (const Case c :
         {Case{{5, 8}, 2.0f}, Case{{5, 10}, 2.0f}, Case{{5, 15}, 4.5f}, Case{{5, 20}, 7.0f},
          Case{{5, 31}, 2.0f}, Case{{20, 3}, 1.0f}, Case{{31, 3}, 2.0f}}) {
        EXPECT_FLOAT_EQ(relief.HeightAt(c.at), c.height) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(TerrainReliefTest, ShapesTheTerrainAtCreationWithTheRampsAngle) {
    TerrainRelief& relief = Relief();
    relief.baseHeight = 2.0f;
    const float rise = 10.0f * std::tan(glm::radians(25.0f));
    relief.ramps = {{{0, 10}, {40, 20}, 2.0f, 2.0f + rise}};
    relief.Awake();
    const platform::TerrainData& data = *terrain_->terrainData();
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(20, 5), 2.0f);
    EXPECT_NEAR(data.GetInterpolatedHeight(20, 20), 2.0f + rise, 1e-4f);
    const glm::vec3 normal = data.GetInterpolatedNormal(20.0f, 15.0f);
    EXPECT_NEAR(glm::degrees(std::acos(normal.y)), 25.0f, 0.01f);
}

TEST_F(TerrainReliefTest, HeightsBeyondTheTerrainAreCutOffAndReported) {
    TerrainRelief& relief = Relief();
    // The ramp climbs 31 m over 40 m, so the rows at z = 0 and 1 lie below 0 and those from z = 28
    // lie above 20, yet one error covers them all.
    relief.ramps = {{{0, 0}, {40, 40}, -1.0f, 30.0f}};
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    relief.Awake();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("'Ground'"));
    EXPECT_FLOAT_EQ(terrain_->terrainData()->GetHeightSample(0, 0), 0.0f);
    // Samples are fractions of the terrain's height: 30 m is cut to 20 m, which reads as 1.
    EXPECT_FLOAT_EQ(terrain_->terrainData()->GetHeightSample(0, 40), 1.0f);
}

}  // namespace
}  // namespace mudtruck::test
