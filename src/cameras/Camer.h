#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

class CamCover;
class VDX_Camera;

// Chooses where the player's camera looks from while driving. It moves the rig "CamObj"
// towards the chosen view point of the truck every frame; the main camera's chase follower
// trails the rig's "CamFollower" in the chase and search views, and in the driver view the
// camera sits fixed inside the rig's rotator, which a finger drag turns about its vertical
// axis. Views: 0 and 1 chase at "CamSolPos" and "CamHeadPos", 2 anchor search at
// "CamSearchPos", 3 the driver's head. Lives on the display root "Canvas".
class Camer : public platform::Component {
    MUD_COMPONENT(Camer)
public:
    // Seconds the rotator stays turned after a drag ends.
    static constexpr float kTurnBackDelay = 3.0f;
    // Degrees per second the rotator turns back.
    static constexpr float kTurnBackRate = 40.0f;

    platform::Ref<platform::Transform> HeadSearch;
    platform::Ref<platform::Transform> CamSol;
    platform::Ref<platform::Transform> CamTop;
    platform::Ref<platform::Transform> CamObj;
    platform::Ref<platform::Transform> Target;
    platform::Ref<platform::Transform> DriverHead;
    platform::Ref<platform::Transform> CamRotator;
    int lastState = 0;
    platform::Ref<VDX_Camera> smooth;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void ActiveSelector(int x);
    // The camera button: 0 -> 1 -> 3 -> 0; no change during the anchor search.
    void CamChanger();
    // The drag area's pointer going down and up.
    void StartCounting();
    void StopCount();

    // The view point the driver view stands on: the driver's head while it is shown, else the
    // spare point; nullptr when the truck has neither.
    platform::Transform* DriverPoint() const;
    bool dragging() const { return Clicked; }
    float turnBackIn() const { return Counter; }

    // The rotator's yaw after a drag frame, in degrees: `yaw` in 0..360 turned by the pointer
    // moving from `fromX` to `toX` pixels over `seconds`, limited to the windscreen in the
    // driver view.
    static float DragYaw(float yaw, float fromX, float toX, float seconds, bool driverView);
    // The rotator's local Euler angles one frame of `seconds` further on the way back to
    // straight ahead.
    static glm::vec3 TurnBack(glm::vec3 euler, float seconds);

private:
    void FindViewPoints();
    void MakeSpareHead();
    void FollowTarget(float seconds);
    void Drag(float seconds);
    void EndDrag(float seconds);
    glm::vec3 PointerPosition() const;

    glm::vec3 startPos{0.0f};
    bool Clicked = false;
    float Counter = 0.0f;
    platform::Ref<platform::GameObject> headyedek;

    platform::Ref<platform::Transform> camera_;
    platform::Ref<CamCover> cover_;
    // The finger that began the drag; -1 for the mouse.
    int dragFinger_ = -1;
};

}  // namespace mudtruck
