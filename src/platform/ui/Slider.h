#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between `minValue` and `maxValue` (whole numbers only when `wholeNumbers`) set by
// pressing or dragging along the slider while it is interactable. `fillRect` is stretched up
// to the value and `handleRect` placed at it; the pointer is measured along the handle's
// parent rectangle (else the fill's parent, else the slider's own). Setting the value from
// code runs `onValueChanged` when it changes.
class Slider final : public Selectable {
    MUD_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    WidgetEvent<float> onValueChanged;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    // A pointer is holding the slider.
    bool dragging() const { return pressed(); }

    bool TakesPointer(PointerEventKind kind) const override {
        return kind != PointerEventKind::Click;
    }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    // A whole-number slider steps one notch, turning back at either end like a lever.
    void OnSubmit() override;

private:
    float Clamp(float value) const;
    RectTransform* Track() const;
    void FollowPointer(glm::vec2 point);
    void UpdateVisuals();

    float value_ = 0.0f;
    glm::vec2 grabOffset_{0.0f};
    float submitStep_ = 1.0f;
};

}  // namespace platform
