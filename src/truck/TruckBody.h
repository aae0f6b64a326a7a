#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"

namespace platform {
class GameObject;
}

namespace mudtruck {

// The truck's body as it is drawn, built in code on its object (the truck's root, in the
// truck's metres: x right, y up, z forward, the ground at y 0 under the wheels): a cab-over
// cab with a rounded roof and see-through windows, a cab interior for the driver's view
// (dashboard, steering wheel, two seats: the driver's on the left, the passenger's on the
// right), bumper, lamps, mirrors, mudguards over the six wheels and a bed with sides. The
// lower body takes on mud as the tyres get dirty (their Blend 2 Textures materials' _Blend).
// Drawing only: the colliders stay where the template puts them. A truck on show (`onShow`,
// the menu's) also gets its six wheels with treaded tyres and hubs, standing still, their
// tyres `tyreMud` dirty (0 clean .. 1 caked); a driven truck's wheels are its own objects.
class TruckBody : public platform::Component {
    MUD_COMPONENT(TruckBody)
public:
    bool onShow = false;
    float tyreMud = 0.0f;

    // The driver's eye, for a view from the seat.
    static constexpr float kDriverEyeX = -0.5f;
    static constexpr float kDriverEyeY = 2.2f;
    static constexpr float kDriverEyeZ = 2.45f;

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, onShow, tyreMud); }
    void Awake() override;
    void LateUpdate() override;

private:
    platform::GameObject& AddPart(const char* name, platform::MeshPtr mesh,
                                  platform::MaterialPtr material);
    void AddStandingWheels();

    bool IsTyre(const platform::MaterialPtr& material) const;

    platform::MaterialPtr lowerBody_;
    std::vector<platform::Ref<platform::MeshRenderer>> tyres_;
    bool tyresFound_ = false;
};

}  // namespace mudtruck
