#include <gtest/gtest.h>

#include <cstring>
#include <glm/geometric.hpp>
#include <memory>
#include <random>

#include "platform/graphics/TerrainData.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

namespace platform::test {
namespace {

bool Same(const RayResult& a, const RayResult& b) {
    return std::memcmp(&a.point, &b.point, sizeof(a.point)) == 0 &&
           std::memcmp(&a.normal, &b.normal, sizeof(a.normal)) == 0 &&
           std::memcmp(&a.distance, &b.distance, sizeof(a.distance)) == 0 &&
           a.collider == b.collider && a.object == b.object;
}

// A patch of ground with what stands on it at a stage: terrain, a road slab, turned crates,
// rocks, a post, a trigger zone on its own layer, a hidden box, and a truck-like body of two
// boxes; many short rays around it, as wheels cast them.
class RayQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        auto data = std::make_shared<TerrainData>(33, glm::vec3(32.0f, 4.0f, 32.0f));
        std::vector<float> heights(33 * 33);
        for (int j = 0; j < 33; ++j) {
            for (int i = 0; i < 33; ++i) {
                heights[size_t(j) * 33 + size_t(i)] = 0.05f + 0.025f * float((i * 7 + j * 3) % 5);
            }
        }
        data->SetHeights(heights);
        GameObject& terrain = scene().CreateObject("Terrain");
        terrain.transform().SetPosition({-16.0f, -1.0f, -16.0f});
        terrain.AddComponent<TerrainCollider>().terrainData = data;
        Box("Road", {0.0f, -0.2f, 0.0f}, {3.0f, 0.4f, 30.0f});
        const glm::quat turn = glm::angleAxis(0.6f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)));
        for (int i = 0; i < 6; ++i) {
            Box("Crate " + std::to_string(i), {float(i) * 1.7f - 4.0f, 0.3f, float(i % 3) - 1.0f},
                glm::vec3(0.8f), turn);
            GameObject& rock = scene().CreateObject("Rock " + std::to_string(i));
            rock.transform().SetPosition({float(i) - 3.0f, 0.1f, float(i % 2) * 2.0f + 1.5f});
            rock.AddComponent<SphereCollider>().radius = 0.5f;
        }
        GameObject& post = scene().CreateObject("Post");
        post.transform().SetPosition({1.2f, 0.5f, -2.0f});
        post.AddComponent<CapsuleCollider>();
        GameObject& zone = Box("Zone", {0.0f, 0.0f, 3.0f}, {4.0f, 1.0f, 2.0f});
        zone.GetComponent<BoxCollider>()->isTrigger = true;
        zone.SetLayer(3);
        Box("Hidden", {-2.0f, 0.2f, -3.0f}, glm::vec3(1.0f)).SetLayer(Physics::kIgnoreRaycastLayer);
        GameObject& truck = scene().CreateObject("Truck");
        truck.transform().SetPosition({0.5f, 1.0f, 0.0f});
        Body(truck).isKinematic = true;
        Box("Cab", {0.5f, 1.2f, 1.5f}, {2.0f, 1.0f, 1.5f})
            .transform()
            .SetParent(&truck.transform());
        Box("Bed", {0.5f, 1.0f, -1.0f}, {2.0f, 0.4f, 3.0f})
            .transform()
            .SetParent(&truck.transform());
        Step();
        world_ = &PhysicsWorld::Find(scene())->collisionWorld();
    }

    const btCollisionWorld* world_ = nullptr;
};

// A ray served from a neighbourhood finds exactly what the tree walk finds: the same
// collider, point, normal and distance, bit for bit, whatever the mask, triggers or body
// left out; and a ray too long for it, or outside it, is still answered.
TEST_F(RayQueryTest, NeighbourhoodRaysHitWhatTheTreeWalkHits) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-6.0f, 6.0f);
    std::uniform_real_distribution<float> height(-0.5f, 2.5f);
    std::uniform_real_distribution<float> lean(-0.4f, 0.4f);
    std::uniform_real_distribution<float> length(0.2f, 5.0f);
    const BodyRecord* truck = nullptr;
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i) {
        if (const BodyRecord* body = BodyOwner(world_->getCollisionObjectArray()[i])) {
            truck = body;
        }
    }
    ASSERT_NE(truck, nullptr);
    RayNeighbourhood near;
    int hits = 0;
    for (int i = 0; i < 6000; ++i) {
        RayRequest ray;
        ray.origin = {across(random), height(random), across(random)};
        ray.direction = glm::normalize(glm::vec3(lean(random), -1.0f, lean(random)));
        if (i % 5 == 4) {
            ray.direction = glm::normalize(glm::vec3(across(random), lean(random), across(random)));
        }
        ray.maxDistance = length(random);
        ray.layerMask = i % 3 == 0 ? Physics::kAllLayers : Physics::kDefaultRaycastLayers;
        ray.hitTriggers = i % 2 == 0;
        ray.ignoreBody = i % 4 == 0 ? truck : nullptr;
        RayResult walked;
        RayResult served;
        const bool walkedHit = RayQuery::Closest(*world_, ray, walked);
        const bool servedHit = RayQuery::Closest(*world_, ray, served, &near);
        ASSERT_EQ(walkedHit, servedHit) << "ray " << i;
        if (walkedHit) {
            ASSERT_TRUE(Same(walked, served)) << "ray " << i;
            ++hits;
        }
        if (i % 500 == 0) {
            near.Clear();
        }
    }
    EXPECT_GT(hits, 3000);
}

// The world's own neighbourhood follows its objects: one that leaves, one that comes and a
// body that moves are seen by the very next short ray, also when the truck's wheel cast its
// ray round it during the step.
TEST_F(RayQueryTest, WorldRaysFollowObjectsThatComeGoAndMove) {
    const auto groundUnder = [](glm::vec3 at) {
        RaycastHit hit;
        if (!Physics::Raycast(at, {0.0f, -1.0f, 0.0f}, hit, 3.0f)) {
            return std::string("none");
        }
        return hit.collider->gameObject().name();
    };
    const glm::vec3 overCrate{-4.0f, 1.5f, -1.0f};
    EXPECT_EQ(groundUnder(overCrate), "Crate 0");
    scene().Destroy(*scene().Find("Crate 0"));
    scene().FlushDestroyed();
    EXPECT_EQ(groundUnder(overCrate), "Terrain");
    Box("Plank", {-4.0f, 0.8f, -1.0f}, {1.0f, 0.1f, 1.0f});
    EXPECT_EQ(groundUnder(overCrate), "Plank");

    GameObject& wheel = scene().CreateObject("Wheel", &scene().Find("Truck")->transform());
    wheel.AddComponent<WheelCollider>().radius = 0.5f;
    GameObject& ball = scene().CreateObject("Ball");
    ball.transform().SetPosition({5.0f, 0.6f, 5.0f});
    ball.AddComponent<SphereCollider>().radius = 0.3f;
    Rigidbody& body = Body(ball);
    body.useGravity = false;
    EXPECT_EQ(groundUnder({5.0f, 1.5f, 5.0f}), "Ball");
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    Step(5);
    EXPECT_EQ(groundUnder({5.0f, 1.5f, 5.0f}), "Terrain");
    EXPECT_EQ(groundUnder({5.0f, 1.5f, 6.0f}), "Ball");
    // From beyond the wheel's neighbourhood into it within the step that gathered it.
    GameObject& shot = scene().CreateObject("Shot");
    shot.transform().SetPosition({3.0f, 0.6f, 20.0f});
    shot.AddComponent<SphereCollider>().radius = 0.3f;
    Rigidbody& flying = Body(shot);
    flying.useGravity = false;
    Step();
    flying.SetVelocity({0.0f, 0.0f, -700.0f});
    Step();
    EXPECT_EQ(groundUnder({3.0f, 1.5f, 6.0f}), "Shot");
}

}  // namespace
}  // namespace platform::test
