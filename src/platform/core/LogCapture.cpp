/*
 * Attaches itself to the log for exactly its own lifetime and answers questions about the lines
 * collected.
 */
#include "platform/core/LogCapture.h"

#include <algorithm>

namespace platform {

LogCapture::LogCapture(Echo echo) : silencesStderr_(echo == Echo::Silence) {
    // Last step, once the members are ready, because other threads may log into this capture
    // immediately.
    Log::Attach(this);
}

LogCapture::~LogCapture() {
    Log::Detach(this);
}

bool LogCapture::Contains(std::string_view fragment) const {
    // Searches the message text only; the "[error] " prefix is not part of it.
    return std::any_of(lines_.begin(), lines_.end(), [fragment](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [level](const LogLine& line) { return line.level == level; }));
}

}  // namespace platform
