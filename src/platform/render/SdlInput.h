#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/KeyAxis.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace platform {

// Turns SDL's device events into Input: keys by name, the mouse and touches in drawable
// pixels from the bottom-left corner, "Horizontal" and "Vertical" from arrows, WASD and the
// first game controller, tilt from an accelerometer, vibration as controller rumble.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `windowSize` in SDL's window units and `drawableSize` in pixels (they differ on
    // high-density screens).
    void BeginFrame(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void Handle(const SDL_Event& event);
    // Publishes the frame's axes and touches; `seconds` is the last frame's length.
    void EndFrame(float seconds);

private:
    glm::vec2 ToPixels(float x, float y) const;
    void HandleFinger(int64_t finger, glm::vec2 normalised, TouchPhase phase);
    void HandleController(const SDL_Event& event);
    void OpenController(int joystickIndex);
    void Rumble();
    float StickAxis(int axis) const;

    glm::vec2 scale_{1.0f};
    glm::vec2 drawable_{1.0f};
    std::vector<Touch> touches_;
    std::map<int64_t, int> fingerIds_;
    std::map<int32_t, _SDL_GameController*> controllers_;
    _SDL_Sensor* accelerometer_ = nullptr;
    KeyAxis horizontal_;
    KeyAxis vertical_;
};

}  // namespace platform
