#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// Keeps the chase camera out of scenery: a small trigger sphere on the camera; when it
// touches something solid that is neither the truck nor a tree, the rig's "CamFollower" is
// pushed 2.5 m sideways for three seconds from the last touch and then glides back.
// Added to the main camera by the camera selector.
class CamCover : public platform::Component {
    MUD_COMPONENT(CamCover)
public:
    static constexpr float kRadius = 0.35f;
    static constexpr float kShiftSeconds = 3.0f;
    static constexpr float kShift = 2.5f;

    float timer = 0.0f;
    platform::Ref<platform::Transform> myf;
    // Off while the camera rides in the cab (the camera selector sets it).
    bool work = true;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Whether touching `other` pushes the camera aside, for the truck `player`.
    static bool Pushes(const platform::Collider& other, const platform::GameObject* player);

private:
    platform::Ref<platform::GameObject> pl;
};

}  // namespace mudtruck
