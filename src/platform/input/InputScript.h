#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A timeline of input for headless runs and tests, read from JSON:
//   {"events": [
//     {"frame": 10, "key": "n", "action": "tap"},          // press, release next frame
//     {"time": 2.5, "key": "up", "action": "press"},        // or "release"
//     {"frame": 30, "axis": "Horizontal", "value": -1},
//     {"frame": 40, "pointer": [640, 360], "action": "press"}  // "move", "release"
//   ]}
// "time" is real seconds since start. Events are applied in file order once due.
class InputScript {
public:
    struct Event {
        enum class Kind { Key, Axis, Pointer };
        enum class Action { Press, Release, Tap, Move };
        std::optional<uint64_t> frame;
        double time = 0.0;
        Kind kind = Kind::Key;
        Action action = Action::Press;
        std::string name;
        float value = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
    };

    // nullopt (with one log line naming the file and the problem) when unusable.
    static std::optional<InputScript> Load(const std::filesystem::path& file);
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);

    // Feeds the events due at this frame into Input; call after Input::BeginFrame.
    void Apply(uint64_t frame, double realTime);
    bool finished() const { return next_ >= events_.size() && pendingReleases_.empty(); }

private:
    void Fire(const Event& event);

    std::vector<Event> events_;
    size_t next_ = 0;
    std::vector<std::string> pendingReleases_;
};

}  // namespace platform
