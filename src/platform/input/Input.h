#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// This frame's input. Devices (the window back-end) and input scripts feed it between
// frames; game code reads it. Keys are named in lower case: "a", "n", "escape", "space",
// "left", "f11" ... (the phone's back button arrives as "escape").
class Input {
public:
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKeyDown();
    static float GetAxis(std::string_view axis);

    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static const std::vector<Touch>& touches();
    static int touchCount();

    // Device tilt in g (x right, y up, z out of the screen); (0, -1, 0) upright, no sensor.
    static glm::vec3 acceleration();
    // Buzzes the device where it can; a no-op without a motor.
    static void Vibrate();
    static int vibrationCount();

    // Recorder side: this frame's key edges and every axis value, in name order.
    static std::vector<std::string> keysDown();
    static std::vector<std::string> keysUp();
    static std::vector<std::pair<std::string, float>> axes();

    // Device and script side.
    static void BeginFrame();
    static void PressKey(std::string_view key);
    static void ReleaseKey(std::string_view key);
    static void SetAxis(std::string_view axis, float value);
    static void SetMousePosition(glm::vec2 position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void SetTouches(std::vector<Touch> touches);
    static void SetAcceleration(glm::vec3 acceleration);
    static void SetVibrator(std::function<void()> vibrate);
    static void Reset();
};

}  // namespace platform
