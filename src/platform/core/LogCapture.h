#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

// Records every log line written while it is alive, so tests can check what was reported.
// Read Lines() only once any other logging threads are done.
class LogCapture {
public:
    enum class Echo { Keep, Silence };

    explicit LogCapture(Echo echo = Echo::Keep);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;

private:
    friend class Log;

    bool silencesStderr_;
    std::vector<LogLine> lines_;
};

}  // namespace platform
