#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestBase.h"
#include "support/InputEvents.h"

// A scene with one display root on the default 1280×720 screen, and a mouse to poke it.
class UiTestBase : public EngineTestBase {
protected:
    platform::Scene scene{"ui"};

    platform::GameObject& MakeCanvas(glm::vec2 referenceResolution = {0.0f, 0.0f},
                                     float match = 0.0f) {
        platform::GameObject& root = scene.CreateObject("Canvas");
        if (referenceResolution.x > 0.0f) {
            auto& scaler = root.AddComponent<platform::CanvasScaler>();
            scaler.referenceResolution = referenceResolution;
            scaler.matchWidthOrHeight = match;
        }
        root.AddComponent<platform::Canvas>();
        return root;
    }

    // A centred-anchor widget at `position` from its parent's centre.
    platform::GameObject& MakeWidget(const std::string& name, platform::GameObject& parent,
                                     glm::vec2 position, glm::vec2 size) {
        platform::GameObject& object = scene.CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return object;
    }

    void MouseDown(glm::vec2 at) {
        testsupport::MouseDown(at);
        Pump();
    }
    void MouseMove(glm::vec2 to) {
        testsupport::MouseMove(to);
        Pump();
    }
    void MouseUp(glm::vec2 at) {
        testsupport::MouseUp(at);
        Pump();
    }
    void Click(glm::vec2 at) {
        MouseDown(at);
        MouseUp(at);
    }

    // One pass of pointer handling, as the scene's update would run it.
    void Pump() { scene.FindObjectOfType<platform::EventSystem>()->Update(); }
};
