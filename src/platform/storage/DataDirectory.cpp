#include "platform/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

// XDG base-directory rule: an unset, empty or relative value counts as not set.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

// Falls back to the account database, then the temp folder: never the working directory,
// which is usually the source tree.
std::filesystem::path HomeDirectory() {
    if (auto home = AbsoluteFromEnvironment("HOME")) {
        return *home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        std::filesystem::path home(entry->pw_dir);
        if (home.is_absolute()) {
            return home;
        }
    }
    std::error_code ignored;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ignored);
    return temp.empty() ? std::filesystem::path("/tmp") : temp;
}

std::filesystem::path DefaultLocation() {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / DataDirectory::kFolderName;
    }
    return HomeDirectory() / ".local" / "share" / DataDirectory::kFolderName;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(
    const std::optional<std::filesystem::path>& overridePath) {
    const std::filesystem::path folder = overridePath ? *overridePath : DefaultLocation();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("could not create data directory " + folder.string() + ": " + error.message());
    }
    return folder;
}

}  // namespace platform
