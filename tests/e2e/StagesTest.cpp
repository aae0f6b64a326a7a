// Every stage of both packs, played to its finish by a driver that keeps to the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRig.h"
#include "ground/VertexEditWater.h"
#include "ground/VertexEditer.h"
#include "ground/VertexSearch.h"
#include "platform/storage/PreferenceStore.h"

namespace {

class StagesTest : public GameRig, public testing::WithParamInterface<StageCase> {};

// How high a water surface has been raised above its rest at its highest vertex, so far.
struct Ford {
    const mudtruck::VertexEditWater* water;
    float highest = 0.0f;

    void Look() {
        const glm::mat4 toWorld = water->transform().localToWorldMatrix();
        for (size_t i = 0; i < water->vertices.size(); ++i) {
            const float y = mudtruck::ToWorld(toWorld, water->vertices[i]).y;
            highest = std::max(highest, y - water->verticesStart[i]);
        }
    }
};

TEST_P(StagesTest, CanBeDrivenToItsFinishLeavingRutsInItsMud) {
    const auto [pack, stage] = GetParam();
    platform::PreferenceStore::SetInt("Stage", stage);
    Boot(pack);
    Frames(1);
    // Fords are the ponds with deep water on both sides of the road; the truck's body must
    // raise a bulge in each as it wades through.
    std::vector<Ford> fords;
    for (const auto* water : Object("Stage" + std::to_string(stage))
                                 .GetComponentsInChildren<mudtruck::VertexEditWater>()) {
        if (water->transform().Find("Deep Water Left") != nullptr) {
            fords.push_back({water});
        }
    }
    const double seconds = DriveStage(stage, 150.0, [&] {
        for (Ford& ford : fords) {
            ford.Look();
        }
    });
    EXPECT_TRUE(Shown("Canvas/Passed")) << "after " << seconds << " s";
    EXPECT_FALSE(Shown("Canvas/Failed"));

    // The road crosses every mud pit: each has ruts pressed into it and bows pushed up.
    const platform::GameObject& group = Object("Stage" + std::to_string(stage));
    int pits = 0;
    for (const auto* mud : group.GetComponentsInChildren<mudtruck::VertexEditer>()) {
        ++pits;
        const auto [low, high] =
            std::minmax_element(mud->vertices.begin(), mud->vertices.end(),
                                [](glm::vec3 a, glm::vec3 b) { return a.y < b.y; });
        EXPECT_LT(low->y, -0.05f) << mud->gameObject().name();
        EXPECT_GT(high->y, 0.05f) << mud->gameObject().name();
    }
    EXPECT_GT(pits, 0);
    for (const Ford& ford : fords) {
        EXPECT_NEAR(ford.highest, mudtruck::VertexEditWater::kBulge, 1e-4f)
            << ford.water->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(BothPacks, StagesTest, testing::ValuesIn(EveryStage()), StageName);

}  // namespace
