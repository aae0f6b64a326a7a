/*
 * Checks how a wheel or a truck body passes its contact with mud and water on to the surfaces it
 * touches and to the truck's drag. The fixture builds one truck, two mud patches and a pond, and
 * runs a frame so the components are ready before a trigger is called. A trigger handler sets up
 * the contact; later frames move the timer that decides when the surface is asked to change its
 * vertices. The tests therefore move the object first and then step frames.
 */
#include <gtest/gtest.h>

#include "ground/VertexEditWater.h"
#include "ground/VertexEditer.h"
#include "ground/WheelMudder.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::WheelMudder;
using platform::GameObject;

// Makes a bare grid of points without triangles, starting at the origin and running along x first.
// Point (x, z) has the index z * side + x.
platform::MeshPtr FlatGrid(int side, float spacing) {
    std::vector<glm::vec3> vertices;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            vertices.emplace_back(x * spacing, 0.0f, z * spacing);
        }
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

// A truck body with a wheel, a mud patch and a pond, wired by hand: the trigger calls are
// made directly, as the physics step would make them.
class WheelMudderTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        truck = &scene().CreateObject("Truck");
        truck->AddComponent<platform::Rigidbody>().drag = 0.1f;
        truck->AddComponent<platform::BoxCollider>().size = glm::vec3(2, 2, 4);
        GameObject& wheel = scene().CreateObject("Wheel", &truck->transform());
        wheel.AddComponent<platform::WheelCollider>();
        wheelMudder = &wheel.AddComponent<WheelMudder>();
        mud = &Surface("Mud", "Wheel");
        mud->AddComponent<mudtruck::VertexEditer>();
        otherMud = &Surface("Mud2", "Wheel");
        otherMud->AddComponent<mudtruck::VertexEditer>();
        pond = &Surface("Pond", "Water");
        pond->AddComponent<mudtruck::VertexEditWater>();
        // The grid is 40 steps of 0.2 m, so 8 m wide; moving it by -4 puts the pond's middle at
        // the origin, where the truck stands.
        pond->transform().SetPosition({-4, 0, -4});
        engine.Frame(1.0 / 60.0);
    }
    GameObject& Surface(const std::string& name, const std::string& tag) {
        GameObject& surface = scene().CreateObject(name);
        surface.SetTag(tag);
        // Each call builds a new mesh, so pressing one surface cannot change the shape of another.
        surface.AddComponent<platform::MeshFilter>().SetSharedMesh(FlatGrid(41, 0.2f));
        surface.AddComponent<platform::BoxCollider>().isTrigger = true;
        return surface;
    }
    float Drag() { return truck->GetComponent<platform::Rigidbody>()->drag; }
    platform::Collider& TriggerOf(GameObject& object) {
        return *object.GetComponent<platform::BoxCollider>();
    }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    platform::Engine engine;
    GameObject* truck = nullptr;
    WheelMudder* wheelMudder = nullptr;
    GameObject* mud = nullptr;
    GameObject* otherMud = nullptr;
    GameObject* pond = nullptr;
};

// Each patch adds 0.25: 0.1 becomes 0.35, then 0.6, and two exits bring back 0.1. The wheel's body
// flag is left unset, so the pond adds nothing.
TEST_F(WheelMudderTest, EachMudTriggerAddsAndGivesBackExactlyItsDrag) {
    wheelMudder->OnTriggerEnter(TriggerOf(*mud));
    EXPECT_FLOAT_EQ(Drag(), 0.35f);
    wheelMudder->OnTriggerEnter(TriggerOf(*otherMud));  // overlapping patches
    EXPECT_FLOAT_EQ(Drag(), 0.6f);
    wheelMudder->OnTriggerExit(TriggerOf(*mud));
    wheelMudder->OnTriggerExit(TriggerOf(*otherMud));
    EXPECT_FLOAT_EQ(Drag(), 0.1f);
    wheelMudder->OnTriggerEnter(TriggerOf(*pond));  // water is the body's business
    EXPECT_FLOAT_EQ(Drag(), 0.1f);
}

TEST_F(WheelMudderTest, ALinkedWheelKeepsPressingItsLastMudAfterLeaving) {
    auto& last = *otherMud->GetComponent<mudtruck::VertexEditer>();
    wheelMudder->OnTriggerEnter(TriggerOf(*mud));
    wheelMudder->OnTriggerEnter(TriggerOf(*otherMud));
    // The wheel has left the second patch but is still in the first, yet the link must not fall
    // back to the first.
    wheelMudder->OnTriggerExit(TriggerOf(*otherMud));
    wheelMudder->transform().SetPosition({3, 0.4f, 3});
    engine.Frame(1.0 / 60.0);
    EXPECT_GE(last.currentVertex, 0) << "linked to the one entered last";
    // -1 is the value of a patch that has not been pressed.
    EXPECT_EQ(mud->GetComponent<mudtruck::VertexEditer>()->currentVertex, -1);
    const int pressed = last.currentVertex;
    // The next request comes `performance` seconds later.
    wheelMudder->transform().SetPosition({5, 0.4f, 5});
    // 17 frames are about 0.28 s, short of the 0.3 s between requests, so the old vertex must
    // remain. Three more make about 0.33 s, and the vertex for the new place must have replaced
    // it.
    for (int frame = 0; frame < 17; ++frame) {
        engine.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(last.currentVertex, pressed);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Frame(1.0 / 60.0);
    }
    EXPECT_NE(last.currentVertex, pressed);
}

TEST_F(WheelMudderTest, TheBodyRebuildsTheWaterFromRestTwiceAsOften) {
    WheelMudder& bodyMudder = truck->AddComponent<WheelMudder>();
    // Set before the first frame of this component, so it starts out as the body and not as a
    // wheel.
    bodyMudder.body = true;
    engine.Frame(1.0 / 60.0);
    auto& water = *pond->GetComponent<mudtruck::VertexEditWater>();
    bodyMudder.OnTriggerEnter(TriggerOf(*pond));

    // Counts the points of the live mesh that stand above 0.3 m. Only points near the top of the
    // 0.35 m bulge qualify, so points left raised at the old place would add to the count.
    const auto lifted = [&] {
        int count = 0;
        for (size_t i = 0; i < water.vertices.size(); ++i) {
            count += water.myMesh->vertices()[i].y > 0.3f;
        }
        return count;
    };
    truck->transform().SetPosition({0, 0, 0});
    engine.Frame(1.0 / 60.0);
    const int inside = lifted();
    EXPECT_GT(inside, 0);
    // Moving on: the old bulge settles, nothing piles up. Requests come every
    // performance / 2 = 0.15 s, as the body's timer falls twice per frame.
    truck->transform().SetPosition({-2, 0, -2});
    for (int frame = 0; frame < 10; ++frame) {
        engine.Frame(1.0 / 60.0);
    }
    // The move of 2 m is ten whole grid steps, so the bulge covers the same pattern of points and
    // the count must match exactly.
    EXPECT_EQ(lifted(), inside);
    float highest = -1.0f;
    for (const glm::vec3& v : water.myMesh->vertices()) {
        highest = std::max(highest, v.y);
    }
    EXPECT_FLOAT_EQ(highest, 0.35f) << "the bulge of the water around the body, metres";
    // Point 0 is the pond's corner at (-4, -4), 2 m from the body along each axis, and must stay
    // at rest height.
    EXPECT_FLOAT_EQ(water.myMesh->vertices()[0].y, 0.0f);
}

}  // namespace
