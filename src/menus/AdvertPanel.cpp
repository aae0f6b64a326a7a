/*
 * Builds a full-screen panel out of plain UI objects in code, with no scene file behind it. Create
 * makes the root and its caption; Caption and AddCloseButton then work on that root, finding or
 * adding children beneath it. Nothing is stored here, so the panel object itself carries all the
 * state and its caller decides when it goes.
 */
#include "menus/AdvertPanel.h"

#include <glm/vec2.hpp>

#include "menus/AdvertPause.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mudtruck {
namespace {

constexpr glm::vec4 kBackdrop{0.05f, 0.05f, 0.07f, 0.96f};
constexpr glm::vec4 kCaptionColour{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kButtonColour{0.85f, 0.85f, 0.85f, 1.0f};
constexpr glm::vec4 kButtonTextColour{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec2 kCloseSize{88.0f, 88.0f};
// Negative on both axes because the button hangs from the upper-right corner: its edges sit 24
// units in from the top and the right.
constexpr glm::vec2 kCloseMargin{-24.0f, -24.0f};

// Anchors on opposite corners with a zero size delta make the rectangle exactly as large as its
// parent, and it follows when the parent is resized.
platform::RectTransform& Stretched(platform::GameObject& object) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

platform::Text& AddLabel(platform::GameObject& parent, const std::string& name,
                         const std::string& text, int size, glm::vec4 colour) {
    platform::GameObject& object = parent.scene().CreateObject(name, &parent.transform());
    Stretched(object);
    auto& label = object.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = colour;
    label.alignment = platform::TextAnchor::MiddleCenter;
    // Lets the pointer through to what lies behind the text; otherwise the "X" label, which covers
    // the whole close button, would take the taps.
    label.raycastTarget = false;
    return label;
}

}  // namespace

platform::GameObject& AdvertPanel::Create(platform::Scene& scene, const std::string& name,
                                          const std::string& caption) {
    platform::GameObject& root = scene.CreateObject(name);
    // Halfway between matching the screen's width and its height, so neither orientation dominates
    // the scaling.
    root.AddComponent<platform::CanvasScaler>().matchWidthOrHeight = 0.5f;
    root.AddComponent<platform::Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<platform::Image>().color = kBackdrop;
    AddLabel(root, "Caption", caption, 48, kCaptionColour);
    // Pausing starts with this component and ends when the root is destroyed.
    root.AddComponent<AdvertPause>();
    return root;
}

// Works only on a panel made by Create: the child is found by its name and used without a check,
// so the name must match there and here.
platform::Text& AdvertPanel::Caption(platform::GameObject& panel) {
    return *panel.transform().Find("Caption")->gameObject().GetComponent<platform::Text>();
}

// The button comes back without a listener; the caller has to attach what closing means.
platform::Button& AdvertPanel::AddCloseButton(platform::GameObject& panel) {
    platform::GameObject& object = panel.scene().CreateObject("Close", &panel.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 1.0f};
    rect.sizeDelta = kCloseSize;
    rect.SetAnchoredPosition(kCloseMargin);
    object.AddComponent<platform::Image>().color = kButtonColour;
    AddLabel(object, "Label", "X", 40, kButtonTextColour);
    return object.AddComponent<platform::Button>();
}

}  // namespace mudtruck
