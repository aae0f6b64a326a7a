/*
 * Checks how trees fade to near transparency and recover, and how wood chips wait, drop and
 * vanish. The trees share their materials on purpose, so a fade that wrote to the shared one would
 * show on a neighbour. Frames are given in real seconds, and the time scale decides how much game
 * time passes with them, which lets one test tell the two clocks apart. Timed checks sit about 0.1
 * s either side of a deadline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"
#include "winch/ChipScript.h"
#include "winch/MatChangeScr.h"
#include "winch/TreeMatChanger.h"

namespace {

using mudtruck::ChipScript;
using mudtruck::MatChangeScr;
using mudtruck::TreeMatChanger;

constexpr double kFrame = 0.02;

// Trees of a trunk and a crown, every tree's parts sharing the two materials.
class TreeSwapTest : public EngineTestBase {
protected:
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    // The tag and layer go on the root alone; a test that needs a layer on a part sets it itself.
    // The parts' names are what Part looks up.
    platform::GameObject& Tree(const char* name, int layer = 0) {
        platform::GameObject& tree = scene().CreateObject(name);
        tree.SetTag("Tree");
        tree.SetLayer(layer);
        for (const auto& [part, material] :
             {std::pair{"Trunk", bark}, std::pair{"Crown", leaves}}) {
            platform::GameObject& object = scene().CreateObject(part, &tree.transform());
            object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(material);
        }
        return tree;
    }

    // Dereferences without a check, so the tree must have a child of that name with a renderer.
    static platform::MeshRenderer& Part(const platform::GameObject& tree, const char* name) {
        return *tree.transform().Find(name)->gameObject().GetComponent<platform::MeshRenderer>();
    }
    // Reads whichever material the renderer holds at that moment, which during a fade is not the
    // one the tree was built with.
    static float Alpha(platform::MeshRenderer& part) { return part.sharedMaterial()->color().w; }

    // Frames of `frame` real seconds until `seconds` of real time have passed.
    void RunReal(double seconds, double frame = kFrame) {
        for (int i = 0; i < int(seconds / frame + 0.5); ++i) {
            engine.Frame(frame);
        }
    }

    std::shared_ptr<platform::Material> bark = std::make_shared<platform::Material>();
    std::shared_ptr<platform::Material> leaves = std::make_shared<platform::Material>();
    platform::Engine engine;
};

TEST_F(TreeSwapTest, OnlyTheFadedTreeFadesSmoothlyTowardsAFifth) {
    platform::GameObject& tree = Tree("Oak tree 1");
    platform::GameObject& other = Tree("Oak tree 2");
    // Set before the fade is added, so the colour check below has a value other than the default
    // to find again.
    bark->SetColor({0.4f, 0.3f, 0.2f, 1.0f});
    tree.AddComponent<TreeMatChanger>();
    // Each frame the opacity covers frame time × 5 of the way to 0.2.
    const struct {
        double frame;
        float alpha;
    } frames[] = {{0.1, 0.6f}, {0.1, 0.4f}, {0.3, 0.2f}};
    for (const auto& f : frames) {
        engine.Frame(f.frame);
        EXPECT_NEAR(Alpha(Part(tree, "Trunk")), f.alpha, 1e-4f);
        EXPECT_NEAR(Alpha(Part(tree, "Crown")), f.alpha, 1e-4f);
    }
    const glm::vec4 trunk = Part(tree, "Trunk").sharedMaterial()->color();
    EXPECT_NEAR(trunk.x, 0.4f, 1e-6f) << "the colour stays, only the opacity falls";
    EXPECT_EQ(Alpha(Part(other, "Trunk")), 1.0f);
    EXPECT_EQ(Part(other, "Trunk").sharedMaterial(), bark);
    // Together with the check above, this shows that the fade worked on a separate material and
    // left the shared one opaque.
    EXPECT_EQ(bark->color().w, 1.0f);
}

TEST_F(TreeSwapTest, AFadingPartIsNeverGivenASecondFade) {
    platform::GameObject& tree = Tree("Pine tree 1");
    tree.AddComponent<TreeMatChanger>();
    // Lets the first fade get under way before the second component meets the same parts.
    engine.Frame(kFrame);
    tree.AddComponent<TreeMatChanger>();
    EXPECT_EQ(tree.transform().Find("Crown")->gameObject().GetComponents<MatChangeScr>().size(),
              1u);
}

TEST_F(TreeSwapTest, TheTreeCountsRealTimeItsPartsGameTimeAndBothReturnToTheirLayers) {
    platform::GameObject& tree = Tree("Oak tree 1", 9);
    platform::GameObject& crown = tree.transform().Find("Crown")->gameObject();
    crown.SetLayer(4);
    // Must come before the layer change below: the component takes the layer to restore while it
    // is still 9, and would otherwise bring back 2.
    tree.AddComponent<TreeMatChanger>();
    tree.SetLayer(2);  // as the camera's ray leaves it
    RunReal(1.0);
    platform::Time::SetTimeScale(0.0f);  // paused after 1 s
    // Real time reaches 10.1 s while game time stays at 1.0 s, which puts the two deadlines on
    // opposite sides.
    RunReal(9.1);
    // The tree's 10 s of real time are over, its parts' 9 s of game time are not.
    EXPECT_EQ(tree.GetComponent<TreeMatChanger>(), nullptr);
    EXPECT_EQ(tree.layer(), 9) << "back on the layer it had";
    ASSERT_NE(crown.GetComponent<MatChangeScr>(), nullptr);
    EXPECT_LT(Alpha(Part(tree, "Crown")), 1.0f);
    platform::Time::SetTimeScale(1.0f);
    // Game time goes from 1.0 to 8.9 s here and to 9.1 s with the next run, either side of the
    // parts' 9 s.
    RunReal(7.9);
    EXPECT_NE(crown.GetComponent<MatChangeScr>(), nullptr) << "8.9 s of game time";
    RunReal(0.2);
    EXPECT_EQ(crown.GetComponent<MatChangeScr>(), nullptr);
    EXPECT_EQ(Alpha(Part(tree, "Crown")), 1.0f);
    EXPECT_EQ(crown.layer(), 4);
}

TEST_F(TreeSwapTest, EveryChipWaitsAWholeNumberOfSecondsFromFiveToNineteen) {
    std::set<float> waits;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        // Fixed seeds make the draws the same on each run. The wait is read straight after the
        // component is added, with no frame between, so it must be drawn by then.
        platform::Random::Seed(seed);
        platform::GameObject& chip = scene().CreateObject("Chip");
        const float wait = chip.AddComponent<ChipScript>().waitTimer;
        EXPECT_EQ(wait, std::floor(wait)) << "seed " << seed;
        waits.insert(wait);
        scene().Destroy(chip);
    }
    // The set is sorted, so its ends are the shortest and longest wait. Both bounds are included:
    // 19 − 5 + 1 = 15 values.
    EXPECT_EQ(*waits.begin(), 5.0f);
    EXPECT_EQ(*waits.rbegin(), 19.0f);
    EXPECT_EQ(waits.size(), 15u) << "every whole second between comes up";
}

TEST_F(TreeSwapTest, AChipHangsOnThenFallsFreeAndIsGoneThreeSecondsLater) {
    platform::GameObject& tree = Tree("Oak tree 1");
    platform::GameObject& chip = scene().CreateObject("Chip", &tree.transform());
    const float wait = chip.AddComponent<ChipScript>().waitTimer;
    // The wait is random, so the runs are measured from the value drawn: this stops 0.1 s before
    // the chip lets go, and the next run ends 0.1 s after.
    RunReal(wait - 0.1);
    EXPECT_EQ(chip.transform().parent(), &tree.transform());
    EXPECT_EQ(chip.GetComponent<platform::Rigidbody>(), nullptr);
    RunReal(0.2);
    EXPECT_EQ(chip.transform().parent(), nullptr) << "off its parent";
    EXPECT_NE(chip.GetComponent<platform::Rigidbody>(), nullptr) << "falling under physics";
    RunReal(ChipScript::kFallSeconds - 0.2);
    // The time is now wait + kFallSeconds − 0.1. From here the chip is looked up by name, since
    // its reference is no longer valid once it has been destroyed.
    EXPECT_NE(scene().Find("Chip"), nullptr);
    RunReal(0.2);
    EXPECT_EQ(scene().Find("Chip"), nullptr);
}

}  // namespace
