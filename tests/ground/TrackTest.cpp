// Skid marks and the particle emitters that follow the drive direction.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ground/SandParticler.h"
#include "platform/core/MathUtil.h"
#include "platform/engine/Engine.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"
#include "vdx/VDX_Skidmarks.h"

namespace {

using mudtruck::VDX_Skidmarks;

// Gives each test an empty set of skid marks in the active scene. Sections are chained by index:
// AddSkidMark takes the index of the previous section, or -1 to start a track, and returns the one
// to pass next time.
class SkidmarksTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        engine = std::make_unique<platform::Engine>();
        marks = &platform::SceneManager::ActiveScene()
                     .CreateObject("Skidmarks")
                     .AddComponent<VDX_Skidmarks>();
    }
    // Lays a straight track along +z, one section every `spacing` metres; returns the last.
    int Track(int sections, float spacing, float x = 0.0f, int last = -1) {
        for (int i = 0; i < sections; ++i) {
            // Feeding the returned index back in is what joins each section to the one before it.
            last = marks->AddSkidMark({x, 0.0f, float(i) * spacing}, {0, 1, 0}, 0.8f, last);
        }
        return last;
    }

    std::unique_ptr<platform::Engine> engine;
    VDX_Skidmarks* marks = nullptr;
};

TEST_F(SkidmarksTest, SectionsJoinIntoQuadsOnceTheWheelHasMovedFarEnough) {
    const int first = marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 0.5f, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0.1f}, {0, 1, 0}, 0.5f, first), first);  // too close
    const int second = marks->AddSkidMark({0, 0, 1.0f}, {0, 1, 0}, 0.5f, first);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(marks->quadCount(), 1);
    // The mesh is read after a frame has run, while the quad count above is already right without
    // one.
    engine->Frame(0.02f);
    const platform::Mesh& mesh = *marks->mesh();
    // Two joined sections make one quad: two edge points from each, and two triangles of three
    // indices.
    ASSERT_EQ(mesh.vertices().size(), 4u);
    ASSERT_EQ(mesh.triangles().size(), 6u);
    for (const glm::vec4& colour : mesh.colors()) {
        EXPECT_NEAR(colour.w, 0.5f, 1e-3f);  // the intensity, barely faded yet
    }
    // Lying on the ground (lifted a little), as wide as a mark, facing up.
    EXPECT_NEAR(glm::distance(mesh.vertices()[0], mesh.vertices()[1]), marks->markWidth, 1e-5f);
    // Corners 0 and 1 are the two edges of one section, so this triangle runs across to the other
    // section, and the sign of its cross product shows which way it faces.
    const glm::vec3 a = mesh.vertices()[0], b = mesh.vertices()[3], c = mesh.vertices()[2];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);  // clockwise seen from above
    EXPECT_FLOAT_EQ(a.y, marks->groundOffset);
}

TEST_F(SkidmarksTest, ABrokenMarkStartsANewTrackWithNoQuadAcrossTheGap) {
    // Both calls start from -1, so each three-section track has two quads and nothing links x = 0
    // to x = 5.
    Track(3, 0.5f);
    Track(3, 0.5f, 5.0f);
    EXPECT_EQ(marks->markCount(), 6);
    EXPECT_EQ(marks->quadCount(), 4);
}

TEST_F(SkidmarksTest, TheOldestSectionsAreReusedSoTheCountStaysCapped) {
    marks->maxMarks = 8;
    // The index wraps at 8, so the last section lands in slot 3. Sections 12 to 19 remain; section
    // 12 followed section 11, whose slot 3 now holds section 19, which leaves seven quads for
    // eight sections.
    const int last = Track(20, 0.5f);
    EXPECT_EQ(marks->markCount(), 8);
    EXPECT_EQ(last, 19 % 8);
    EXPECT_EQ(marks->quadCount(), 7);  // the oldest kept section lost its predecessor
}

TEST_F(SkidmarksTest, MarksFadeAwayWithAge) {
    marks->fadeSeconds = 2.0f;
    Track(5, 0.5f);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(marks->mesh()->triangles().size(), 4u * 6u);
    // With the frame above this makes 61/60 s, just over half of the two-second fade, so 0.8 has
    // dropped to about 0.39, within the tolerance around 0.4.
    for (int i = 0; i < 60; ++i) {
        engine->Frame(1.0f / 60);
    }
    for (const glm::vec4& colour : marks->mesh()->colors()) {
        EXPECT_NEAR(colour.w, 0.8f * 0.5f, 0.02f);  // half-way through its fade
    }
    // The total is now 131/60 s, about 2.18 s, which is past the fade time, so the quads are gone
    // from the mesh.
    for (int i = 0; i < 70; ++i) {
        engine->Frame(1.0f / 60);
    }
    EXPECT_TRUE(marks->mesh()->triangles().empty());
}

class SandParticlerTest : public EngineTestBase {};

TEST_F(SandParticlerTest, EmittersTurnWithTheDriveDirectionAndKeepItWithoutTorque) {
    platform::Engine engine;
    platform::Scene& scene = platform::SceneManager::ActiveScene();
    platform::GameObject& wheel = scene.CreateObject("Wheel");
    auto& physics = wheel.AddComponent<platform::WheelCollider>();
    platform::GameObject& emitter = scene.CreateObject("Sand", &wheel.transform());
    emitter.AddComponent<mudtruck::SandParticler>();
    // Reads the rotation relative to the wheel afresh on each call, so it has to be called after
    // the frame that turns the emitter.
    const auto yaw = [&] { return platform::EulerAngles(emitter.transform().localRotation()).y; };
    physics.motorTorque = 10.0f;
    engine.Frame(0.02f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
    physics.motorTorque = -10.0f;
    engine.Frame(0.02f);
    EXPECT_NEAR(yaw(), 180.0f, 1e-3f);
    // Zero torque comes after the negative one on purpose: a kept direction reads 180 here,
    // whereas after a positive torque it could not be told from a reset to 0.
    physics.motorTorque = 0.0f;
    engine.Frame(0.02f);
    EXPECT_NEAR(yaw(), 180.0f, 1e-3f);
}

}  // namespace
