#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderNames.h"
#include "platform/scene/Scene.h"
#include "truck/TruckBody.h"
#include "truck/TruckShapes.h"

namespace mudtruck {
namespace {

// +1 or -1: how a triangle's corner order relates to the side it faces.
float Winding(const platform::Mesh& mesh, size_t t) {
    const auto& v = mesh.vertices();
    const auto& tri = mesh.triangles();
    const glm::vec3 a = v[tri[t]], b = v[tri[t + 1]], c = v[tri[t + 2]];
    return glm::dot(glm::cross(b - a, c - a), mesh.normals()[tri[t]]) > 0.0f ? 1.0f : -1.0f;
}

// Convex shapes face away from their middle everywhere, wound as the engine's own box is.
TEST(TruckShapesTest, ConvexShapesFaceOutwardAndAreWoundAsTheEngineExpects) {
    const platform::MeshPtr reference = platform::MeshGenerator::Box({1, 1, 1});
    const float expected = Winding(*reference, 0);
    const std::vector<std::pair<const char*, std::function<void(TruckShapes&)>>> shapes{
        {"box",
         [](TruckShapes& s) {
             s.Box({-1, 0, -2}, {1, 0.1f, 2});
         }},
        {"bar",
         [](TruckShapes& s) {
             s.Bar({0, 0, 0}, {0.3f, 1, 0.2f}, 0.05f);
         }},
        {"roof", [](TruckShapes& s) { s.RoundedRoof(1.1f, 2.5f, 2.7f, 0.25f, 1.5f, 3.5f); }},
    };
    for (const auto& [name, add] : shapes) {
        SCOPED_TRACE(name);
        TruckShapes shapes;
        add(shapes);
        const platform::MeshPtr mesh = shapes.Build(name);
        mesh->RecalculateBounds();
        const glm::vec3 middle = mesh->bounds().center;
        const auto& tri = mesh->triangles();
        for (size_t t = 0; t < tri.size(); t += 3) {
            const glm::vec3 centre = (mesh->vertices()[tri[t]] + mesh->vertices()[tri[t + 1]] +
                                      mesh->vertices()[tri[t + 2]]) /
                                     3.0f;
            ASSERT_GT(glm::dot(mesh->normals()[tri[t]], centre - middle), 0.0f) << "triangle " << t;
            ASSERT_EQ(Winding(*mesh, t), expected) << "triangle " << t;
        }
    }
}

// Every face of the tyre is wound as the engine's box is, and its outline is notched: the lug
// tops reach the full radius in as many separate runs round the tyre as there are lugs, with
// clear gaps between them.
TEST(TruckShapesTest, TheTyreHasLugsThatNotchItsOutline) {
    constexpr float kRadius = 0.46f, kTread = 0.046f;
    constexpr int kLugs = 18;
    TruckShapes shapes;
    shapes.Tyre({0, 0, 0}, kRadius, 0.42f, kTread, kLugs);
    const platform::MeshPtr mesh = shapes.Build("tyre");
    const float expected = Winding(*platform::MeshGenerator::Box({1, 1, 1}), 0);
    for (size_t t = 0; t < mesh->triangles().size(); t += 3) {
        ASSERT_EQ(Winding(*mesh, t), expected) << "triangle " << t;
    }
    // The angles round the tyre that the lug tops (faces on the full radius) cover.
    constexpr int kBins = 720;
    std::vector<bool> covered(kBins, false);
    const auto angle = [](glm::vec3 p) { return std::atan2(p.y, p.z) + 3.14159265f; };
    const auto& v = mesh->vertices();
    const auto& tri = mesh->triangles();
    float reach = 0.0f;
    for (size_t t = 0; t < tri.size(); t += 3) {
        float lo = 1e9f, hi = -1e9f, low = 1e9f;
        for (size_t k = 0; k < 3; ++k) {
            const float r = glm::length(glm::vec2(v[tri[t + k]].y, v[tri[t + k]].z));
            reach = std::max(reach, r);
            low = std::min(low, r);
            lo = std::min(lo, angle(v[tri[t + k]]));
            hi = std::max(hi, angle(v[tri[t + k]]));
        }
        if (low > kRadius - 1e-4f && hi - lo < 1.0f) {
            for (int b = int(std::ceil(lo / 6.2831853f * kBins)); b < hi / 6.2831853f * kBins;
                 ++b) {
                covered[size_t(b % kBins)] = true;
            }
        }
    }
    EXPECT_NEAR(reach, kRadius, 1e-4f);
    int gaps = 0;
    for (int b = 0; b < kBins; ++b) {
        gaps += covered[size_t(b)] && !covered[size_t((b + 1) % kBins)] ? 1 : 0;
    }
    EXPECT_EQ(gaps, kLugs);
}

// A truck on show stands on six treaded tyres round its axles, and its lower body is as
// muddy as those tyres make it.
TEST(TruckShapesTest, ATruckOnShowStandsOnSixMuddyTyres) {
    platform::Scene scene;
    platform::GameObject& truck = scene.CreateObject("Truck");
    auto body = std::make_unique<TruckBody>();  // set up as a scene file would, before Awake
    body->onShow = true;
    body->tyreMud = 0.8f;
    truck.AddComponent(std::move(body));
    scene.RunStarts();
    scene.LateUpdate();
    int tyres = 0;
    for (platform::Transform* part : truck.transform().children()) {
        if (part->gameObject().name() != "Body Tyre") {
            continue;
        }
        ++tyres;
        const glm::vec3 at = part->localPosition();
        EXPECT_NEAR(std::abs(at.x), 1.1f, 1e-4f);
        EXPECT_NEAR(at.y, 0.46f, 1e-4f) << "the tyre stands on the ground";
        auto& renderer = *part->gameObject().GetComponent<platform::MeshRenderer>();
        EXPECT_FLOAT_EQ(renderer.sharedMaterials()[0]->GetFloat(platform::shaders::kBlend), 0.8f);
    }
    EXPECT_EQ(tyres, 6);
    const float mud = scene.Find("Truck/Body Lower")
                          ->GetComponent<platform::MeshRenderer>()
                          ->sharedMaterials()[0]
                          ->GetFloat(platform::shaders::kBlend);
    EXPECT_GT(mud, 0.5f);
    EXPECT_LT(mud, 0.8f);
}

// Mud climbs the lower body as the tyres get dirty, and stays when they come clean. The body
// rides on the sprung chassis, as in the truck template; the tyres hang off the truck itself.
TEST(TruckShapesTest, TheLowerBodyTakesOnTheTyresMud) {
    platform::Scene scene;
    platform::GameObject& truck = scene.CreateObject("Truck");
    platform::GameObject& chassis = scene.CreateObject("Chassis", &truck.transform());
    platform::GameObject& model = scene.CreateObject("Model FL", &truck.transform());
    platform::GameObject& tyre = scene.CreateObject("Tyre", &model.transform());
    auto& renderer = tyre.AddComponent<platform::MeshRenderer>();
    renderer.SetSharedMaterial(
        std::make_shared<platform::Material>(std::string(platform::shaders::kBlend2Textures)));
    scene.CreateObject("Body", &chassis.transform()).AddComponent<TruckBody>();
    const auto lowerBodyMud = [&] {
        return scene.Find("Truck/Chassis/Body/Body Lower")
            ->GetComponent<platform::MeshRenderer>()
            ->sharedMaterials()[0]
            ->GetFloat(platform::shaders::kBlend);
    };
    scene.RunStarts();
    scene.LateUpdate();
    // The wheel then takes a material of its own for its tyre, as the driven wheels do.
    const platform::MaterialPtr dirt = renderer.materials()[0];
    for (const float tyreDirt : {0.0f, 1.0f, 0.2f}) {
        dirt->SetFloat(platform::shaders::kBlend, tyreDirt);
        scene.LateUpdate();
    }
    EXPECT_GT(lowerBodyMud(), 0.5f);
    EXPECT_LT(lowerBodyMud(), 1.0f) << "the body never gets as muddy as the tyres";
}

}  // namespace
}  // namespace mudtruck
