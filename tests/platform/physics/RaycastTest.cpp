/*
 * Casts rays at small scenes of known geometry and checks which collider is reported, where and at
 * what distance. The shared scene is a row of boxes along +z that differ in layer and trigger
 * flag, so each mask or filter has one expected answer. Many tests cast without stepping first, so
 * queries have to see objects, layers and parents as they stand at the call. Other tests add their
 * own terrain, mesh or compound body, mostly away from the row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/graphics/Mesh.h"
#include "platform/graphics/TerrainData.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/TerrainCollider.h"

namespace platform::test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Boxes two metres apart along +z: "Near" (layer 0), "Hidden" (layer 2), "Zone" (a trigger
    // on layer 3), "Far" (layer 5).
    void SetUp() override {
        PhysicsTest::SetUp();
        // Each box is 0.5 m wide, so its front face lies 0.25 m before its centre: a ray from the
        // origin meets the four at 1.75, 3.75, 5.75 and 7.75 m.
        Box("Near", {0.0f, 0.0f, 2.0f}, glm::vec3(0.5f));
        Box("Hidden", {0.0f, 0.0f, 4.0f}, glm::vec3(0.5f)).SetLayer(Physics::kIgnoreRaycastLayer);
        GameObject& zone = Box("Zone", {0.0f, 0.0f, 6.0f}, glm::vec3(0.5f));
        zone.GetComponent<BoxCollider>()->isTrigger = true;
        zone.SetLayer(3);
        Box("Far", {0.0f, 0.0f, 8.0f}, glm::vec3(0.5f)).SetLayer(5);
    }

    // Casts from the origin down the row and returns the name of the closest accepted collider, or
    // "none", so that a case can be compared as text.
    static std::string FirstHit(
        uint32_t mask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        float length = Physics::kInfinity) {
        RaycastHit hit;
        if (!Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, length, mask,
                              triggers)) {
            return "none";
        }
        return hit.collider->gameObject().name();
    }
};

TEST_F(RaycastTest, MasksLayersAndTriggers) {
    struct Case {
        uint32_t mask;
        QueryTriggerInteraction triggers;
        float length;
        const char* expected;
    };
    const auto global = QueryTriggerInteraction::UseGlobal;
    const auto collide = QueryTriggerInteraction::Collide;
    // Lengths are chosen around the front faces: 1.5 stops short of Near at 1.75, and 7 stops
    // short of Far at 7.75. Taking layer 0 out of the default mask leaves Hidden masked, and Zone
    // then counts only if triggers are asked for; otherwise the ray goes on to Far. An empty mask
    // hits nothing, even with triggers on.
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, global, Physics::kInfinity, "Near"},
        {Physics::kDefaultRaycastLayers, global, 1.5f, "none"},
        {Physics::kDefaultRaycastLayers & ~1u, global, Physics::kInfinity, "Far"},
        {Physics::kDefaultRaycastLayers & ~1u, collide, Physics::kInfinity, "Zone"},
        {1u << Physics::kIgnoreRaycastLayer, global, Physics::kInfinity, "Hidden"},
        {1u << 5, global, 7.0f, "none"},
        {0u, collide, Physics::kInfinity, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstHit(c.mask, c.triggers, c.length), c.expected)
            << "mask " << c.mask << " length " << c.length;
    }
    // Switched on only after the table, whose UseGlobal rows rely on triggers being off. The mask
    // below drops layers 0 and 2, so Zone is the first box left.
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(FirstHit(~1u & ~(1u << 2)), "Zone");
}

TEST_F(RaycastTest, HitDescribesThePointNormalAndDistance) {
    RaycastHit hit;
    // The direction is 5 long on purpose: distance must come back in metres, 1.75, and not as a
    // fraction of the direction, 0.35.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, hit));
    EXPECT_NEAR(hit.distance, 1.75f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // With no body above it, the hit's transform is the collider's own; compare the compound case
    // further down.
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
}

// Short rays down onto a slab far larger than they are (a stage's ground under a wheel) hit it
// every time, exactly at its top face, also when the box is turned.
TEST_F(RaycastTest, ShortRaysHitALargeBoxEveryTimeAndExactly) {
    const glm::quat tilt = glm::angleAxis(glm::radians(15.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    for (const glm::quat turn : {glm::quat(1.0f, 0.0f, 0.0f, 0.0f), tilt}) {
        // Removes the row of boxes from SetUp, and on the second pass the untilted slab, so that
        // only one slab can be hit.
        Reset();
        // The centre is moved half the thickness down along the turned up axis, so the top face
        // passes through the origin in both passes.
        Box("Slab", turn * glm::vec3(0.0f, -0.5f, 0.0f), {400.0f, 1.0f, 2000.0f}, turn);
        const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
        int misses = 0;
        float worst = 0.0f;
        for (int i = 0; i < 400; ++i) {
            // Spreads the points over the top face, x from -95 to 89.3 and z from -900 to 815.7,
            // well inside the slab's half extents of 200 and 1000.
            const glm::vec3 along =
                turn * glm::vec3(float(i % 20) * 9.7f - 95.0f, 0.0f, float(i) * 4.3f - 900.0f);
            RaycastHit hit;
            // Starts 0.6 m above the face and reaches 0.3 m below it, so a miss can't be blamed on
            // the ray's length.
            if (!Physics::Raycast(along + up * 0.6f, -up, hit, 0.9f)) {
                ++misses;
                continue;
            }
            worst = std::max(worst, std::abs(hit.distance - 0.6f));
            EXPECT_NEAR(glm::dot(hit.normal, up), 1.0f, 1e-5f);
        }
        EXPECT_EQ(misses, 0);
        EXPECT_LT(worst, 1e-3f);
    }
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<std::string> names;
    // All layers and triggers are asked for, since Hidden and Zone would otherwise drop out of the
    // list.
    for (const RaycastHit& hit :
         Physics::RaycastAll({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, Physics::kInfinity,
                             Physics::kAllLayers, QueryTriggerInteraction::Collide)) {
        names.push_back(hit.collider->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Hidden", "Zone", "Far"}));
}

// The filter looks through what it turns down, so the next accepted collider is the hit, as
// RaycastAll's first accepted entry would be; a filter that takes nothing finds nothing.
TEST_F(RaycastTest, FilteredRayLooksThroughTheCollidersItTurnsDown) {
    const auto nearest = [](const Physics::ColliderFilter& accept) {
        RaycastHit hit;
        if (!Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, Physics::kInfinity,
                              Physics::kAllLayers, QueryTriggerInteraction::Collide, accept)) {
            return std::string("none");
        }
        // Name and distance are joined in one string, in whole centimetres; rounding keeps a hit
        // at 1.7499 m reading as 175.
        return hit.collider->gameObject().name() + " at " +
               std::to_string(int(std::lround(hit.distance * 100.0f)));
    };
    const auto notNamed = [](std::vector<std::string> names) {
        // The names are captured by value because the returned filter outlives this call and its
        // parameter.
        return [names](const Collider& collider) {
            return std::find(names.begin(), names.end(), collider.gameObject().name()) ==
                   names.end();
        };
    };
    EXPECT_EQ(nearest(nullptr), "Near at 175");
    EXPECT_EQ(nearest(notNamed({"Near"})), "Hidden at 375");
    EXPECT_EQ(nearest(notNamed({"Near", "Hidden", "Zone"})), "Far at 775");
    EXPECT_EQ(nearest([](const Collider&) { return false; }), "none");

    // A body's compound child: the ray passes the turned-down front child for the one behind.
    GameObject& cart = scene().CreateObject("Cart");
    Rigidbody& body = Body(cart);
    body.isKinematic = true;
    // The front faces are at 1 - 0.1 = 0.9 m and 1.5 - 0.1 = 1.4 m, both ahead of Near. Both boxes
    // belong to one body, so the filter has to judge each child and not the body as a whole.
    Box("Front", {0.0f, 0.0f, 1.0f}, glm::vec3(0.2f)).transform().SetParent(&cart.transform());
    Box("Back", {0.0f, 0.0f, 1.5f}, glm::vec3(0.2f)).transform().SetParent(&cart.transform());
    EXPECT_EQ(nearest(nullptr), "Front at 90");
    EXPECT_EQ(nearest(notNamed({"Front"})), "Back at 140");
}

TEST_F(RaycastTest, LayerChangeAtRunTimeHidesAnObject) {
    EXPECT_EQ(FirstHit(Physics::kDefaultRaycastLayers), "Near");
    scene().Find("Near")->SetLayer(Physics::kIgnoreRaycastLayer);
    // No step runs after the layer change, so the next query must already respect it. Hidden is
    // masked and Zone is a trigger, which leaves Far.
    EXPECT_EQ(FirstHit(Physics::kDefaultRaycastLayers), "Far");
}

TEST_F(RaycastTest, CompoundChildHitNamesTheChildAndItsBody) {
    GameObject& cart = scene().CreateObject("Cart");
    cart.transform().SetPosition({10.0f, 0.0f, 0.0f});
    Rigidbody& body = Body(cart);
    body.isKinematic = true;
    GameObject& left = Box("Left", {9.0f, 0.0f, 0.0f}, glm::vec3(0.5f));
    GameObject& right = Box("Right", {11.0f, 0.0f, 0.0f}, glm::vec3(0.5f));
    // Parenting keeps the world position: the ray at x = 11 below still finds Right, although the
    // cart itself is at x = 10.
    left.transform().SetParent(&cart.transform());
    right.transform().SetParent(&cart.transform());
    right.SetLayer(7);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({11.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider.get(), right.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody(), &body);
    // The collider names the child, but rigidbody and transform name the body's object, here the
    // cart.
    EXPECT_EQ(hit.transform(), &cart.transform());
    // Only Right's layer is taken out of the mask while the cart keeps its own, so it is the
    // child's layer that decides.
    EXPECT_FALSE(Physics::Raycast({11.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, ~(1u << 7)));
}

TEST_F(RaycastTest, TerrainHeightField) {
    auto data = std::make_shared<TerrainData>(33, glm::vec3(64.0f, 10.0f, 64.0f));
    std::vector<float> heights(33 * 33);
    for (int j = 0; j < 33; ++j) {
        for (int i = 0; i < 33; ++i) {
            // Heights are fractions of the 10 m vertical size, and 33 samples span 64 m in 32
            // steps of 2 m. At x = 16 the sample is 8, the height 8/32 * 10 = 2.5 m, and the world
            // height -5 + 2.5 = -2.5.
            heights[size_t(j) * 33 + size_t(i)] = float(i) / 32.0f;  // rises along +x
        }
    }
    data->SetHeights(heights);
    GameObject& terrain = scene().CreateObject("Terrain");
    terrain.transform().SetPosition({100.0f, -5.0f, 100.0f});
    terrain.AddComponent<TerrainCollider>().terrainData = data;
    for (const float x : {0.0f, 16.0f, 48.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({100.0f + x, 20.0f, 120.0f}, {0.0f, -1.0f, 0.0f}, hit));
        EXPECT_NEAR(hit.point.y, -5.0f + data->GetInterpolatedHeight(x, 20.0f), 1e-3f) << x;
        // The slope climbs 10 m over 64 m, so its direction is (64, 10, 0) and (-10, 64, 0) is
        // perpendicular to it.
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(glm::vec3(-10.0f, 64.0f, 0.0f))), 1.0f,
                    1e-4f);
    }
    // A ball dropped on the slope rolls downhill, towards -x.
    GameObject& ball = scene().CreateObject("Ball");
    // At 32 m along the slope the ground is 5 m up, at world height 0, so the ball starts above it
    // and drops.
    ball.transform().SetPosition({132.0f, 2.0f, 120.0f});
    ball.AddComponent<SphereCollider>();
    Body(ball);
    StepSeconds(2.0f);
    EXPECT_LT(ball.transform().position().x, 131.0f);
    // The terrain's lowest point is at -5, so a ball below that would have fallen through.
    EXPECT_GT(ball.transform().position().y, -5.0f);
}

TEST_F(RaycastTest, MeshColliderFollowsTheMeshRevision) {
    auto mesh = std::make_shared<Mesh>("Plate");
    mesh->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    // Both triangles are wound so that their normals point up, towards the ray.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    mesh->RecalculateBounds();
    GameObject& plate = scene().CreateObject("Plate");
    plate.transform().SetPosition({0.0f, 0.0f, -20.0f});
    plate.AddComponent<MeshCollider>().sharedMesh = mesh;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, -20.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // The collider still holds the same mesh pointer; only the vertices change, lifting the plate
    // by 1 m. The second ray must therefore meet it at y = 1 and not at the old height.
    mesh->SetVertices({{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}});
    Step();
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, -20.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

// The game's wheel rays start inside the truck's own body; they must not stop there.
TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotReportIt) {
    GameObject& ball = scene().CreateObject("Ball");
    ball.transform().SetPosition({0.0f, 0.0f, 4.0f});
    // Spans z from 3.2 to 4.8 and so encloses Hidden, which the default mask passes over anyway.
    ball.AddComponent<SphereCollider>().radius = 0.8f;
    GameObject& pill = scene().CreateObject("Pill");
    pill.transform().SetPosition({0.0f, 0.0f, 6.0f});
    pill.AddComponent<CapsuleCollider>().direction = 2;
    struct Case {
        float start;  // inside the box, the ball, the capsule
        const char* next;
    };
    // Each ray starts at the centre of one shape and must report the next one along. From z = 6 it
    // also starts inside Zone, which is a trigger and is skipped, so Far is next.
    for (const Case c : {Case{2.0f, "Ball"}, Case{4.0f, "Pill"}, Case{6.0f, "Far"}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, c.start}, {0.0f, 0.0f, 1.0f}, hit));
        EXPECT_EQ(hit.collider->gameObject().name(), c.next) << "from " << c.start;
    }
}

}  // namespace
}  // namespace platform::test
