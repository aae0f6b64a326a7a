#include "truck/TruckBody.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderNames.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "truck/TreadedTyre.h"
#include "truck/TruckShapes.h"

namespace mudtruck {
namespace {

using glm::vec3;

// The cab: x within ±kCabHalf, from the floor kCabFloor to the eaves kEaves, z from kCabBack to
// kCabFront; the windows run from kSill to the eaves.
constexpr float kCabHalf = 1.15f, kCabFloor = 1.10f, kSill = 1.95f, kEaves = 2.50f;
constexpr float kCabBack = 1.55f, kCabFront = 3.45f, kWall = 0.05f;
// The wheels' axles (the model's hubs) and tyre radius.
constexpr float kAxleY = 0.46f, kTyreRadius = 0.46f, kTyreWidth = 0.42f, kWheelX = 1.1f;
constexpr float kAxlesZ[] = {2.4f, -0.8f, -2.2f};
// The bed.
constexpr float kBedBack = -3.70f, kBedFront = 0.70f, kBedFloor = 1.27f, kBedTop = 1.82f;

platform::MaterialPtr Shared(const char* path) {
    auto asset = platform::Resources::Load<platform::MaterialAsset>(path);
    return asset != nullptr ? asset->material() : nullptr;
}

// Painted panels above the mud line.
platform::MeshPtr Paint() {
    TruckShapes s;
    // Doors and the front under the windows; the back wall round its window.
    for (const float side : {-1.0f, 1.0f}) {
        s.Box({side * kCabHalf - (side > 0 ? kWall : 0.0f), 1.40f, kCabBack},
              {side * kCabHalf + (side < 0 ? kWall : 0.0f), kSill, kCabFront});
        // Front and back pillars.
        s.Box({side > 0 ? kCabHalf - 0.1f : -kCabHalf, kSill, kCabFront - 0.12f},
              {side > 0 ? kCabHalf : -kCabHalf + 0.1f, kEaves, kCabFront});
        s.Box({side > 0 ? kCabHalf - 0.1f : -kCabHalf, kSill, kCabBack},
              {side > 0 ? kCabHalf : -kCabHalf + 0.1f, kEaves, kCabBack + 0.12f});
        s.Box({side > 0 ? 0.6f : -kCabHalf, 1.40f, kCabBack},
              {side > 0 ? kCabHalf : -0.6f, kEaves, kCabBack + kWall});
        // Bed sides.
        s.Box({side * 1.1f - (side > 0 ? 0.06f : 0.0f), kBedFloor, kBedBack},
              {side * 1.1f + (side < 0 ? 0.06f : 0.0f), kBedTop, kBedFront});
    }
    s.Box({-kCabHalf, 1.40f, kCabFront - kWall}, {kCabHalf, kSill, kCabFront});
    s.Box({-0.6f, 1.40f, kCabBack}, {0.6f, 1.98f, kCabBack + kWall});
    s.Box({-0.6f, 2.40f, kCabBack}, {0.6f, kEaves, kCabBack + kWall});
    s.RoundedRoof(kCabHalf, kEaves, 2.72f, 0.24f, kCabBack, kCabFront + 0.04f);
    s.Box({-1.1f, kBedFloor, kBedFront - 0.08f}, {1.1f, 2.05f, kBedFront});  // bed front
    s.Box({-1.1f, kBedFloor, kBedBack}, {1.1f, kBedTop, kBedBack + 0.08f});  // tailgate
    // Stake pockets along the bed sides.
    for (float z = kBedBack + 0.5f; z < kBedFront; z += 1.1f) {
        for (const float side : {-1.0f, 1.0f}) {
            s.Box({side * 1.1f - 0.04f, kBedFloor, z - 0.05f},
                  {side * 1.1f + 0.04f, kBedTop + 0.03f, z + 0.05f});
        }
    }
    return s.Build("Truck Paint");
}

// Everything below the mud line: it takes on the tyres' mud.
platform::MeshPtr Lower() {
    TruckShapes s;
    for (const float side : {-1.0f, 1.0f}) {
        s.Box({side * (kCabHalf + 0.01f) - 0.03f, kCabFloor, kCabBack - 0.01f},
              {side * (kCabHalf + 0.01f) + 0.03f, 1.40f, kCabFront + 0.01f});
        s.Box({side * 1.12f - 0.03f, 1.05f, kBedBack},
              {side * 1.12f + 0.03f, kBedFloor, kBedFront});
        for (const float z : kAxlesZ) {
            s.Arch(side * kWheelX - 0.27f, side * kWheelX + 0.27f, kAxleY, z, kTyreRadius + 0.12f,
                   0.03f, 10.0f, 170.0f);
        }
        // Steps under the doors.
        s.Box({side * kCabHalf - 0.15f, 0.78f, 2.0f}, {side * kCabHalf + 0.15f, 0.82f, 2.9f});
    }
    s.Box({-kCabHalf, kCabFloor, kCabFront}, {kCabHalf, 1.40f, kCabFront + 0.03f});
    return s.Build("Truck Lower Body");
}

// Steel and rubber: bumper, grille, mirrors, lamp rims, the interior's dark trim.
platform::MeshPtr Trim() {
    TruckShapes s;
    s.Box({-0.75f, 0.68f, -3.6f}, {0.75f, 0.96f, 3.4f});                         // frame
    s.Box({-1.25f, 0.72f, kCabFront}, {1.25f, 0.98f, kCabFront + 0.26f});        // bumper
    s.Box({-0.6f, 1.18f, kCabFront + 0.03f}, {0.6f, 1.62f, kCabFront + 0.06f});  // grille
    for (const float side : {-1.0f, 1.0f}) {
        s.Bar({side * kCabHalf, 2.30f, 3.30f}, {side * 1.42f, 2.32f, 3.30f}, 0.02f, 6);
        s.Box({side * 1.42f - 0.04f, 2.02f, 3.26f}, {side * 1.42f + 0.04f, 2.42f, 3.34f});
        s.Ring({side * 0.82f, 1.38f, kCabFront + 0.05f}, {0, 0, 1}, 0.135f, 0.02f, 14);
        s.Bar({side * 0.95f, 0.98f, 3.5f}, {side * 0.95f, 1.1f, 3.5f}, 0.03f);  // tow hooks
    }
    // Interior: floor, dashboard with the instrument hood, steering column, wheel and gear
    // lever.
    s.Box({-kCabHalf + kWall, kCabFloor, kCabBack + kWall},
          {kCabHalf - kWall, kCabFloor + 0.05f, kCabFront - kWall});
    s.Box({-1.08f, 1.72f, 3.05f}, {1.08f, kSill, kCabFront - kWall});
    s.Box({-0.82f, kSill, 3.12f}, {-0.28f, 2.02f, 3.34f});
    const vec3 wheel(TruckBody::kDriverEyeX, 1.98f, 2.98f);
    const vec3 towardsDriver = glm::normalize(vec3(0.0f, 0.55f, -0.83f));
    s.Bar(wheel, wheel - towardsDriver * 0.35f, 0.03f);
    s.Ring(wheel, towardsDriver, 0.2f, 0.022f);
    for (const vec3 spoke : {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, -0.83f, -0.55f)}) {
        s.Bar(wheel, wheel + spoke * 0.2f, 0.015f, 5);
    }
    s.Bar({0.0f, kCabFloor, 2.85f}, {0.0f, 1.62f, 2.75f}, 0.015f, 6);
    s.Box({-0.03f, 1.62f, 2.72f}, {0.03f, 1.68f, 2.78f});
    return s.Build("Truck Trim");
}

platform::MeshPtr Glass() {
    TruckShapes s;
    s.Box({-kCabHalf + 0.1f, kSill, kCabFront - 0.03f},
          {kCabHalf - 0.1f, kEaves, kCabFront - 0.01f});
    s.Box({-0.6f, 1.98f, kCabBack + 0.01f}, {0.6f, 2.40f, kCabBack + 0.03f});
    for (const float side : {-1.0f, 1.0f}) {
        s.Box({side * kCabHalf - 0.03f, kSill, kCabBack + 0.12f},
              {side * kCabHalf - 0.01f, kEaves, kCabFront - 0.12f});
        s.Box({side * 1.42f - 0.045f, 2.04f, 3.335f}, {side * 1.42f + 0.045f, 2.40f, 3.345f});
    }
    return s.Build("Truck Glass");
}

platform::MeshPtr Lamps() {
    TruckShapes s;
    for (const float side : {-1.0f, 1.0f}) {
        s.Bar({side * 0.82f, 1.38f, kCabFront}, {side * 0.82f, 1.38f, kCabFront + 0.05f}, 0.12f,
              14);
        s.Box({side * 1.0f - 0.09f, 1.45f, kBedBack - 0.02f},
              {side * 1.0f + 0.09f, 1.55f, kBedBack});
    }
    s.Box({-0.5f, 2.73f, 3.2f}, {0.5f, 2.78f, 3.3f});  // roof light bar
    return s.Build("Truck Lamps");
}

// The two seats: the driver's on the left, the passenger's on the right.
platform::MeshPtr Seats() {
    TruckShapes s;
    for (const float x : {TruckBody::kDriverEyeX, -TruckBody::kDriverEyeX}) {
        s.Box({x - 0.26f, 1.15f, 2.10f}, {x + 0.26f, 1.42f, 2.62f});  // base
        s.Box({x - 0.26f, 1.42f, 2.08f}, {x + 0.26f, 1.56f, 2.62f});  // cushion
        s.Box({x - 0.26f, 1.56f, 1.70f}, {x + 0.26f, 2.20f, 1.86f});  // back
        s.Box({x - 0.14f, 2.22f, 1.72f}, {x + 0.14f, 2.40f, 1.84f});  // head rest
    }
    return s.Build("Truck Seats");
}

// The hubs of a truck on show, with their wheel nuts' cross, round each axle end.
platform::MeshPtr Hubs() {
    TruckShapes s;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float z : kAxlesZ) {
            const vec3 hub(side * kWheelX, kAxleY, z);
            s.Bar(hub - vec3(0.22f, 0, 0), hub + vec3(0.22f, 0, 0), 0.25f, 16);
            s.Box(hub - vec3(0.235f, 0.035f, 0.2f), hub + vec3(0.235f, 0.035f, 0.2f));
            s.Box(hub - vec3(0.235f, 0.2f, 0.035f), hub + vec3(0.235f, 0.2f, 0.035f));
        }
    }
    return s.Build("Truck Hubs");
}

}  // namespace

platform::GameObject& TruckBody::AddPart(const char* name, platform::MeshPtr mesh,
                                         platform::MaterialPtr material) {
    platform::GameObject& part = gameObject().scene().CreateObject(name, &transform());
    part.AddComponent<platform::MeshFilter>().SetSharedMesh(std::move(mesh));
    part.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
    return part;
}

void TruckBody::AddStandingWheels() {
    AddPart("Body Hubs", Hubs(), Shared("materials/Steel"));
    // One dirty tyre material for the six, which the lower body's mud then follows.
    auto tyre = std::make_shared<platform::Material>(*Shared("materials/TruckTyre"));
    tyre->SetFloat(platform::shaders::kBlend, std::clamp(tyreMud, 0.0f, 1.0f));
    const platform::MeshPtr mesh = TreadedTyre::Mesh(2.0f * kTyreRadius, kTyreWidth);
    for (const float side : {-1.0f, 1.0f}) {
        for (const float z : kAxlesZ) {
            AddPart("Body Tyre", mesh, tyre)
                .transform()
                .SetLocalPosition({side * kWheelX, kAxleY, z});
        }
    }
}

void TruckBody::Awake() {
    // The lower body's mud is this truck's own.
    lowerBody_ = std::make_shared<platform::Material>(*Shared("materials/TruckLowerBody"));
    AddPart("Body Paint", Paint(), Shared("materials/TruckPaint"));
    AddPart("Body Lower", Lower(), lowerBody_);
    AddPart("Body Trim", Trim(), Shared("materials/TruckFrame"));
    AddPart("Body Lamps", Lamps(), Shared("materials/TruckLamp"));
    AddPart("Body Seats", Seats(), Shared("materials/TruckSeat"));
    AddPart("Body Glass", Glass(), Shared("materials/TruckWindow"));
    if (onShow) {
        AddStandingWheels();
    }
}

bool TruckBody::IsTyre(const platform::MaterialPtr& material) const {
    return material != nullptr && material->shader() == platform::shaders::kBlend2Textures &&
           material != lowerBody_;
}

void TruckBody::LateUpdate() {
    if (!tyresFound_) {
        tyresFound_ = true;
        // The tyres hang off the truck's root, not off the sprung body.
        for (platform::MeshRenderer* renderer :
             transform().root().gameObject().GetComponentsInChildren<platform::MeshRenderer>()) {
            const auto& materials = renderer->sharedMaterials();
            if (std::any_of(materials.begin(), materials.end(),
                            [&](const platform::MaterialPtr& m) { return IsTyre(m); })) {
                tyres_.emplace_back(*renderer);
            }
        }
    }
    // The wheels give their tyres materials of their own once they are going, so the
    // renderers' materials are read each time.
    float dirt = 0.0f;
    int count = 0;
    for (const platform::Ref<platform::MeshRenderer>& tyre : tyres_) {
        if (!tyre) {
            continue;
        }
        for (const platform::MaterialPtr& material : tyre->sharedMaterials()) {
            if (IsTyre(material)) {
                dirt += material->GetFloat(platform::shaders::kBlend);
                ++count;
            }
        }
    }
    dirt = count > 0 ? dirt / float(count) : 0.0f;
    // Mud climbs the body slower than it covers the tyres, and stays once it is there.
    const float mud = std::max(lowerBody_->GetFloat(platform::shaders::kBlend), dirt * 0.85f);
    lowerBody_->SetFloat(platform::shaders::kBlend, mud);
}

}  // namespace mudtruck
