/*
 * Checks the two halves of skipping hidden sky: the dome's triangles are ordered so that a prefix
 * of the indices covers what reaches above a floor, and the floor chosen for a camera hides no
 * visible sky. A floor is the y of a view direction, and -1 stands for no floor, as nothing points
 * lower than straight down. The fixture sets a camera over hilly terrain, and the tests compare
 * SkyDome::Floor with rays marched against the sampled ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SkyDome.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

TEST(SkyDomeTest, TheFirstIndicesAreTheTrianglesReachingAboveTheFloor) {
    const SkyDome dome;
    const std::vector<glm::vec3>& vertices = dome.mesh()->vertices();
    const std::vector<uint32_t>& triangles = dome.mesh()->triangles();
    EXPECT_EQ(dome.IndicesAbove(-1.0f), triangles.size());
    for (const float floor : {-0.7f, -0.3f, -0.05f, 0.0f, 0.4f}) {
        const size_t drawn = dome.IndicesAbove(floor);
        for (size_t t = 0; t < triangles.size(); t += 3) {
            const float top = std::max({vertices[triangles[t]].y, vertices[triangles[t + 1]].y,
                                        vertices[triangles[t + 2]].y});
            // The macro splits its arguments at the comma, so this compares (t < drawn) with (top
            // > floor). A triangle is in the prefix exactly when its highest corner is above the
            // floor; one that just touches it is left out.
            EXPECT_EQ(t<drawn, top> floor) << "floor " << floor << ", triangle " << t / 3;
        }
    }
}

class SkyFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static state that sets the view's shape, so TearDown puts it back for
        // other tests.
        Screen::SetSize(1280, 720);
        GameObject& ground = scene_.CreateObject("Ground");
        // With a size of 200 m this corner centres the terrain on the origin, giving the limits of
        // 100 that MeetsGround tests against.
        ground.transform().SetPosition({-100, 5, -100});
        terrain_ = &ground.AddComponent<Terrain>();
        terrain_->resolution = 65;
        terrain_->size = {200, 10, 200};
        terrain_->hills = 6.0f;
        camera_ = &scene_.CreateObject("Camera").AddComponent<Camera>();
    }
    void TearDown() override { Screen::Reset(); }

    // Places the eye `height` metres above the ground at (x, z).
    void EyeAbove(float x, float z, float height) {
        // SampleHeight gives a world height, the terrain's own y included, so the clearance is
        // simply added to it.
        camera_->transform().SetPosition({x, terrain_->SampleHeight({x, 0, z}) + height, z});
    }

    // Whether a ray from the eye meets the ground before leaving the terrain or the far plane.
    bool MeetsGround(glm::vec3 direction) {
        const glm::vec3 eye = camera_->transform().position();
        // Marches in steps of 0.25 along the ray. Leaving the terrain's sides counts as a miss
        // even if the ray would have come down further out.
        for (float along = 0.0f; along < camera_->farClipPlane; along += 0.25f) {
            const glm::vec3 at = eye + direction * along;
            if (std::abs(at.x) > 100.0f || std::abs(at.z) > 100.0f) {
                return false;
            }
            if (at.y < terrain_->SampleHeight(at)) {
                return true;
            }
        }
        return false;
    }

    Scene scene_;
    Terrain* terrain_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(SkyFloorTest, EveryRayInViewBelowTheFloorMeetsTheGround) {
    struct Case {
        glm::vec2 at;
        float height;
        float heading;  // degrees about y, 0 along +z
        float pitch;    // degrees down
        float far;
    };
    // Middle, near a side looking in and looking out, looking straight down, a short far plane.
    for (const Case c :
         {Case{{0, 0}, 3.0f, 30.0f, 10.0f, 1000.0f}, Case{{70, -40}, 12.0f, 250.0f, 20.0f, 1000.0f},
          Case{{-30, 90}, 2.0f, 180.0f, 5.0f, 1000.0f}, Case{{-30, 90}, 2.0f, 0.0f, 50.0f, 1000.0f},
          Case{{20, 20}, 20.0f, 90.0f, 90.0f, 1000.0f},
          Case{{10, 10}, 4.0f, 120.0f, 15.0f, 40.0f}}) {
        EyeAbove(c.at.x, c.at.y, c.height);
        // The angles are pitch about x, then heading about y; a positive pitch looks down.
        camera_->transform().SetRotation(glm::quat(glm::radians(glm::vec3(c.pitch, c.heading, 0))));
        camera_->farClipPlane = c.far;
        const float floor = SkyDome::Floor(*terrain_, *camera_);
        SCOPED_TRACE("at " + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + " heading " +
                     std::to_string(c.heading) + ", floor " + std::to_string(floor));
        EXPECT_LT(floor, 0.0f);
        int below = 0;
        // A 13 by 13 grid over the viewport, edges and corners included, where rays are most
        // likely to slip past the ground.
        for (int v = 0; v <= 12; ++v) {
            for (int u = 0; u <= 12; ++u) {
                const Ray ray = camera_->ViewportPointToRay({float(u) / 12.0f, float(v) / 12.0f});
                if (ray.direction.y < floor) {
                    ++below;
                    EXPECT_TRUE(MeetsGround(ray.direction))
                        << "ray " << ray.direction.x << " " << ray.direction.y << " "
                        << ray.direction.z;
                }
            }
        }
        // Without a ray below the floor the checks above would pass without testing anything, as
        // they would for a floor of -1.
        EXPECT_GT(below, 0);
    }
}

TEST_F(SkyFloorTest, NoFloorWhereTheTerrainCannotVouchForTheRays) {
    EyeAbove(0, 0, 3.0f);
    // Shows that this pose does have a floor, so each -1 below comes from the one thing changed.
    ASSERT_GT(SkyDome::Floor(*terrain_, *camera_), -1.0f);
    // Beyond the terrain's side.
    camera_->transform().SetPosition({130, 40, 0});
    EXPECT_EQ(SkyDome::Floor(*terrain_, *camera_), -1.0f);
    // So near the ground that the near plane may cut it open.
    EyeAbove(0, 0, 0.2f);
    EXPECT_EQ(SkyDome::Floor(*terrain_, *camera_), -1.0f);
    // A turned terrain.
    EyeAbove(0, 0, 3.0f);
    // The eye went back to the good pose first, which leaves the turn as the only difference.
    terrain_->transform().SetRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
    EXPECT_EQ(SkyDome::Floor(*terrain_, *camera_), -1.0f);
}

}  // namespace
}  // namespace platform
