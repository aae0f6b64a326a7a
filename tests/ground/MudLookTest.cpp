// The look of mud on the wheels: tyre dirt and the clumps a spinning tyre heaps up.
#include <gtest/gtest.h>

#include <cmath>

#include "TestTruck.h"
#include "platform/core/MathUtil.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderNames.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::VDX_WheelCollider;
namespace shaders = platform::shaders;

constexpr size_t kRearLeft = 2;  // driven in two-wheel drive

platform::MaterialPtr Tyre(float blend) {
    auto material = std::make_shared<platform::Material>(std::string(shaders::kBlend2Textures));
    material->SetFloat(shaders::kBlend, blend);
    return material;
}

class MudLookTest : public EngineTestBase {
protected:
    // Gives the rear-left model a tyre renderer (a dirt-showing tyre and a plain rim) and a
    // child with a second tyre, before the wheel collects them half a second in.
    void DressRearLeft(float blend, float childBlend) {
        platform::GameObject& model = truck->wheel(kRearLeft).wheelModel->gameObject();
        tyre = Tyre(blend);
        model.AddComponent<platform::MeshRenderer>().SetSharedMaterials(
            {tyre, std::make_shared<platform::Material>()});
        platform::GameObject& child =
            platform::SceneManager::ActiveScene().CreateObject("Tread", &model.transform());
        child.AddComponent<platform::MeshRenderer>().SetSharedMaterial(Tyre(childBlend));
    }
    void Start(const std::string& ground) {
        TestTruck::Ground(ground);
        truck = std::make_unique<TestTruck>();
    }
    float Blend(size_t material) const {
        return truck->wheel(kRearLeft).myWheelMats[material]->GetFloat(shaders::kBlend);
    }

    std::unique_ptr<TestTruck> truck;
    platform::MaterialPtr tyre;
};

TEST_F(MudLookTest, TheWheelCollectsItsOwnCopiesOfTheBlendingTyresHalfASecondIn) {
    Start("GroundMaterials/Dirt");
    DressRearLeft(0.4f, 0.4f);
    truck->Frames(24);
    EXPECT_TRUE(truck->wheel(kRearLeft).myWheelMats.empty());
    truck->Frames(3);
    ASSERT_EQ(truck->wheel(kRearLeft).myWheelMats.size(), 2u);  // the rim is not one of them
    EXPECT_NE(truck->wheel(kRearLeft).myWheelMats[0], tyre);
    EXPECT_TRUE(truck->wheel(0).myWheelMats.empty());
}

// One physics step of tyre dirt, from the blend and revolutions before it.
float Dirtied(float blend, float rpm, bool mud) {
    const float turning = std::abs(rpm) / 80.0f;
    return mud ? platform::MoveTowards(blend, 1.0f, TestTruck::kStep * turning)
               : platform::MoveTowards(blend, 0.4f, TestTruck::kStep / 60.0f * turning);
}

TEST_F(MudLookTest, TyresDirtyOnlyWhileTheyTurnInMudAndNeverPastFull) {
    Start("GroundMaterials/DeepMud");
    DressRearLeft(0.4f, 0.4f);
    truck->Frames(30);
    TestTruck::Throttle(1.0f);
    VDX_WheelCollider& wheel = truck->wheel(kRearLeft);
    for (int frame = 0; frame < 400 && Blend(1) < 1.0f; ++frame) {
        const bool mud = wheel.forwardFrictionCurve.stiffness < 1.0f;
        const float before = Blend(1);
        const float rpm = wheel.wheelCollider().rpm();
        truck->Frame();
        ASSERT_FLOAT_EQ(Blend(1), Dirtied(before, rpm, mud)) << "frame " << frame;
        ASSERT_EQ(Blend(0), Blend(1));  // both started at 0.4 and move together
    }
    EXPECT_EQ(Blend(1), 1.0f);
    EXPECT_EQ(tyre->GetFloat(shaders::kBlend), 0.4f);  // the shared material is untouched
}

TEST_F(MudLookTest, OnFirmGroundTyresCleanSixtyTimesSlowerDownToFourTenths) {
    Start("GroundMaterials/Dirt");
    DressRearLeft(1.0f, 1.0f);
    truck->Frames(30);
    TestTruck::Throttle(1.0f);
    VDX_WheelCollider& wheel = truck->wheel(kRearLeft);
    for (int frame = 0; frame < 200; ++frame) {
        const float before = Blend(0);
        const float rpm = wheel.wheelCollider().rpm();
        truck->Frame();
        ASSERT_FLOAT_EQ(Blend(0), Dirtied(before, rpm, false)) << "frame " << frame;
    }
    EXPECT_LT(Blend(0), 1.0f);
    EXPECT_GT(Blend(0), 0.4f);
}

TEST_F(MudLookTest, WhenTheFirstTyreIsAtTheTargetNoneOfThemMoves) {
    Start("GroundMaterials/Dirt");
    DressRearLeft(0.4f, 1.0f);  // the first is already as clean as firm ground makes it
    truck->Frames(30);
    TestTruck::Throttle(1.0f);
    truck->Frames(150);
    ASSERT_GT(std::abs(truck->wheel(kRearLeft).wheelCollider().rpm()), 10.0f);
    EXPECT_EQ(Blend(0), 0.4f);
    EXPECT_EQ(Blend(1), 1.0f);
}

class ClumpTest : public MudLookTest {
protected:
    void SetUp() override {
        MudLookTest::SetUp();
        clump = &templates.CreateObject("Clump");
        Start("GroundMaterials/Mud");
        truck->car->_wheelTypeChoise = mudtruck::VDX_CarControllerV3::WheelType::AWD;
        truck->wheel(kRearLeft).Camur = {*clump};
    }
    // Copies of the clump template in the running scene.
    std::vector<platform::GameObject*> Clumps() const {
        std::vector<platform::GameObject*> found;
        for (platform::Transform* t :
             platform::SceneManager::ActiveScene().FindObjectsOfType<platform::Transform>()) {
            if (t->gameObject().name() == "Clump(Clone)") {
                found.push_back(&t->gameObject());
            }
        }
        return found;
    }

    platform::Scene templates{"Templates", -1, true};
    platform::GameObject* clump = nullptr;
};

TEST_F(ClumpTest, AStandingWheelStillMakesClumpsButTheGrowingOneStaysFlat) {
    truck->Frames(40);
    VDX_WheelCollider& wheel = truck->wheel(kRearLeft);
    ASSERT_TRUE(wheel.inmud);
    ASSERT_TRUE(wheel.CurrentCamur);
    EXPECT_LT(wheel.CurrentCamur->transform().localScale().x, 0.01f);
    EXPECT_GE(wheel.yukselt, 0.6f);
    EXPECT_LE(wheel.yukselt, 1.0f);
    // The draws before it gave small clumps that stick to the tyre.
    const platform::Transform& model = *wheel.wheelModel;
    for (platform::GameObject* c : Clumps()) {
        if (c == wheel.CurrentCamur.get()) {
            continue;
        }
        EXPECT_EQ(c->transform().parent(), &model);
        const float scale = c->transform().lossyScale().x;
        EXPECT_GE(scale, 0.2f - 1e-5f);
        EXPECT_LE(scale, 0.4f + 1e-5f);
    }
}

TEST_F(ClumpTest, ASpinningWheelGrowsOneClumpAtATimeAndLeavesItBehindAsAMound) {
    TestTruck::Throttle(1.0f);
    VDX_WheelCollider& wheel = truck->wheel(kRearLeft);
    platform::GameObject* growing = nullptr;
    int mounds = 0;
    for (int frame = 0; frame < 1500 && mounds < 2; ++frame) {
        truck->Frame();
        platform::GameObject* now = wheel.CurrentCamur.get();
        if (growing != nullptr && now != growing) {
            // Let go: more than 1.5 from the wheel, and left where it lay.
            EXPECT_GT(glm::distance(growing->transform().position(), wheel.transform().position()),
                      1.5f);
            EXPECT_EQ(growing->transform().parent(), nullptr);
            ++mounds;
        }
        if (now != nullptr) {
            EXPECT_LE(now->transform().localScale().x, wheel.yukselt);
        }
        growing = now;
    }
    EXPECT_EQ(mounds, 2);
}

}  // namespace
