/*
 * Keeps a chosen index within the options and builds the popup that lets the user change it. Show
 * creates two objects directly under the display root: a full-size blocker that closes the popup
 * when clicked, then the list with one button per option. Clicking an item goes through SetValue,
 * which updates the caption and runs the listeners, and then Hide destroys both objects. list_
 * doubles as the open state, so Show and Hide may be called repeatedly.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr glm::vec4 kListColour{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kChosenColour{0.75f, 0.82f, 1.0f, 1.0f};
constexpr glm::vec4 kItemColour{1.0f, 1.0f, 1.0f, 0.0f};

RectTransform& Stretch(GameObject& object, glm::vec2 inset = {0.0f, 0.0f}) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    // With the anchors on the parent's corners, sizeDelta is added to the parent's size: an inset
    // of 10 gives -20, which leaves 10 free on either side.
    rect.sizeDelta = -2.0f * inset;
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Transform* RootOf(const GameObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    while (canvas != nullptr && !canvas->isRootCanvas()) {
        // A canvas that is not a root has a parent, so parent() is not null here.
        canvas = canvas->transform().parent()->gameObject().GetComponentInParent<Canvas>();
    }
    return canvas != nullptr ? &canvas->transform() : nullptr;
}

}  // namespace

void Dropdown::Visit(FieldVisitor& v) {
    VisitSelectable(v);
    FIELDS(v, options, captionText);
    Field(v, "value", value_);
    Field(v, "onValueChanged", onValueChanged.calls);
}

void Dropdown::OnDisable() {
    // The popup hangs under the display root, not under this widget, so disabling the widget would
    // otherwise leave it on screen.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int value) {
    const int clamped = Clamp(value);
    // Compared after clamping: with three options and value 2, setting 7 clamps to 2 and runs no
    // listener.
    if (clamped == value_) {
        return;
    }
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (caption != nullptr) {
        // The index can miss the options: the list is public and may shrink, the stored value is
        // loaded as it is, and an empty list still clamps to 0. The caption is then cleared.
        const bool valid = value_ >= 0 && size_t(value_) < options.size();
        caption->text = valid ? options[size_t(value_)] : std::string();
    }
}

void Dropdown::Show() {
    Transform* root = RootOf(gameObject());
    auto* rootRect = root != nullptr ? root->gameObject().GetComponent<RectTransform>() : nullptr;
    if (expanded() || rootRect == nullptr || options.empty()) {
        return;
    }
    // The blocker comes first so that the list, a later sibling, lies over it and gets the clicks
    // on its items.
    blocker_ = &MakeBlocker(*root);
    list_ = &MakeList(*root, *rootRect);
}

void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* object = part->get()) {
            object->scene().Destroy(*object);
        }
        // Resetting the reference makes expanded() false at once, whenever the object itself goes
        // away.
        part->Reset();
    }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    OnSubmit();
}

void Dropdown::OnSubmit() {
    if (interactable) {
        Show();
    }
}

int Dropdown::Clamp(int value) const {
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs its
    // bounds in order.
    return std::clamp(value, 0, std::max(int(options.size()) - 1, 0));
}

GameObject& Dropdown::MakeBlocker(Transform& root) {
    GameObject& blocker = gameObject().scene().CreateObject("Blocker", &root);
    Stretch(blocker);
    // The image gives pointers something to hit over the whole root, and being fully transparent
    // it is left out of the draw list.
    blocker.AddComponent<Image>().color = glm::vec4(0.0f);
    // The listener holds a Ref and looks the dropdown up on each click, because the blocker may
    // outlast it.
    Ref<Dropdown> self(this);
    blocker.AddComponent<Button>().onClick.AddListener([self] {
        if (Dropdown* dropdown = self.get()) {
            dropdown->Hide();
        }
    });
    return blocker;
}

GameObject& Dropdown::MakeList(Transform& root, const RectTransform& rootRect) {
    // The widget's corners in the root's units give the list's width, item height and place.
    const auto corners = gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    const glm::vec2 low = rootRect.WorldToLocal(corners[0]);
    const glm::vec2 high = rootRect.WorldToLocal(corners[2]);
    const float itemHeight = high.y - low.y;
    const float height = itemHeight * float(options.size());
    // With the root's bottom at -360, a widget bottom at -200 and five items of 40, the list would
    // reach -400, so it opens upward.
    const bool roomBelow = low.y - height >= rootRect.rect().min.y;

    GameObject& list = gameObject().scene().CreateObject("Dropdown List", &root);
    auto& rect = list.AddComponent<RectTransform>();
    // The pivot is the list's corner that touches the widget: top left when it hangs from the
    // lower edge, bottom left when it stands on the upper one.
    rect.pivot = roomBelow ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f, 0.0f);
    rect.sizeDelta = {high.x - low.x, height};
    rect.SetAnchoredPosition(roomBelow ? low : glm::vec2(low.x, high.y));
    list.AddComponent<Image>().color = kListColour;
    for (int i = 0; i < int(options.size()); ++i) {
        MakeItem(list.transform(), i, itemHeight);
    }
    return list;
}

void Dropdown::MakeItem(Transform& list, int index, float height) {
    GameObject& item = gameObject().scene().CreateObject("Item " + options[size_t(index)], &list);
    auto& rect = item.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, height};
    // Items hang from the list's top edge, so with a height of 40 the item at index 2 starts at
    // -80.
    rect.SetAnchoredPosition({0.0f, -height * float(index)});
    item.AddComponent<Image>().color = index == value_ ? kChosenColour : kItemColour;
    Ref<Dropdown> self(this);
    item.AddComponent<Button>().onClick.AddListener([self, index] {
        if (Dropdown* dropdown = self.get()) {
            dropdown->SetValue(index);
            // Comes last because it destroys the item whose click is being handled.
            dropdown->Hide();
        }
    });

    GameObject& label = gameObject().scene().CreateObject("Label", &item.transform());
    Stretch(label, {height * 0.2f, 0.0f});
    auto& text = label.AddComponent<Text>();
    text.text = options[size_t(index)];
    text.alignment = TextAnchor::MiddleLeft;
    text.verticalOverflow = VerticalWrapMode::Overflow;
    text.raycastTarget = false;
    if (const Text* caption = captionText.get()) {
        text.font = caption->font;
        text.fontSize = caption->fontSize;
        text.color = caption->color;
    } else {
        text.fontSize = int(height * 0.5f);
    }
}

}  // namespace platform
