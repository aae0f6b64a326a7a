#include <gtest/gtest.h>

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

// Mud climbs the lower body as the tyres get dirty, and stays when they come clean.
TEST(TruckShapesTest, TheLowerBodyTakesOnTheTyresMud) {
    platform::Scene scene;
    platform::GameObject& truck = scene.CreateObject("Truck");
    platform::GameObject& tyre = scene.CreateObject("Tyre", &truck.transform());
    auto dirt =
        std::make_shared<platform::Material>(std::string(platform::shaders::kBlend2Textures));
    tyre.AddComponent<platform::MeshRenderer>().SetSharedMaterial(dirt);
    truck.AddComponent<TruckBody>();
    const auto lowerBodyMud = [&] {
        return scene.Find("Truck/Body Lower")
            ->GetComponent<platform::MeshRenderer>()
            ->sharedMaterials()[0]
            ->GetFloat(platform::shaders::kBlend);
    };
    scene.RunStarts();
    for (const float tyreDirt : {0.0f, 1.0f, 0.2f}) {
        dirt->SetFloat(platform::shaders::kBlend, tyreDirt);
        scene.LateUpdate();
    }
    EXPECT_GT(lowerBodyMud(), 0.5f);
    EXPECT_LT(lowerBodyMud(), 1.0f) << "the body never gets as muddy as the tyres";
}

}  // namespace
}  // namespace mudtruck
