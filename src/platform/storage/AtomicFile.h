#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and crash-safe whole-file writes for stored data.
class AtomicFile {
public:
    // Replaces `target` so that a crash at any point leaves either the old or the new contents.
    // On failure logs one line naming the file and the reason, and returns false.
    static bool Write(const std::filesystem::path& target, std::string_view contents);
    // As above; `beforeRename` runs once the temp file is on disk. Returning false stops the write
    // right there, as a crash would: the temp file stays and the target is untouched.
    static bool Write(const std::filesystem::path& target, std::string_view contents,
                      const std::function<bool()>& beforeRename);

    // The contents, or nullopt when the file is missing (silently) or unreadable (logged).
    static std::optional<std::string> Read(const std::filesystem::path& file);

    // Where Write stages the new contents: `target` plus ".tmp", in the same folder.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);
};

}  // namespace platform
