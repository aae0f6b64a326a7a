#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/RaycastHit.h"

namespace mudtruck {

// Fades trees that stand between the camera and the truck: every 0.3 s it casts one ray
// from the camera to a point just ahead of the truck and hands a tree it meets to
// `TreeMatChanger`, moving the tree to the layer rays ignore so it is handed over once.
// Added to the main camera by the camera selector.
class CamCaster : public platform::Component {
    MUD_COMPONENT(CamCaster)
public:
    static constexpr float kInterval = 0.3f;
    // How far ahead of the truck the ray aims, metres.
    static constexpr float kAhead = 3.0f;

    void Start() override;
    void Update() override;

private:
    void Look();

    float CheckTimer = 0.0f;
    platform::Ref<platform::Transform> Car;
    platform::RaycastHit hit;
};

}  // namespace mudtruck
