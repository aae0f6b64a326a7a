/*
 * Turns a JSON timeline into a list of events and plays it back into Input and Screen. Parsing is
 * all or nothing: the first bad event rejects the whole script and its index goes into the error.
 * Playback moves a single cursor, next_, forward through the list, so Apply expects frame numbers
 * and times that do not run backwards. Keys tapped during one Apply wait in pendingReleases_ and
 * are let go at the start of the next one. The helpers below fill or fire a single Event, and the
 * seed and frame lengths of a recording are only stored for the caller.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/JsonText.h"

namespace platform {
namespace {

using json = nlohmann::json;
using Event = InputScript::Event;

// Needs event.kind to be set already, because both the default action and the allowed actions
// depend on it.
bool ReadAction(const json& node, Event& event, std::string& error) {
    const auto given = node.find("action");
    if (given != node.end() && !given->is_string()) {
        error = "'action' must be a string";
        return false;
    }
    // A key without an action becomes a tap. A pointer without one gets the empty string, which
    // matches no branch below and is refused, so pointer events have to name their action.
    const std::string action = given != node.end()              ? given->get<std::string>()
                               : event.kind == Event::Kind::Key ? "tap"
                                                                : "";
    if (action == "press") {
        event.action = Event::Action::Press;
    } else if (action == "release") {
        event.action = Event::Action::Release;
    } else if (action == "tap" && event.kind == Event::Kind::Key) {
        event.action = Event::Action::Tap;
    } else if (action == "move" && event.kind == Event::Kind::Pointer) {
        event.action = Event::Action::Move;
    } else {
        // Known words on the wrong kind end up here too, such as "tap" on a pointer or "move" on a
        // key.
        error = "unknown action '" + action + "'";
        return false;
    }
    return true;
}

// A usable 'frame' wins over 'time'. A negative or fractional frame is passed over rather than
// refused when a valid time is present: frame -1 with time 2 is scheduled at 2 seconds. With a
// time, event.frame stays empty, which is how Apply tells the two apart.
bool ReadWhen(const json& node, Event& event, std::string& error) {
    if (node.contains("frame") && node["frame"].is_number_unsigned()) {
        event.frame = node["frame"].get<uint64_t>();
    } else if (node.contains("time") && node["time"].is_number() &&
               node["time"].get<double>() >= 0.0) {
        event.time = node["time"].get<double>();
    } else {
        error = "needs a whole 'frame' or a 'time' in seconds";
        return false;
    }
    return true;
}

// The first matching form decides the kind, in the order key, axis, screen, pointer. Axis and
// screen events return early because they have no action, so an 'action' given on them is ignored.
// The kind is set before ReadAction runs, which relies on it.
bool ReadWhat(const json& node, Event& event, std::string& error) {
    if (node.contains("key") && node["key"].is_string()) {
        event.kind = Event::Kind::Key;
        event.name = node["key"].get<std::string>();
    } else if (node.contains("axis") && node["axis"].is_string() && node.contains("value") &&
               JsonText::ToFloat(node["value"])) {
        event.kind = Event::Kind::Axis;
        event.name = node["axis"].get<std::string>();
        event.value = *JsonText::ToFloat(node["value"]);
        return true;
    } else if (node.contains("screen") && node["screen"].is_array() && node["screen"].size() == 2 &&
               node["screen"][0].is_number_unsigned() && node["screen"][1].is_number_unsigned()) {
        event.kind = Event::Kind::Screen;
        event.x = node["screen"][0].get<float>();
        event.y = node["screen"][1].get<float>();
        return true;
    } else if (node.contains("pointer") && node["pointer"].is_array() &&
               node["pointer"].size() == 2 && JsonText::ToFloat(node["pointer"][0]) &&
               JsonText::ToFloat(node["pointer"][1])) {
        event.kind = Event::Kind::Pointer;
        event.x = *JsonText::ToFloat(node["pointer"][0]);
        event.y = *JsonText::ToFloat(node["pointer"][1]);
    } else {
        error = "needs a 'key', an 'axis' with a 'value', a 'pointer' [x, y] or a 'screen' [w, h]";
        return false;
    }
    return ReadAction(node, event, error);
}

// Edits a copy of the current touches and hands the whole list back at the end, so the mouse and
// the touch list describe the same pointer. A move with no touch present changes just the mouse
// position.
void FirePointer(const Event& event) {
    const glm::vec2 position(event.x, event.y);
    std::vector<Touch> touches = Input::touches();
    switch (event.action) {
        case Event::Action::Press:
            Input::PressMouseButton(0);
            touches = {Touch{.fingerId = 0,
                             .position = position,
                             .deltaPosition = glm::vec2(0.0f),
                             .phase = TouchPhase::Began}};
            break;
        case Event::Action::Move:
            for (Touch& touch : touches) {
                // The delta has to be taken before the position is overwritten: moving from (100,
                // 50) to (130, 50) gives (30, 0), while the reverse order would give zero.
                touch.deltaPosition = position - touch.position;
                touch.position = position;
                touch.phase = TouchPhase::Moved;
            }
            break;
        // This is the release case; ReadAction lets no tap through for a pointer.
        default:
            Input::ReleaseMouseButton(0);
            for (Touch& touch : touches) {
                touch.position = position;
                touch.phase = TouchPhase::Ended;
            }
            break;
    }
    Input::SetMousePosition(position);
    Input::SetTouches(std::move(touches));
}

// Both entries are optional, and an absent one leaves its output untouched. Zero-length frames are
// accepted, negative ones are not.
bool ReadRecording(const json& root, std::optional<uint64_t>& seed,
                   std::vector<double>& frameSeconds, std::string& error) {
    if (root.contains("seed")) {
        if (!root["seed"].is_number_unsigned()) {
            error = "\"seed\" must be a whole number";
            return false;
        }
        seed = root["seed"].get<uint64_t>();
    }
    if (root.contains("frameSeconds")) {
        const json& frames = root["frameSeconds"];
        // The is_number test has to come first, since get<double> throws on other JSON types.
        if (!frames.is_array() || !std::all_of(frames.begin(), frames.end(), [](const json& f) {
                return f.is_number() && f.get<double>() >= 0.0;
            })) {
            error = "\"frameSeconds\" must be a list of frame lengths in seconds";
            return false;
        }
        frameSeconds = frames.get<std::vector<double>>();
    }
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    std::string problem;
    const std::optional<json> parsed = JsonText::Parse(text, problem);
    if (!parsed) {
        error = problem;
        return std::nullopt;
    }
    const json& root = *parsed;
    // The order of these tests matters: indexing a const JSON object with a missing key is
    // undefined, so contains is asked first.
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        error = "not a JSON object with an \"events\" list";
        return std::nullopt;
    }
    InputScript script;
    if (!ReadRecording(root, script.seed_, script.frameSeconds_, error)) {
        return std::nullopt;
    }
    for (size_t i = 0; i < root["events"].size(); ++i) {
        const json& node = root["events"][i];
        Event event;
        std::string problem;
        // Both readers set a problem before they return false, so an empty one below means the
        // node was not an object.
        if (!node.is_object() || !ReadWhen(node, event, problem) ||
            !ReadWhat(node, event, problem)) {
            error = "event " + std::to_string(i) + ": " +
                    (problem.empty() ? std::string("not an object") : problem);
            return std::nullopt;
        }
        script.events_.push_back(std::move(event));
    }
    return script;
}

// Parse logs nothing and reports through its error argument; this wrapper turns read and parse
// failures alike into the log line.
std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
    const DataFile::Result read = DataFile::Read(file, DataFile::kInputScriptLimit);
    if (!read.ok()) {
        Log::Error("Input script " + file.string() + ": " + read.problem);
        return std::nullopt;
    }
    std::string error;
    auto script = Parse(read.text, error);
    if (!script) {
        Log::Error("Input script " + file.string() + ": " + error);
    }
    return script;
}

void InputScript::Apply(uint64_t frame, double realTime) {
    // Releasing before firing keeps a tapped key down from one Apply to the next, and lets a tap
    // of the same key on the following frame register as a new press.
    for (const std::string& key : pendingReleases_) {
        Input::ReleaseKey(key);
    }
    pendingReleases_.clear();
    while (next_ < events_.size()) {
        const Event& event = events_[next_];
        // Comparing with <= catches up on events whose frame was skipped. The loop stops at the
        // first event not yet due, so file order beats the schedule: with frames 10 and then 5 in
        // the file, both fire at frame 10.
        const bool due = event.frame ? *event.frame <= frame : event.time <= realTime;
        if (!due) {
            break;
        }
        Fire(event);
        ++next_;
    }
}

void InputScript::Fire(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Key:
            if (event.action == Event::Action::Release) {
                Input::ReleaseKey(event.name);
            } else {
                Input::PressKey(event.name);
                if (event.action == Event::Action::Tap) {
                    // finished() also waits for this list, so a script that ends in a tap needs
                    // one more Apply before it counts as done.
                    pendingReleases_.push_back(event.name);
                }
            }
            break;
        case Event::Kind::Axis:
            Input::SetAxis(event.name, event.value);
            break;
        case Event::Kind::Pointer:
            FirePointer(event);
            break;
        case Event::Kind::Screen:
            Screen::SetSize(int(event.x), int(event.y));
            break;
    }
}

}  // namespace platform
