/*
 * Runs a ParticleSystem on a scene object in small fixed steps and checks emission, ageing,
 * motion, the looks over a lifetime and the billboards built from it. Particles come either from
 * the rate, while Run advances the time, or at once from Emit. Tests that follow particular
 * particles switch the rate off first, so that nothing else enters the count or the particle list.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/BillboardBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        system_.main.startLifetime = 2.0f;
        system_.main.startSpeed = 0.0f;
        system_.emission.rateOverTime = 10.0f;
    }

    void Run(float seconds, float step = 0.02f) {
        // The float sum of the steps drifts, so the small margin keeps rounding from adding a
        // step: 1 s at 0.02 s is 50 steps. A time that is no multiple of the step rounds up, so
        // 1.45 s runs 73 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) {
            system_.Simulate(step);
        }
    }

    Scene scene_;
    // The members must stay in this order, as each reference is initialised from the member above
    // it.
    GameObject& object_ = scene_.CreateObject("Smoke");
    ParticleSystem& system_ = object_.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRate) {
    EXPECT_TRUE(system_.isPlaying());
    Run(1.0f);
    EXPECT_EQ(system_.particleCount(), 10);
    // The first ten are still alive at 2 s, the oldest being 1.9 s old, so 10 + 45 = 55.
    system_.emission.rateOverTime = 45.0f;
    Run(1.0f);
    EXPECT_EQ(system_.particleCount(), 55);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    system_.emission.enabled = false;
    system_.Emit(5);
    Run(1.9f);
    EXPECT_EQ(system_.particleCount(), 5);
    Run(0.2f);
    EXPECT_EQ(system_.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StoppingOrSwitchingEmissionOffLetsTheLivingFinish) {
    Run(1.0f);
    system_.Stop();
    EXPECT_FALSE(system_.isPlaying());
    // Emitted every 0.1 s until 1 s, each living 2 s: at 2.45 s the first four are gone.
    Run(1.45f);
    EXPECT_EQ(system_.particleCount(), 6);
    system_.Play();
    system_.emission.enabled = false;
    Run(1.5f);
    EXPECT_EQ(system_.particleCount(), 0);
    // Emit still works while the emission module is off.
    system_.Emit(3);
    EXPECT_EQ(system_.particleCount(), 3);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    system_.main.maxParticles = 4;
    system_.Emit(10);
    EXPECT_EQ(system_.particleCount(), 4);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    system_.emission.enabled = false;
    system_.main.gravityModifier = 1.0f;
    system_.main.simulationSpace = SimulationSpace::World;
    system_.shape.radius = 0.0f;
    system_.Emit(1);
    Run(1.0f, 0.01f);
    EXPECT_NEAR(system_.particles()[0].velocity.y, -9.81f, 1e-3f);
    // Moving with the already updated velocity gives about -4.95 after 100 steps, the exact fall
    // is -4.905; the tolerance admits both.
    EXPECT_NEAR(system_.particles()[0].position.y, -4.95f, 0.1f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    system_.emission.enabled = false;
    system_.shape.radius = 0.0f;
    system_.main.simulationSpace = SimulationSpace::World;
    system_.Emit(1);
    // Switching the space after the emission makes WorldPositions read the same stored position in
    // another way: Local adds the emitter's place, World takes it as it is.
    system_.main.simulationSpace = SimulationSpace::Local;
    // Both read the emitter at the origin so far.
    EXPECT_EQ(system_.WorldPositions()[0], glm::vec3(0.0f));
    object_.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(system_.WorldPositions()[0], glm::vec3(10, 0, 0));
    system_.main.simulationSpace = SimulationSpace::World;
    EXPECT_EQ(system_.WorldPositions()[0], glm::vec3(0.0f));
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifetime) {
    system_.emission.enabled = false;
    system_.main.startColor = {1, 0.5f, 0.5f, 1};
    system_.main.startSize = 2.0f;
    system_.colorOverLifetime = {true, {1, 1, 1, 1}, {0, 0, 0, 0}};
    system_.sizeOverLifetime = {true, 1.0f, 3.0f};
    system_.Emit(1);
    Run(1.0f);
    const Particle& halfway = system_.particles()[0];
    // At 1 s of 2 s both curves are at their middle. The colour factor is 0.5, giving alpha 1 *
    // 0.5 and green 0.5 * 0.5; the size factor is 2, giving 2 * 2 = 4.
    EXPECT_NEAR(system_.ColorOf(halfway).w, 0.5f, 1e-4f);
    EXPECT_NEAR(system_.ColorOf(halfway).y, 0.25f, 1e-4f);
    EXPECT_NEAR(system_.SizeOf(halfway), 4.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, BillboardsFaceTheCameraFarthestFirst) {
    system_.emission.enabled = false;
    system_.main.simulationSpace = SimulationSpace::World;
    system_.main.startSize = 1.0f;
    system_.shape.radius = 0.0f;
    system_.main.startSpeed = 1.0f;
    system_.shape.angle = 0.0f;
    system_.Emit(1);
    Run(1.0f);
    system_.Emit(1);  // this one starts at the emitter, nearer the camera behind it
    BillboardBuilder builder({0, 0, -10}, {1, 0, 0}, {0, 1, 0});
    builder.AddParticles(system_);
    ASSERT_EQ(builder.vertices().size(), 8u);
    EXPECT_EQ(builder.indices().size(), 12u);
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-4f; };
    // Each particle takes four vertices and six indices. The older one has flown 1 m along z, so
    // it is 11 m from the camera and comes before the new one at 10 m. Corners lie half a size
    // away along the right and up vectors.
    EXPECT_TRUE(near(builder.vertices()[0].position, {-0.5f, -0.5f, 1.0f}));
    EXPECT_TRUE(near(builder.vertices()[2].position, {0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(near(builder.vertices()[4].position, {-0.5f, -0.5f, 0.0f}));
}

}  // namespace
}  // namespace platform
