#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// Reads a file from outside the program (preferences, scenes, templates, settings assets,
// input scripts) whole, without trusting it: only a regular file is read, a pipe or device
// never blocks the caller, and nothing above a size limit is taken in.
class DataFile {
public:
    // Size limits, in bytes, of each kind of file the game reads (far above what the game's
    // own files hold, far below what would exhaust memory).
    static constexpr std::size_t kPreferencesLimit = std::size_t(4) << 20;
    static constexpr std::size_t kSceneLimit = std::size_t(8) << 20;  // Scenes and templates.
    static constexpr std::size_t kAssetLimit = std::size_t(1) << 20;  // Settings and lists.
    static constexpr std::size_t kInputScriptLimit = std::size_t(8) << 20;

    enum class Status { Ok, Missing, Unreadable, TooLarge };

    struct Result {
        Status status = Status::Ok;
        std::string text;     // The contents when Ok.
        std::string problem;  // Otherwise what is wrong, to follow the file's name in a message.

        bool ok() const { return status == Status::Ok; }
    };

    static Result Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace platform
