/*
 * Holds the current input in one shared record that the device side writes and game code reads.
 * Held state lasts until a release, while the down and up edges last until the next BeginFrame.
 * Each frame therefore starts with BeginFrame, then feeds its events, then lets the game read;
 * feeding first would wipe the new edges.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace platform {
namespace {

// The transparent comparator std::less<> lets a string_view be looked up without building a
// string.
struct InputState {
    std::set<std::string, std::less<>> held;
    std::set<std::string, std::less<>> down;
    std::set<std::string, std::less<>> up;
    std::map<std::string, float, std::less<>> axes;
    glm::vec2 mouse{0.0f};
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    std::vector<Touch> touches;
    glm::vec3 acceleration{0.0f, -1.0f, 0.0f};
    std::function<void()> vibrate;
    int vibrations = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

// Guards the three-element button arrays: queries about other buttons answer false, and presses or
// releases of them do nothing.
bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

}  // namespace

bool Input::GetKey(std::string_view key) {
    return State().held.contains(key);
}
bool Input::GetKeyDown(std::string_view key) {
    return State().down.contains(key);
}
bool Input::GetKeyUp(std::string_view key) {
    return State().up.contains(key);
}
// Mouse buttons count as keys here, touches do not.
bool Input::anyKeyDown() {
    const InputState& s = State();
    return !s.down.empty() ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

// An axis that was never set reads as 0.
float Input::GetAxis(std::string_view axis) {
    const auto& axes = State().axes;
    auto found = axes.find(axis);
    return found != axes.end() ? found->second : 0.0f;
}

glm::vec2 Input::mousePosition() {
    return State().mouse;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().mouseHeld[size_t(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().mouseDown[size_t(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().mouseUp[size_t(button)];
}
// Refers to the live list, so its contents change with the next BeginFrame or SetTouches.
const std::vector<Touch>& Input::touches() {
    return State().touches;
}
int Input::touchCount() {
    return int(State().touches.size());
}
glm::vec3 Input::acceleration() {
    return State().acceleration;
}

std::vector<std::string> Input::keysDown() {
    return {State().down.begin(), State().down.end()};
}
std::vector<std::string> Input::keysUp() {
    return {State().up.begin(), State().up.end()};
}
std::vector<std::pair<std::string, float>> Input::axes() {
    return {State().axes.begin(), State().axes.end()};
}

void Input::Vibrate() {
    InputState& s = State();
    // Counted even when no vibrator is set, so headless runs can still check that a buzz was asked
    // for.
    ++s.vibrations;
    if (s.vibrate) {
        s.vibrate();
    }
}

int Input::vibrationCount() {
    return State().vibrations;
}

// Held keys, held buttons, axes and the mouse position carry over into the new frame.
void Input::BeginFrame() {
    InputState& s = State();
    s.down.clear();
    s.up.clear();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    // Finished touches stay readable for the frame they ended in and are removed here. The rest
    // become stationary, so a finger that gets no new event does not repeat its last movement.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : s.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

// Only the change from released to held makes an edge, so a device's repeated presses of a held
// key give one down.
void Input::PressKey(std::string_view key) {
    InputState& s = State();
    if (s.held.emplace(key).second) {
        s.down.emplace(key);
    }
}

// Releasing a key that isn't held makes no edge. A press and release within one frame leave the
// key in both down and up but no longer held, so a quick tap is not lost.
void Input::ReleaseKey(std::string_view key) {
    InputState& s = State();
    if (auto found = s.held.find(key); found != s.held.end()) {
        s.held.erase(found);
        s.up.emplace(key);
    }
}

// The value stays until it is set again; BeginFrame does not return it to 0.
void Input::SetAxis(std::string_view axis, float value) {
    State().axes[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::SetMousePosition(glm::vec2 position) {
    State().mouse = position;
}

void Input::PressMouseButton(int button) {
    InputState& s = State();
    if (ValidButton(button) && !s.mouseHeld[size_t(button)]) {
        s.mouseHeld[size_t(button)] = true;
        s.mouseDown[size_t(button)] = true;
    }
}

void Input::ReleaseMouseButton(int button) {
    InputState& s = State();
    if (ValidButton(button) && s.mouseHeld[size_t(button)]) {
        s.mouseHeld[size_t(button)] = false;
        s.mouseUp[size_t(button)] = true;
    }
}

// Replaces the whole list, so fingers that are still down must be included again.
void Input::SetTouches(std::vector<Touch> touches) {
    State().touches = std::move(touches);
}
void Input::SetAcceleration(glm::vec3 acceleration) {
    State().acceleration = acceleration;
}
void Input::SetVibrator(std::function<void()> vibrate) {
    State().vibrate = std::move(vibrate);
}
// Also drops the vibrator callback and sets the vibration count back to zero.
void Input::Reset() {
    State() = InputState{};
}

}  // namespace platform
