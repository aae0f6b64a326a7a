#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace platform {

// Writes down what the devices feed into Input, frame by frame, as an input script that
// `InputScript` plays back: key presses and releases, axis changes, the mouse as the script's
// pointer (left button and position) and the screen's size. With the run's seed and every
// frame's real length, a replay of the file repeats the run exactly. Other mouse buttons,
// touches and tilt are not recorded (a desktop window has none of them).
//
// The engine calls `Capture` every frame, after the devices and before any input script.
class InputRecorder {
public:
    explicit InputRecorder(uint64_t seed) : seed_(seed) {}

    // `frame` counts from 0 for the first frame run; `frameSeconds` is the frame's real length.
    void Capture(uint64_t frame, double frameSeconds);

    std::string ToJson() const;
    // Writes the script to `file` (through a temporary file, so a failed write keeps an older
    // one); false, with a log line, when it cannot.
    bool Save(const std::filesystem::path& file) const;

private:
    void Pointer(uint64_t frame);

    uint64_t seed_;
    std::vector<double> frameSeconds_;
    std::vector<std::string> events_;
    std::vector<std::pair<std::string, float>> axes_;
    glm::vec2 pointer_{0.0f};
    // No screen is 0 by 0, so the first frame always notes the size.
    glm::ivec2 screen_{0};
    bool pointerSeen_ = false;
};

}  // namespace platform
