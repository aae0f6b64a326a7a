/*
 * Turns live input into a JSON recording. Each Capture stores the frame's duration and adds events
 * for what happened or changed in that frame, comparing axes, pointer and screen size with the
 * values remembered from the previous call. ToJson joins the pieces and Save puts them on disk.
 * Capture belongs after the frame's input was fed and before the next BeginFrame, which clears the
 * key and button edges it reads.
 */
#include "platform/input/InputRecorder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Serialised at once to a single compact line, so the list holds finished text.
std::string Event(uint64_t frame, json fields) {
    json event = {{"frame", frame}};
    event.update(fields);
    return event.dump();
}

}  // namespace

void InputRecorder::Capture(uint64_t frame, double frameSeconds) {
    frameSeconds_.push_back(frameSeconds);
    for (const std::string& key : Input::keysDown()) {
        events_.push_back(Event(frame, {{"key", key}, {"action", "press"}}));
    }
    for (const std::string& key : Input::keysUp()) {
        events_.push_back(Event(frame, {{"key", key}, {"action", "release"}}));
    }
    for (const auto& axis : Input::axes()) {
        const auto known = std::find_if(axes_.begin(), axes_.end(), [&](const auto& entry) {
            return entry.first == axis.first;
        });
        // An axis is written when first seen and then only when it changes: values 0, 0.5, 0.5, 0
        // over four frames give events in the first, second and fourth.
        if (known == axes_.end() || known->second != axis.second) {
            events_.push_back(Event(frame, {{"axis", axis.first}, {"value", axis.second}}));
        }
    }
    axes_ = Input::axes();
    Pointer(frame);
    const glm::ivec2 screen{Screen::width(), Screen::height()};
    if (screen != screen_) {
        events_.push_back(Event(frame, {{"screen", json::array({screen.x, screen.y})}}));
        screen_ = screen;
    }
}

// Presses and releases carry the position themselves, so no separate move is written for them. The
// first call without a button edge records a move even if the pointer never moved, which gives the
// starting position.
void InputRecorder::Pointer(uint64_t frame) {
    const glm::vec2 at = Input::mousePosition();
    const json where = json::array({at.x, at.y});
    if (Input::GetMouseButtonDown(0)) {
        events_.push_back(Event(frame, {{"pointer", where}, {"action", "press"}}));
    } else if (Input::GetMouseButtonUp(0)) {
        events_.push_back(Event(frame, {{"pointer", where}, {"action", "release"}}));
    } else if (!pointerSeen_ || at != pointer_) {
        events_.push_back(Event(frame, {{"pointer", where}, {"action", "move"}}));
    }
    pointer_ = at;
    pointerSeen_ = true;
}

// The outer object is put together by hand to place each event on its own line.
std::string InputRecorder::ToJson() const {
    std::string text = "{\"seed\": " + std::to_string(seed_) +
                       ",\n \"frameSeconds\": " + json(frameSeconds_).dump() + ",\n \"events\": [";
    for (size_t i = 0; i < events_.size(); ++i) {
        text += (i == 0 ? "\n  " : ",\n  ") + events_[i];
    }
    return text + "\n]}\n";
}

// Writes to a neighbouring ".part" file and renames it at the end, so a failed write leaves an
// earlier recording untouched.
bool InputRecorder::Save(const std::filesystem::path& file) const {
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson();
        // Flushing pushes buffered data out, so a write error shows in the test below.
        out.flush();
        if (!out) {
            Log::Error("input recording " + file.string() + ": cannot be written");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Error("input recording " + file.string() + ": " + error.message());
        // Reuses the error variable, so the message has to be logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace platform
