// Every stage of both packs, played to its finish by a driver that keeps to the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameRig.h"
#include "ground/VertexEditer.h"
#include "platform/PreferenceStore.h"

namespace {

class StagesTest : public GameRig, public testing::WithParamInterface<StageCase> {};

TEST_P(StagesTest, CanBeDrivenToItsFinishLeavingRutsInItsMud) {
    const auto [pack, stage] = GetParam();
    platform::PreferenceStore::SetInt("Stage", stage);
    Boot(pack);
    Frames(1);
    const double seconds = DriveStage(stage, 150.0);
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
}

INSTANTIATE_TEST_SUITE_P(BothPacks, StagesTest, testing::ValuesIn(EveryStage()), StageName);

}  // namespace
