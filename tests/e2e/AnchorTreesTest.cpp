// Every mud pit and ford of every stage has a tree for the winch: wherever a truck sticks in
// it, the anchor search offers at least one tree with a capsule, and its marker stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MudRun.h"
#include "platform/physics/CapsuleCollider.h"
#include "winch/Targetter.h"
#include "winch/TreeHookFinder.h"

namespace {

class AnchorTreesTest : public MudRun, public testing::WithParamInterface<StageCase> {
protected:
    // The trees the markers under the display's container stand for, a frame after the search
    // opened (markers beyond the keep range are gone by then).
    std::vector<platform::GameObject*> MarkedTrees() {
        std::vector<platform::GameObject*> trees;
        for (platform::Transform* marker : Object("Canvas/TreePoints").transform().children()) {
            if (marker->gameObject().IsDestroyed()) {
                continue;
            }
            if (auto* targetter = marker->gameObject().GetComponent<mudtruck::Targetter>()) {
                if (targetter->WorldObject) {
                    trees.push_back(targetter->WorldObject.get());
                }
            }
        }
        return trees;
    }
};

TEST_P(AnchorTreesTest, EveryPitAndFordHasATreeTheSearchOffers) {
    OpenStage(GetParam().pack, GetParam().stage);
    std::vector<std::string> features;
    for (auto* pit : Pits(GetParam().stage)) {
        features.push_back(pit->name());
    }
    for (auto* ford : Fords(GetParam().stage)) {
        features.push_back(ford->name());
    }
    ASSERT_FALSE(features.empty());
    auto& finder = *Object("Canvas").GetComponent<mudtruck::TreeHookFinder>();
    for (const std::string& name : features) {
        const platform::GameObject& feature =
            Object("Stage" + std::to_string(GetParam().stage) + "/" + name);
        const float half = Length(feature) / 2.0f;
        for (float along : {-half + 3.0f, 0.0f, half - 3.0f}) {
            SCOPED_TRACE(name + " at " + std::to_string(along) + " m");
            PlaceAt(feature, along);
            finder.TreeSearchButton();
            Frames(2);
            int anchors = 0;
            for (platform::GameObject* tree : MarkedTrees()) {
                anchors += tree->CompareTag("Tree") &&
                           tree->GetComponent<platform::CapsuleCollider>() != nullptr;
            }
            EXPECT_GT(anchors, 0);
            finder.TreeSearchButton();
            ASSERT_TRUE(RunUntil([&] { return MarkedTrees().empty() && !finder.clean; }, 2.0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothPacks, AnchorTreesTest, testing::ValuesIn(EveryStage()), StageName);

}  // namespace
