/*
 * Translates SDL events into calls on Input. A frame runs BeginFrame, then Handle for its events,
 * then EndFrame: BeginFrame sets the pixel scale and takes up Input's touch list, Handle passes on
 * keys, mouse and tilt at once but gathers touches in the local list, and EndFrame publishes that
 * list and the two axes. The axes come last because they read the keys the events have just
 * changed. Controllers are opened and closed as SDL reports them, and the one with the lowest
 * instance id drives the stick axes and the rumble.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/KeyNames.h"

namespace platform {
namespace {

constexpr Uint32 kDeviceSystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
constexpr float kStickDeadZone = 0.2f;
constexpr Uint16 kRumbleStrength = 0xc000;
constexpr Uint32 kRumbleMilliseconds = 400;

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle 2. Other buttons
// give -1.
int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The Back button goes by the name "escape"; the others keep SDL's number, so button 0 is
// "joystick button 0".
std::string ControllerButtonName(Uint8 button) {
    if (button == SDL_CONTROLLER_BUTTON_BACK) {
        return "escape";
    }
    return "joystick button " + std::to_string(int(button));
}

// Opposite keys held together cancel to 0; two keys for the same way still give 1.
float Direction(std::string_view positive, std::string_view alternative, std::string_view negative,
                std::string_view alternativeNegative) {
    const bool up = Input::GetKey(positive) || Input::GetKey(alternative);
    const bool down = Input::GetKey(negative) || Input::GetKey(alternativeNegative);
    return float(up) - float(down);
}

// Tilt in g as the game reads it: (0, -1, 0) for a phone held upright. Sensors report the
// reaction to gravity in m/s², so the sign flips.
glm::vec3 Tilt(const float* data) {
    return glm::vec3(data[0], data[1], data[2]) / -SDL_STANDARD_GRAVITY;
}

}  // namespace

SdlInput::SdlInput() {
    // A failure is logged but not fatal, as keys, mouse and touches do not depend on these
    // systems.
    if (SDL_InitSubSystem(kDeviceSystems) != 0) {
        Log::Error(std::string("game controllers and sensors are unavailable: ") + SDL_GetError());
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    }
    Input::SetVibrator([this] { Rumble(); });
}

SdlInput::~SdlInput() {
    // The vibrator captured `this`, so it must be taken back before the object goes.
    Input::SetVibrator(nullptr);
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    if (accelerometer_ != nullptr) {
        SDL_SensorClose(accelerometer_);
    }
    SDL_QuitSubSystem(kDeviceSystems);
}

void SdlInput::BeginFrame(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // Sizes count as at least 1, so a zero-sized window cannot cause a division by zero.
    drawable_ = glm::vec2(glm::max(drawableSize, glm::ivec2(1)));
    scale_ = drawable_ / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    touches_ = Input::touches();
}

// Scales window units to pixels and flips y to count from the bottom. With an 800x600 window on
// 1600x1200 pixels, (100, 50) becomes (200, 1100).
glm::vec2 SdlInput::ToPixels(float x, float y) const {
    return {x * scale_.x, drawable_.y - y * scale_.y};
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A held key sends further key-down events marked as repeats; only the first is a
            // press.
            if (event.key.repeat == 0) {
                Input::PressKey(KeyName(event.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            Input::ReleaseKey(KeyName(event.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            Input::SetMousePosition(ToPixels(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
            Input::SetMousePosition(ToPixels(float(event.button.x), float(event.button.y)));
            Input::PressMouseButton(MouseButton(event.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            Input::SetMousePosition(ToPixels(float(event.button.x), float(event.button.y)));
            Input::ReleaseMouseButton(MouseButton(event.button.button));
            break;
        case SDL_FINGERDOWN:
            HandleFinger(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y},
                         TouchPhase::Began);
            break;
        case SDL_FINGERMOTION:
            HandleFinger(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y},
                         TouchPhase::Moved);
            break;
        case SDL_FINGERUP:
            HandleFinger(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y},
                         TouchPhase::Ended);
            break;
        case SDL_SENSORUPDATE:
            // Other sensors can send this event too, so the instance id picks out the one opened
            // here.
            if (accelerometer_ != nullptr &&
                event.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                Input::SetAcceleration(Tilt(event.sensor.data));
            }
            break;
        default:
            HandleController(event);
            break;
    }
}

// Fingers arrive 0..1 across the window from its top-left corner.
void SdlInput::HandleFinger(int64_t finger, glm::vec2 normalised, TouchPhase phase) {
    const glm::vec2 position{normalised.x * drawable_.x, (1.0f - normalised.y) * drawable_.y};
    auto known = fingerIds_.find(finger);
    // A motion or lift from an unknown finger also starts a touch. The id is the lowest not in the
    // list: with 0 and 2 present, the next is 1.
    if (phase == TouchPhase::Began || known == fingerIds_.end()) {
        int id = 0;
        while (std::any_of(touches_.begin(), touches_.end(),
                           [id](const Touch& t) { return t.fingerId == id; })) {
            ++id;
        }
        known = fingerIds_.insert_or_assign(finger, id).first;
        touches_.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
    }
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == known->second; });
    // Adds up, so several motions within one frame count as one whole movement.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // Began outlasts motions in the same frame, so the start is not lost; a lift does override it.
    if (phase == TouchPhase::Ended) {
        touch->phase = TouchPhase::Ended;
        fingerIds_.erase(known);
    } else if (phase == TouchPhase::Moved && touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
}

void SdlInput::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; for removal it is the instance id that
            // keys controllers_.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
                SDL_GameControllerClose(found->second);
                controllers_.erase(found);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            Input::PressKey(ControllerButtonName(event.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            Input::ReleaseKey(ControllerButtonName(event.cbutton.button));
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            // A controller's accelerometer counts only when the constructor opened no other one.
            if (accelerometer_ == nullptr && event.csensor.sensor == SDL_SENSOR_ACCEL) {
                Input::SetAcceleration(Tilt(event.csensor.data));
            }
            break;
        default:
            break;
    }
}

void SdlInput::OpenController(int joystickIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (controller == nullptr) {
        Log::Error(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Opening an already open controller raises its use count in SDL, so this close balances it.
    if (!controllers_.emplace(id, controller).second) {
        SDL_GameControllerClose(controller);
        return;
    }
    if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL)) {
        // Controller sensors send nothing until they are switched on.
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
    }
}

void SdlInput::Rumble() {
    if (!controllers_.empty()) {
        SDL_GameControllerRumble(controllers_.begin()->second, kRumbleStrength, kRumbleStrength,
                                 kRumbleMilliseconds);
    }
}

float SdlInput::StickAxis(int axis) const {
    if (controllers_.empty()) {
        return 0.0f;
    }
    const float value = float(SDL_GameControllerGetAxis(controllers_.begin()->second,
                                                        SDL_GameControllerAxis(axis))) /
                        32767.0f;
    // Values beyond the dead zone are not rescaled, so the output jumps from 0 to about 0.2. SDL's
    // lowest value, -32768, divides to just under -1 and is clamped.
    return std::abs(value) < kStickDeadZone ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void SdlInput::EndFrame(float seconds) {
    const float keysX = horizontal_.Update(Direction("right", "d", "left", "a"), seconds);
    const float keysY = vertical_.Update(Direction("up", "w", "down", "s"), seconds);
    const float stickX = StickAxis(SDL_CONTROLLER_AXIS_LEFTX);
    // SDL counts stick y downwards, while up is positive here.
    const float stickY = -StickAxis(SDL_CONTROLLER_AXIS_LEFTY);
    const float triggers =
        StickAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - StickAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    // The stronger of triggers and stick wins, the stick on a tie; the same rule then sets pad
    // against keys. A right trigger at 0.8, a stick at 0.5 and keys at 0 give 0.8.
    const float padY = std::abs(triggers) > std::abs(stickY) ? triggers : stickY;
    Input::SetAxis("Horizontal", std::abs(stickX) > std::abs(keysX) ? stickX : keysX);
    Input::SetAxis("Vertical", std::abs(padY) > std::abs(keysY) ? padY : keysY);
    Input::SetTouches(touches_);
}

}  // namespace platform
