#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

class RectTransform;

// A choice among `options`; `value` is the chosen index and `captionText` shows it. A click
// (while interactable) opens a list of the options over the display root, just below the
// widget (above it when there is no room); picking one sets the value and closes the list,
// a click anywhere else only closes it. Setting the value from code runs `onValueChanged`
// when it changes.
class Dropdown final : public Selectable {
    MUD_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    WidgetEvent<int> onValueChanged;

    void Visit(FieldVisitor& v) override;
    void Awake() override { RefreshShownValue(); }
    void OnDisable() override;

    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool expanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    bool TakesPointer(PointerEventKind kind) const override {
        return kind != PointerEventKind::Drag;
    }
    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

private:
    int Clamp(int value) const;
    GameObject& MakeBlocker(Transform& root);
    GameObject& MakeList(Transform& root, const RectTransform& rootRect);
    void MakeItem(Transform& list, int index, float height);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace platform
