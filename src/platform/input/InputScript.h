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
//     {"frame": 40, "pointer": [640, 360], "action": "press"}, // "move", "release"
//     {"frame": 0, "screen": [1280, 720]}                      // the screen's size in pixels
//   ]}
// "time" is real seconds since start. Events are applied in file order once due.
// A recording (`InputRecorder`) also holds the run's "seed" and "frameSeconds", the real
// length of every frame, which a replay uses to repeat the run exactly.
class InputScript {
public:
    struct Event {
        enum class Kind { Key, Axis, Pointer, Screen };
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

    // Of a recording: the seed of the recorded run, and the real length of each of its frames
    // (empty for hand-written scripts).
    const std::optional<uint64_t>& seed() const { return seed_; }
    const std::vector<double>& frameSeconds() const { return frameSeconds_; }

private:
    void Fire(const Event& event);

    std::vector<Event> events_;
    size_t next_ = 0;
    std::vector<std::string> pendingReleases_;
    std::optional<uint64_t> seed_;
    std::vector<double> frameSeconds_;
};

}  // namespace platform
