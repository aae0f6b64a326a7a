/*
 * Turns each message into one prefixed line and sends it to stderr, the log file and the attached
 * captures. Info and Error go through Write, which flattens the text and takes the lock before
 * calling Emit. The file, quiet flag and capture list share one state guarded by one mutex. That
 * mutex is not recursive, so code already holding it must call Emit rather than Info or Error.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/LogCapture.h"

namespace platform {

namespace {

struct FileCloser {
    // unique_ptr does not call its deleter for a null pointer, so fclose always gets an open file.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LogState {
    std::mutex mutex;
    bool quiet = false;
    std::unique_ptr<std::FILE, FileCloser> file;
    // Not owned: each LogCapture adds itself when built and removes itself when destroyed.
    std::vector<LogCapture*> captures;
};

// Never destroyed: other statics may still log while the process shuts down.
LogState& State() {
    static auto* state = new LogState;
    return *state;
}

std::string_view Prefix(LogLevel level) {
    return level == LogLevel::Info ? "[info] " : "[error] ";
}

// A message must stay one line in the file, whatever the caller passed in.
std::string OneLine(std::string_view text) {
    std::string line(text);
    // Each break becomes its own space, so "a\r\nb" turns into "a", two spaces, "b".
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::string line = OneLine(text);
    std::lock_guard lock(State().mutex);
    Emit(level, line, true);
}

void Log::Emit(LogLevel level, const std::string& text, bool toFile) {
    LogState& state = State();
    // One silencing capture mutes stderr for every thread. Neither it nor quiet affects the file
    // or the captures.
    const bool silenced = state.quiet || std::any_of(state.captures.begin(), state.captures.end(),
                                                     [](const LogCapture* capture) {
                                                         return capture->silencesStderr_;
                                                     });
    const std::string line = std::string(Prefix(level)) + text + '\n';
    if (!silenced) {
        std::cerr << line;
    }
    if (toFile && state.file) {
        std::fwrite(line.data(), 1, line.size(), state.file.get());
        // Flushed per line, so lines already logged are not left in the stdio buffer if the
        // process crashes.
        std::fflush(state.file.get());
    }
    for (LogCapture* capture : state.captures) {
        // Captures store the text without prefix or newline; the level is kept beside it.
        capture->lines_.push_back({level, text});
    }
}

void Log::SetFile(const std::filesystem::path& file) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The old file is closed first, so a failed open leaves file logging off instead of going on
    // with the old file.
    state.file.reset();
    if (file.empty()) {
        return;
    }
    state.file.reset(std::fopen(file.c_str(), "a"));
    if (!state.file) {
        // Read before any other call can change errno. The reset above held no file, so it ran no
        // fclose in between.
        const std::string reason = std::generic_category().message(errno);
        Emit(LogLevel::Error, OneLine("could not open log file " + file.string() + ": " + reason),
             false);
    }
}

void Log::SetQuiet(bool quiet) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.quiet = quiet;
}

void Log::Attach(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, capture);
}

}  // namespace platform
