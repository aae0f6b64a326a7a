#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
struct Collision;
}  // namespace platform

namespace mudtruck {

class VDX_CarControllerV3;

// The chase camera on the main camera, smooth-follow style: it stays `distance` behind and
// `height` above its target, swinging round after the target's heading and rising after its
// height with the given damping (per second), and looks at the target. Without a target it
// takes the player's truck when that spawns. Switch the component off to move the camera
// by other means.
class VDX_Camera : public platform::Component {
    MUD_COMPONENT(VDX_Camera)
public:
    platform::Ref<platform::Transform> target;
    float distance = 8.0f;
    float height = 3.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    // Metres above the target's origin the camera looks at.
    float lookAtHeight = 1.0f;

    void Visit(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Told by the followed truck when it hits something: a short shake.
    void Collision(const platform::Collision& collision);
    float shake() const { return shake_; }

    // Moves the camera one frame of `seconds` towards its place behind the target.
    void Follow(float seconds);

private:
    void TakePlayer(VDX_CarControllerV3& car);

    float shake_ = 0.0f;
    int spawnHandler_ = 0;
};

}  // namespace mudtruck
