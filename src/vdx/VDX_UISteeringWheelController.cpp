/*
 * Turns a pointer's movement around the wheel into a steering value. A press claims the wheel for
 * one pointer, its drags add up the change in angle, and its release lets Update wind the wheel
 * back. The angle is the shared state: Update shows it as the object's rotation, and input scales
 * it to the steering range.
 */
#include "vdx/VDX_UISteeringWheelController.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/ui/RectTransform.h"

namespace mudtruck {

void VDX_UISteeringWheelController::Visit(platform::FieldVisitor& v) {
    FIELDS(v, steeringWheelMaximumsteerAngle, steeringWheelResetPosSpeed,
           steeringWheelCenterDeadZoneRadius);
}

void VDX_UISteeringWheelController::Update() {
    if (!held_) {
        angle_ = platform::MoveTowards(angle_, 0.0f,
                                       steeringWheelResetPosSpeed * platform::Time::deltaTime());
    }
    transform().SetLocalEulerAngles({0.0f, 0.0f, angle_});
}

void VDX_UISteeringWheelController::OnDisable() {
    held_ = false;
    angle_ = 0.0f;
}

float VDX_UISteeringWheelController::input() const {
    if (steeringWheelMaximumsteerAngle <= 0.0f) {
        return 0.0f;
    }
    // Angles grow to the left but input grows to the right, hence the minus: 135 of 270 degrees
    // gives -0.5.
    return platform::Clamp(-angle_ / steeringWheelMaximumsteerAngle, -1.0f, 1.0f);
}

bool VDX_UISteeringWheelController::TakesPointer(platform::PointerEventKind kind) const {
    return kind != platform::PointerEventKind::Click;
}

void VDX_UISteeringWheelController::OnPointerDown(const platform::PointerEvent& event) {
    // A second finger can't take over a wheel that is already held.
    if (held_) {
        return;
    }
    held_ = true;
    pointerId_ = event.pointerId;
    // This fails in the dead zone; the first drag outside it then only sets the reference, so the
    // wheel doesn't jump.
    hasReference_ = PointerAngle(event.position, lastPointerAngle_);
}

void VDX_UISteeringWheelController::OnPointerUp(const platform::PointerEvent& event) {
    if (held_ && event.pointerId == pointerId_) {
        held_ = false;
    }
}

void VDX_UISteeringWheelController::OnDrag(const platform::PointerEvent& event) {
    float degrees = 0.0f;
    if (!held_ || event.pointerId != pointerId_ || !PointerAngle(event.position, degrees)) {
        return;
    }
    if (!hasReference_) {
        lastPointerAngle_ = degrees;
        hasReference_ = true;
        return;
    }
    const float limit = steeringWheelMaximumsteerAngle;
    // DeltaAngle takes the short way round, so going from 170 to -170 degrees counts as +20, not
    // -340. Adding up such steps lets the wheel turn past 180.
    angle_ =
        platform::Clamp(angle_ + platform::DeltaAngle(lastPointerAngle_, degrees), -limit, limit);
    // Moves on even at the limit, so turning back takes effect at once.
    lastPointerAngle_ = degrees;
}

glm::vec2 VDX_UISteeringWheelController::Centre() const {
    if (const auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        // These corners are opposite, so their midpoint is the centre wherever the pivot lies.
        return (corners[0] + corners[2]) * 0.5f;
    }
    return glm::vec2(transform().position());
}

bool VDX_UISteeringWheelController::PointerAngle(glm::vec2 point, float& degrees) const {
    const glm::vec2 offset = point - Centre();
    if (glm::length(offset) < steeringWheelCenterDeadZoneRadius) {
        return false;
    }
    degrees = std::atan2(offset.y, offset.x) * platform::kRad2Deg;
    return true;
}

}  // namespace mudtruck
