#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The engine's persistent key-value store: 32-bit ints, floats and strings under case-sensitive
// keys, kept in one JSON file in the data directory.
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "preferences.json";
    static constexpr double kSaveIntervalSeconds = 2.0;

    // A key that is absent or holds another type gives the default.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Setting a key replaces whatever type it held.
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes now if anything changed; false when the changes could not be stored.
    static bool Save();

    // Engine side.
    // Loads `file`. Missing means first run. An unusable file (not JSON, no version, above
    // DataFile::kPreferencesLimit) is logged, renamed aside to `<file>.corrupt` (or
    // `.corrupt.1`, `.2`, ...) and the store starts empty. Entries that cannot be used (wrong
    // type, out of range) are logged and left out, the rest loads, and a copy of the file as
    // read is kept under the same aside names. A file that cannot be read at all (a folder,
    // a pipe, no permission) is logged and left untouched: the store then keeps its changes in
    // memory only.
    static void Open(std::filesystem::path file);
    // Called every frame with the real (unscaled) seconds since the previous call. Saves while
    // there are changes, at most once per kSaveIntervalSeconds.
    static void Tick(double realSeconds);
    // Saves any changes, then empties the store and forgets the file.
    static void Close();
};

}  // namespace platform
