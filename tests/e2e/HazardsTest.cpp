// The hazards of every stage, as laid out in the packs: the ravine and the deep water fail a
// stage when the truck falls in, and a cooling stream cools an engine that drives into it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GameRig.h"
#include "platform/storage/PreferenceStore.h"
#include "stage/FailZone.h"
#include "truck/EngineCooler.h"
#include "truck/VDX_CarControllerV3.h"

namespace {

class HazardsTest : public GameRig, public testing::WithParamInterface<StageCase> {
protected:
    platform::GameObject& Open() {
        platform::PreferenceStore::SetInt("Stage", GetParam().stage);
        Boot(GetParam().pack);
        Frames(1);
        return Object("Stage" + std::to_string(GetParam().stage));
    }
    // The first fail zone of the stage whose name starts with `kind`.
    const platform::GameObject* FailZone(platform::GameObject& group, std::string_view kind) {
        for (const auto* zone : group.GetComponentsInChildren<mudtruck::FailZone>()) {
            if (zone->gameObject().name().starts_with(kind)) {
                return &zone->gameObject();
            }
        }
        return nullptr;
    }
    void ExpectFallingInFails(std::string_view kind) {
        const platform::GameObject* zone = FailZone(Open(), kind);
        ASSERT_NE(zone, nullptr) << "no fail zone '" << kind << "'";
        // On the ground above it, so the truck reaches the zone only if a falling truck would.
        PutTruckInto(GetParam().stage, *zone);
        Run(4.0);
        EXPECT_TRUE(Shown("Canvas/Failed")) << zone->name();
    }
};

TEST_P(HazardsTest, FallingIntoTheRavineFailsTheStage) {
    ExpectFallingInFails("Ravine");
}

TEST_P(HazardsTest, SinkingInDeepWaterFailsTheStage) {
    ExpectFallingInFails("Deep Water");
}

TEST_P(HazardsTest, TheCoolingStreamCoolsAHotEngine) {
    platform::GameObject& group = Open();
    const auto* cooler = group.GetComponentInChildren<mudtruck::EngineCooler>();
    ASSERT_NE(cooler, nullptr);
    PutTruckInto(GetParam().stage, cooler->gameObject());
    auto& car = *scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
    car.EngineHeat = 300.0f;
    Run(2.0);
    EXPECT_LT(car.EngineHeat, 270.0f);
    EXPECT_FALSE(Shown("Canvas/Failed"));
}

INSTANTIATE_TEST_SUITE_P(BothPacks, HazardsTest, testing::ValuesIn(EveryStage()), StageName);

}  // namespace
