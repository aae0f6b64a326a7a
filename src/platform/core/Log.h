#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture;

// The process log: every message is one line on stderr and, once the data directory is known,
// one line appended to the log file there. Callable from any thread.
class Log {
public:
    static constexpr std::string_view kFileName = "mudtruck.log";

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Appends every later line to `file`, opened once here; an empty path stops file logging.
    static void SetFile(const std::filesystem::path& file);
    static void SetQuiet(bool quiet);

private:
    friend class LogCapture;

    static void Write(LogLevel level, std::string_view text);
    // Callers hold the log mutex.
    static void Emit(LogLevel level, const std::string& text, bool toFile);
    static void Attach(LogCapture* capture);
    static void Detach(LogCapture* capture);
};

}  // namespace platform
