#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace mudtruck {

// The on-screen steering wheel: the pointer that grabs it turns it about its centre, up to
// `steeringWheelMaximumsteerAngle` either way; let go, it turns back to straight ahead.
// Its object needs a graphic for the pointer to hit; the object itself is turned.
class VDX_UISteeringWheelController : public platform::Component, public platform::PointerHandler {
    MUD_COMPONENT(VDX_UISteeringWheelController)
public:
    float steeringWheelMaximumsteerAngle = 270.0f;
    // Degrees per second back to the centre once let go.
    float steeringWheelResetPosSpeed = 400.0f;
    // A pointer this close to the centre (pixels) gives no clear angle and turns nothing.
    float steeringWheelCenterDeadZoneRadius = 5.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    // -1 (full left) .. 1 (full right).
    float input() const;
    // Counter-clockwise on screen is positive (a left turn).
    float steeringWheelAngle() const { return angle_; }
    bool pressing() const { return held_; }

    bool TakesPointer(platform::PointerEventKind kind) const override;
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;

private:
    glm::vec2 Centre() const;
    // Angle of a screen point about the centre, or false inside the dead zone.
    bool PointerAngle(glm::vec2 point, float& degrees) const;

    float angle_ = 0.0f;
    bool held_ = false;
    int pointerId_ = 0;
    // The pointer's angle at its last event; none while it went down in the dead zone.
    bool hasReference_ = false;
    float lastPointerAngle_ = 0.0f;
};

}  // namespace mudtruck
