#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Where the log, preferences and saves live. Resolved once at startup.
class DataDirectory {
public:
    static constexpr std::string_view kFolderName = "mudtruck";

    // The override if given, else $XDG_DATA_HOME/mudtruck, else ~/.local/share/mudtruck.
    // The folder is created; a failure is logged and the path is still returned.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overridePath);
};

}  // namespace platform
