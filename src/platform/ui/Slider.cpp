/*
 * Turns pointer positions, key presses and code calls into one clamped value, and shows it by
 * moving the anchors of the fill and handle rectangles. Pointer input runs through FollowPointer()
 * and SetNormalizedValue() into SetValue(), which notifies listeners only on a real change.
 * UpdateVisuals() also runs every Update(), so changes to the public range or direction fields
 * show without a setter.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

int AxisOf(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

RectTransform* RectOfParent(const RectTransform& rect) {
    const Transform* parent = rect.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 WorldCentre(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void Slider::Visit(FieldVisitor& v) {
    VisitSelectable(v);
    FIELDS(v, minValue, maxValue, wholeNumbers, direction, fillRect, handleRect);
    Field(v, "value", value_);
    Field(v, "onValueChanged", onValueChanged.calls);
}

void Slider::Awake() {
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float clamped = Clamp(value);
    // Compared after clamping, so pushing further against an end of the range does not notify
    // again.
    if (clamped == value_) {
        return;
    }
    // The value and visuals are updated before the listeners run, so a listener reading the slider
    // sees the new state.
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // An empty range would divide by zero. A range given backwards still works: with minValue 10,
    // maxValue 0 and value 4, -6 / -10 gives 0.6.
    return range == 0.0f ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    // The press is counted even when the slider is not interactable, which keeps it paired with
    // the later release.
    Selectable::OnPointerDown(event);
    if (!interactable) {
        return;
    }
    grabOffset_ = glm::vec2(0.0f);
    RectTransform* handle = handleRect.get();
    RectTransform* track = Track();
    // Grabbing the handle off its centre must not make it jump.
    if (handle != nullptr && track != nullptr && handle->ContainsWorldPoint(event.position)) {
        // Both points are taken in the track's units because FollowPointer() subtracts the offset
        // there. Pressing 5 units right of the handle's centre stores 5, and the value stays where
        // it was.
        grabOffset_ =
            track->WorldToLocal(event.position) - track->WorldToLocal(WorldCentre(*handle));
    }
    FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (interactable && pressed()) {
        FollowPointer(event.position);
    }
}

void Slider::OnSubmit() {
    if (!interactable || !wholeNumbers || minValue == maxValue) {
        return;
    }
    // The step turns round when it would change nothing. In a range of 0 to 3 at value 3, Clamp(4)
    // is 3 again, so the step becomes -1 and the value goes to 2; later calls carry on down to 0.
    if (Clamp(value_ + submitStep_) == value_) {
        submitStep_ = -submitStep_;
    }
    SetValue(value_ + submitStep_);
}

float Slider::Clamp(float value) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(value, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

RectTransform* Slider::Track() const {
    if (const RectTransform* handle = handleRect.get()) {
        if (RectTransform* area = RectOfParent(*handle)) {
            return area;
        }
    }
    if (const RectTransform* fill = fillRect.get()) {
        if (RectTransform* area = RectOfParent(*fill)) {
            return area;
        }
    }
    return gameObject().GetComponent<RectTransform>();
}

void Slider::FollowPointer(glm::vec2 point) {
    const RectTransform* track = Track();
    if (track == nullptr) {
        return;
    }
    const int axis = AxisOf(direction);
    const Rect area = track->rect();
    // A track with no length along the axis would make the division below meaningless, so the
    // value is left alone.
    if (area.size[axis] <= 0.0f) {
        return;
    }
    const glm::vec2 local = track->WorldToLocal(point) - grabOffset_;
    // On a track from -100 with length 200, a local 50 gives 150 / 200 = 0.75; a reversed
    // direction turns that into 0.25.
    const float along = std::clamp((local[axis] - area.min[axis]) / area.size[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1.0f - along : along);
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    const float shown = reversed ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Both anchors are reset on both axes first, so nothing remains from an earlier direction.
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        (reversed ? fill->anchorMin : fill->anchorMax)[axis] = shown;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        // With equal anchors the handle's length along the axis comes from its sizeDelta alone.
        handle->anchorMin[axis] = handle->anchorMax[axis] = shown;
    }
}

}  // namespace platform
