// What the wheel takes from the ground under it: grip, damping, sound, particles, mud.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestTruck.h"
#include "ground/TerrainSurface.h"
#include "ground/VDX_GroundMaterials.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"
#include "truck/VDX_Settings.h"
#include "vdx/VDX_Skidmarks.h"

namespace {

using mudtruck::GroundMaterialFrictions;
using mudtruck::VDX_GroundMaterials;
using mudtruck::VDX_Settings;
using mudtruck::VDX_WheelCollider;

constexpr size_t kRearLeft = 2;  // not touched by the controller's traction aid

class GroundTest : public EngineTestBase {
protected:
    static VDX_GroundMaterials& Table() { return *VDX_GroundMaterials::Instance(); }
    static const std::string& PathOf(size_t entry) {
        return Table().frictions[entry].groundMaterial.path();
    }
    // Compares what the wheel ended up with against one table entry. Values taken over as they
    // stand must match exactly; the sideways stiffness is a product with the traction factor, so
    // it is compared with float tolerance. Mud is not a field of the entry but follows from a
    // forward stiffness below 1.
    static void ExpectSurface(VDX_WheelCollider& wheel, const GroundMaterialFrictions& ground) {
        const platform::WheelCollider& physics = wheel.wheelCollider();
        EXPECT_EQ(physics.forwardFriction.stiffness, ground.forwardStiffness);
        EXPECT_FLOAT_EQ(physics.sidewaysFriction.stiffness,
                        ground.sidewaysStiffness * wheel.tractionHelpedSidewaysStiffness);
        EXPECT_EQ(physics.wheelDampingRate, ground.damp);
        EXPECT_EQ(wheel.audioClip, ground.groundSound);
        EXPECT_EQ(wheel.inmud, ground.forwardStiffness < 1.0f);
    }
};

TEST_F(GroundTest, TheTableHoldsFirmGroundsAndTwoMudsEachWithMaterialParticlesAndSound) {
    TestTruck::RegisterClasses();  // the particle templates hold game components
    std::set<std::string> materials;
    int muds = 0;
    for (const GroundMaterialFrictions& ground : Table().frictions) {
        ASSERT_NE(ground.groundMaterial.get(), nullptr);
        // A set, so entries that share a material count once. The loop over names below then asks
        // only that each one is present and lets the table hold others, while the number of muds
        // is fixed at two.
        materials.insert(ground.groundMaterial.path());
        muds += ground.forwardStiffness < 1.0f ? 1 : 0;
        std::string problem;
        const platform::GameObject* particles =
            platform::TemplateLibrary::Get(ground.groundParticles, problem);
        ASSERT_NE(particles, nullptr) << problem;
        EXPECT_NE(particles->GetComponentInChildren<platform::ParticleSystem>(), nullptr);
        ASSERT_NE(ground.groundSound, nullptr) << ground.groundMaterial.path();
        EXPECT_GT(ground.groundSound->length(), 1.0f);
    }
    EXPECT_EQ(muds, 2);
    for (const char* name : {"Dirt", "Grass", "Sand", "Snow", "Gravel", "Mud", "DeepMud"}) {
        EXPECT_TRUE(materials.count(std::string("GroundMaterials/") + name)) << name;
    }
    EXPECT_GE(Table().frictions[0].forwardStiffness, 1.0f);  // the fallback is firm
    // MakeTerrain takes its layer count from this list, so the two lengths have to stay equal for
    // a layer number to serve as an entry number in the terrain tests.
    EXPECT_EQ(Table().terrainSplatMapIndex.size(), Table().frictions.size());
}

// The parameter is an index into the friction table, so the order of the entries matters to this
// suite and to the tests that name an entry by number.
class SurfaceTest : public GroundTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(SurfaceTest, EachSurfaceGivesTheWheelItsGripDampingAndSound) {
    TestTruck::Ground(PathOf(GetParam()));
    TestTruck truck;
    // With a factor of 1 the product would equal the plain sideways stiffness, and a wheel that
    // left the factor out would still pass. The rear-left wheel is used so that the controller
    // doesn't overwrite the value.
    truck.wheel(kRearLeft).tractionHelpedSidewaysStiffness = 0.5f;
    truck.Frames(8);
    ExpectSurface(truck.wheel(kRearLeft), Table().frictions[GetParam()]);
}

// Dirt, grass, sand, snow, gravel, mud, deep mud.
INSTANTIATE_TEST_SUITE_P(Entries, SurfaceTest, ::testing::Range(size_t{0}, size_t{7}));

TEST_F(GroundTest, AnUnknownSurfaceKeepsTheTyresOwnGripWithTheFirstEntrysDampingAndSound) {
    TestTruck::Ground("GroundMaterials/Terrain");  // the terrain's, but there is no terrain
    TestTruck truck;
    truck.Frames(8);
    VDX_WheelCollider& wheel = truck.wheel(kRearLeft);
    // The fallback is split: grip comes from the wheel's own original stiffness, while damping and
    // sound come from entry 0. Grip taken from entry 0 as well would show here whenever the two
    // stiffnesses differ.
    EXPECT_EQ(wheel.wheelCollider().forwardFriction.stiffness, wheel.orgForwardStiffness);
    EXPECT_EQ(wheel.wheelCollider().wheelDampingRate, Table().frictions[0].damp);
    EXPECT_EQ(wheel.audioClip, Table().frictions[0].groundSound);
    EXPECT_FALSE(wheel.inmud);
}

class MudThresholdTest : public GroundTest,
                         public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(MudThresholdTest, ASurfaceIsMudExactlyWhenItsForwardStiffnessIsBelowOne) {
    // Edits the shared table in place, so it has to happen before the truck is built and its
    // wheels read the entry.
    Table().frictions[0].forwardStiffness = GetParam().first;
    TestTruck::Ground(PathOf(0));
    TestTruck truck;
    truck.Frames(8);
    for (VDX_WheelCollider* wheel : truck.wheels) {
        EXPECT_EQ(wheel->inmud, GetParam().second);
    }
    // The mud flag must also reach the truck's screen, not just its wheels.
    EXPECT_EQ(truck.screen->Muddy, GetParam().second);
}

// 0.9999 and 1.0 sit on either side of the limit: the comparison is strict, so exactly 1 is firm
// ground.
INSTANTIATE_TEST_SUITE_P(Stiffness, MudThresholdTest,
                         ::testing::Values(std::pair{0.5f, true}, std::pair{0.9999f, true},
                                           std::pair{1.0f, false}, std::pair{1.2f, false}));

// A flat terrain, 64 m square with its corner at (−32, 0, −32), painted by layer.
class TerrainGroundTest : public GroundTest {
protected:
    // Builds the ground in the order its parts depend on each other: the terrain's size and
    // heights, then the surface that paints layers on it, then the collider that shares the
    // terrain's data. The 17 x 17 heights span 16 squares of 4 m, and 32 alphamap cells over 64 m
    // make cells of 2 m. An empty patch list is allowed.
    platform::Terrain& MakeTerrain(const std::vector<mudtruck::TerrainPatch>& patches) {
        platform::GameObject& object =
            platform::SceneManager::ActiveScene().CreateObject("Terrain");
        object.transform().SetPosition({-32.0f, 0.0f, -32.0f});
        auto& terrain = object.AddComponent<platform::Terrain>();
        terrain.resolution = 17;
        terrain.size = {64.0f, 10.0f, 64.0f};
        terrain.heights.assign(17 * 17, 0.0f);
        auto& surface = object.AddComponent<mudtruck::TerrainSurface>();
        surface.alphamapResolution = 32;
        surface.layerCount = int(Table().terrainSplatMapIndex.size());
        surface.patches = patches;
        // Called by hand once the resolution, layer count and patches are set, since they are what
        // it has to work from.
        surface.Awake();
        auto& collider = object.AddComponent<platform::TerrainCollider>();
        collider.terrainData = terrain.terrainData();
        // The same material that gives an unknown surface when there is no terrain; here it leads
        // the wheel to the painted layers instead.
        collider.sharedMaterial.Assign("GroundMaterials/Terrain");
        return terrain;
    }
};

TEST_F(TerrainGroundTest, TheMixIsTheWeightsOfTheOneCellUnderThePoint) {
    platform::Terrain& terrain = MakeTerrain({{5, {10.0f, 10.0f}, {20.0f, 20.0f}}});
    // Relative to the terrain's corner this is x = 15, z = 12, which falls in cell (7, 6), inside
    // the patch that starts at 10. The height of 3 above the flat ground plays no part.
    auto mix = mudtruck::TerrainSurface::GetTextureMix({-32.0f + 15.0f, 3.0f, -32.0f + 12.0f});
    ASSERT_EQ(mix.size(), Table().terrainSplatMapIndex.size());
    EXPECT_EQ(mix[5], 1.0f);
    EXPECT_EQ(mix[0], 0.0f);
    // Cells are 2 m: x = 9.99 truncates into cell 4, whose centre lies outside the patch.
    mix = mudtruck::TerrainSurface::GetTextureMix(terrain, {-32.0f + 9.99f, 0.0f, -32.0f + 15.0f});
    EXPECT_EQ(mix[0], 1.0f);
    // x = 40 is past the edge at 32, and a point off the terrain gives an empty mix, so callers
    // must check before indexing.
    EXPECT_TRUE(mudtruck::TerrainSurface::GetTextureMix({40.0f, 0.0f, 0.0f}).empty());
    // The far corner is 64 m in, and 64 / 2 = 32 is one past the last cell, 31. It must still give
    // a full mix rather than an empty one.
    EXPECT_EQ(mudtruck::TerrainSurface::GetTextureMix({32.0f, 0.0f, 32.0f}).size(), mix.size());
}

TEST_F(TerrainGroundTest, OnTheTerrainTheLayerUnderTheWheelPicksItsSurface) {
    MakeTerrain({{5, {0.0f, 0.0f}, {64.0f, 64.0f}}});  // all mud
    TestTruck truck;
    truck.Frames(8);
    ExpectSurface(truck.wheel(kRearLeft), Table().frictions[5]);
}

TEST_F(TerrainGroundTest, AHalfWeightDoesNotCountAndTheTyreKeepsItsOwnGrip) {
    platform::Terrain& terrain = MakeTerrain({});
    const int layers = terrain.terrainData()->alphamapLayers();
    std::vector<float> weights(size_t(32 * 32 * layers), 0.0f);
    for (size_t cell = 0; cell < 32 * 32; ++cell) {
        // Weights are stored cell by cell with the layers side by side: with 7 layers, layer 5 of
        // cell 3 is at 3 * 7 + 5 = 26. Both halves go to muds, so a wheel that accepted either
        // layer would report mud and fail below.
        weights[cell * size_t(layers) + 5] = 0.5f;
        weights[cell * size_t(layers) + 6] = 0.5f;
    }
    ASSERT_TRUE(terrain.terrainData()->SetAlphamaps(32, layers, weights));
    TestTruck truck;
    truck.Frames(8);
    VDX_WheelCollider& wheel = truck.wheel(kRearLeft);
    EXPECT_EQ(wheel.wheelCollider().forwardFriction.stiffness, wheel.orgForwardStiffness);
    EXPECT_FALSE(wheel.inmud);
}

// At a quality level that shows particles.
class ParticleTest : public GroundTest {
protected:
    void SetUp() override {
        GroundTest::SetUp();
        // The quality level is stored before a test builds its truck, so the wheels find it when
        // they set up their particles.
        platform::PreferenceStore::Open(folder / "preferences.json");
        platform::PreferenceStore::SetInt("Qlty", 2);
    }
    void TearDown() override {
        // Closed before the base class tears down, and while the temporary folder still exists:
        // that member is destroyed only after TearDown.
        platform::PreferenceStore::Close();
        GroundTest::TearDown();
    }

    TempDirectory folder;
};

TEST_F(ParticleTest, ASlippingWheelThrowsTheParticlesOfItsSurfaceOnly) {
    TestTruck::Ground(PathOf(2));  // sand: particles above a slip of 0.2
    TestTruck truck;
    truck.Frames(8);
    VDX_WheelCollider& wheel = truck.wheel(kRearLeft);
    // One particle system for each table entry, in the same order, which is what lets the loop
    // below match index 2 to sand.
    ASSERT_EQ(wheel.allWheelParticles.size(), Table().frictions.size());
    for (const auto& particles : wheel.allWheelParticles) {
        EXPECT_FALSE(particles->emission.enabled);
    }
    truck.body->SetVelocity({4.0f, 0.0f, 0.0f});  // sliding sideways
    truck.Frames(3);
    // Asserted first, with a margin over sand's 0.2, because without enough slip the particle
    // checks below would say nothing about the surface.
    ASSERT_GT(wheel.wheelSlipAmountSideways, 0.25f);
    for (size_t i = 0; i < wheel.allWheelParticles.size(); ++i) {
        EXPECT_EQ(wheel.allWheelParticles[i]->emission.enabled, i == 2) << i;
    }
    EXPECT_GE(wheel.lastSkidmark, 0);  // and it marks the ground
    ASSERT_TRUE(wheel.skidmarks);
    EXPECT_GT(wheel.skidmarks->markCount(), 0);
}

TEST_F(ParticleTest, WithParticlesAndSkidMarksSwitchedOffNoneAreMade) {
    // The lowest quality has no particles; the flag is already off from an earlier stage.
    platform::PreferenceStore::SetInt("Qlty", 0);
    VDX_Settings::Instance()->dontUseAnyParticleEffects = true;
    VDX_Settings::Instance()->dontUseSkidmarks = true;
    TestTruck::Ground(PathOf(5));
    TestTruck truck;
    truck.Frames(8);
    EXPECT_TRUE(truck.wheel(0).allWheelParticles.empty());
    EXPECT_FALSE(truck.wheel(0).skidmarks);
    // Switching the effects off must not stop the surface lookup: the wheel still knows it is in
    // mud.
    EXPECT_TRUE(truck.wheel(0).inmud);
}

TEST_F(GroundTest, TheWheelsShareOneGroundSoundThatSpinningInMudPlays) {
    TestTruck::Ground(PathOf(6));
    TestTruck truck;
    TestTruck::Throttle(1.0f);
    // Long enough under full throttle for the wheels to spin up in deep mud, since the sound
    // depends on slip.
    truck.Frames(150);
    platform::AudioSource* source = truck.wheel(0).audioSource.get();
    ASSERT_NE(source, nullptr);
    for (VDX_WheelCollider* wheel : truck.wheels) {
        // Compares addresses: one source serves all the wheels, so a change made through one wheel
        // is heard for the whole truck.
        EXPECT_EQ(wheel->audioSource.get(), source);
    }
    EXPECT_EQ(source->gameObject().name(), "Skid Sound AudioSource");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), Table().frictions[6].groundSound.get());
    EXPECT_GT(source->volume, 0.0f);
    EXPECT_LT(source->pitch, 1.0f);
}

}  // namespace
