#pragma once

// Input as tests give it: input-script events written the way a script file holds them (so a
// test also goes through the script reader), the centre of a widget to aim at, pointer events
// for calling a widget's handlers directly, and the mouse fed straight into Input.
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace testsupport {

// One script event: a pointer "press", "move" or "release" at `at` on `frame`.
inline std::string PointerEvent(uint64_t frame, glm::vec2 at, std::string_view action) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "pointer": [)" + std::to_string(at.x) +
           ", " + std::to_string(at.y) + R"(], "action": ")" + std::string(action) + R"("})";
}

// One script event: a key "press", "release" or "tap" (released the next frame) on `frame`.
inline std::string KeyEvent(uint64_t frame, std::string_view key, std::string_view action) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "key": ")" + std::string(key) +
           R"(", "action": ")" + std::string(action) + R"("})";
}

// A pointer pressed at `at` on `frame` and released there the frame after.
inline std::vector<std::string> ClickEvents(uint64_t frame, glm::vec2 at) {
    return {PointerEvent(frame, at, "press"), PointerEvent(frame + 1, at, "release")};
}

// The events as the text of a script file.
inline std::string ScriptText(const std::vector<std::string>& events) {
    std::string list;
    for (const std::string& event : events) {
        list += (list.empty() ? "" : ",\n") + event;
    }
    return R"({"events": [)" + list + "]}";
}

// The events as one script; a test failure, and nothing, when the reader refuses them.
inline std::optional<platform::InputScript> Script(const std::vector<std::string>& events) {
    std::string error;
    auto script = platform::InputScript::Parse(ScriptText(events), error);
    EXPECT_TRUE(script.has_value()) << error;
    return script;
}

// The screen point in the middle of a widget.
inline glm::vec2 Centre(const platform::GameObject& widget) {
    const auto corners = widget.GetComponent<platform::RectTransform>()->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// A pointer event at `position`, for calling a widget's handlers without the event system.
inline platform::PointerEvent PointerAt(glm::vec2 position,
                                        int pointerId = platform::PointerEvent::kMouse) {
    platform::PointerEvent event;
    event.pointerId = pointerId;
    event.position = position;
    return event;
}

// A key held down or let go, as the keyboard reports it between frames.
inline void HoldKey(std::string_view key, bool held) {
    if (held) {
        platform::Input::PressKey(key);
    } else {
        platform::Input::ReleaseKey(key);
    }
}

// The mouse as a device feeds it, each call a new input frame.
inline void MouseDown(glm::vec2 at) {
    platform::Input::BeginFrame();
    platform::Input::SetMousePosition(at);
    platform::Input::PressMouseButton(0);
}
inline void MouseMove(glm::vec2 to) {
    platform::Input::BeginFrame();
    platform::Input::SetMousePosition(to);
}
inline void MouseUp(glm::vec2 at) {
    platform::Input::BeginFrame();
    platform::Input::SetMousePosition(at);
    platform::Input::ReleaseMouseButton(0);
}

}  // namespace testsupport
