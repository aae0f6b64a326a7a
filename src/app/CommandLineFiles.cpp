/*
 * Tests the scene index and paths in the options one after another, skipping those not given, and
 * stops at the first failure with a message that names the option. Two effects outlast the check:
 * the build list stays loaded in SceneManager, and a missing data folder is created.
 */
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "app/CommandLine.h"
#include "platform/scene/SceneManager.h"

namespace mudtruck {
namespace {

namespace fs = std::filesystem;

// An error code from the filesystem call comes first; without one the text is taken from errno,
// which access sets when it fails.
std::string Reason(const std::error_code& error) {
    return error ? error.message() : std::generic_category().message(errno);
}

bool Readable(const char* option, const fs::path& file, std::string& error) {
    std::error_code code;
    if (!fs::is_regular_file(file, code) || ::access(file.c_str(), R_OK) != 0) {
        error = std::string(option) + " " + file.string() + ": not a readable file (" +
                Reason(code) + ")";
        return false;
    }
    return true;
}

// The data folder is made when missing, as the game would make it.
bool Writable(const char* option, const fs::path& folder, bool create, std::string& error) {
    std::error_code code;
    if (create) {
        fs::create_directories(folder, code);
    }
    // code is tested before is_directory, which resets it and would hide a failed
    // create_directories. Making a file in a folder needs the search right (X_OK) as well as the
    // write right.
    if (code || !fs::is_directory(folder, code) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = std::string(option) + " " + folder.string() +
                ": not a folder that can be written (" + Reason(code) + ")";
        return false;
    }
    return true;
}

bool SceneListed(int index, const fs::path& dataRoot, std::string& error) {
    platform::SceneManager::LoadBuildList(dataRoot / "scenes" / "build.json");
    const int count = platform::SceneManager::sceneCountInBuildSettings();
    // Parse has already refused negative indexes, so only the upper end is tested: with 3 scenes,
    // 2 passes and 3 fails.
    if (index >= count) {
        error = "--scene " + std::to_string(index) + ": no such scene; the build list holds " +
                std::to_string(count);
        return false;
    }
    return true;
}

}  // namespace

bool CommandLine::CheckFiles(const Options& options, const fs::path& dataRoot, std::string& error) {
    if (options.sceneIndex && !SceneListed(*options.sceneIndex, dataRoot, error)) {
        return false;
    }
    if (options.sceneFile && !Readable("--scene-file", *options.sceneFile, error)) {
        return false;
    }
    if (options.inputFile && !Readable("--input", *options.inputFile, error)) {
        return false;
    }
    if (options.dataDir && !Writable("--data-dir", *options.dataDir, true, error)) {
        return false;
    }
    if (options.screenshot) {
        // A bare name such as "shot.png" has an empty parent path, which means the current folder.
        const fs::path folder = options.screenshot->parent_path();
        return Writable("--screenshot", folder.empty() ? fs::path(".") : folder, false, error);
    }
    return true;
}

}  // namespace mudtruck
