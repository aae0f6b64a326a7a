#include "platform/storage/PreferenceStore.h"

#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/PreferenceData.h"

namespace platform {

namespace {

struct PreferenceState {
    PreferenceData data;
    std::filesystem::path file;  // Empty: changes stay in memory.
    bool dirty = false;
    double secondsSinceSave = 0.0;
};

PreferenceState& State() {
    static PreferenceState state;
    return state;
}

void MarkChanged(bool changed) {
    if (changed) {
        State().dirty = true;
    }
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A crash mid-save leaves the temp file; the real file still holds the last complete save.
void DropUnfinishedSave(const std::filesystem::path& file) {
    const std::filesystem::path temp = AtomicFile::TempPathFor(file);
    std::error_code ignored;
    if (std::filesystem::remove(temp, ignored)) {
        Log::Info("dropped unfinished preferences save " + temp.string());
    }
}

// Older copies are never replaced: each bad file gets the next free name.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file;
    candidate += ".corrupt";
    for (int copy = 1; Exists(candidate); ++copy) {
        candidate = file;
        candidate += ".corrupt." + std::to_string(copy);
    }
    return candidate;
}

// Returns whether the store may write `file` from now on.
bool SetAside(const std::filesystem::path& file, const std::string& problem) {
    const std::filesystem::path aside = FreeAsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("preferences file " + file.string() + " is unusable (" + problem +
                   ") and could not be moved aside (" + error.message() +
                   "); using defaults and not saving preferences this session");
        return false;
    }
    Log::Error("preferences file " + file.string() + " is unusable (" + problem + "); kept it as " +
               aside.string() + " and started with defaults");
    return true;
}

// "a", "b" and 3 more.
std::string Listed(const std::vector<std::string>& items) {
    constexpr std::size_t kShown = 3;
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kShown; ++i) {
        text += (i == 0 ? "" : "; ") + items[i];
    }
    if (items.size() > kShown) {
        text += " and " + std::to_string(items.size() - kShown) + " more";
    }
    return text;
}

// One bad value costs one value: the rest loads, and the file as read is copied aside before
// the next save rewrites it without the bad entries. Returns whether the store may write
// `file` from now on: not when the copy failed, which would lose the bad entries for good.
bool KeepCopyOfPartlyUsable(const std::filesystem::path& file, const std::string& text,
                            const std::vector<std::string>& dropped) {
    const std::filesystem::path aside = FreeAsideName(file);
    if (!AtomicFile::Write(aside, text)) {
        Log::Info("not saving preferences this session, so " + file.string() + " stays as it is");
        return false;
    }
    Log::Error("preferences file " + file.string() + ": left out " + Listed(dropped) +
               "; kept the other values and a copy of the file as " + aside.string());
    return true;
}

// Returns whether the store may write `file` from now on: not when that could destroy
// preferences that exist but could not be read.
bool Load(const std::filesystem::path& file, PreferenceState& state) {
    const DataFile::Result read = DataFile::Read(file, DataFile::kPreferencesLimit);
    switch (read.status) {
        case DataFile::Status::Missing:
            return true;
        case DataFile::Status::Unreadable:
            Log::Error("preferences file " + file.string() + " " + read.problem +
                       "; using defaults and not saving preferences this session, so it stays "
                       "as it is");
            return false;
        case DataFile::Status::TooLarge:
            return SetAside(file, read.problem);
        case DataFile::Status::Ok:
            break;
    }
    std::vector<std::string> dropped;
    auto parsed = PreferenceData::FromJson(read.text, dropped);
    auto* loaded = std::get_if<PreferenceData>(&parsed);
    if (loaded == nullptr) {
        return SetAside(file, std::get<std::string>(parsed));
    }
    state.data = std::move(*loaded);
    if (dropped.empty()) {
        return true;
    }
    state.dirty = true;
    return KeepCopyOfPartlyUsable(file, read.text, dropped);
}

}  // namespace

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    return State().data.GetInt(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    return State().data.GetFloat(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return State().data.GetString(key, defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    MarkChanged(State().data.SetInt(key, value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    MarkChanged(State().data.SetFloat(key, value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    MarkChanged(State().data.SetString(key, value));
}

bool PreferenceStore::HasKey(std::string_view key) {
    return State().data.HasKey(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    MarkChanged(State().data.DeleteKey(key));
}

void PreferenceStore::DeleteAll() {
    MarkChanged(State().data.DeleteAll());
}

bool PreferenceStore::Save() {
    PreferenceState& state = State();
    if (!state.dirty) {
        return true;
    }
    state.secondsSinceSave = 0.0;
    if (state.file.empty() || !AtomicFile::Write(state.file, state.data.ToJson())) {
        return false;
    }
    state.dirty = false;
    return true;
}

void PreferenceStore::Open(std::filesystem::path file) {
    Close();
    DropUnfinishedSave(file);
    PreferenceState& state = State();
    if (Load(file, state)) {
        state.file = std::move(file);
    }
}

void PreferenceStore::Tick(double realSeconds) {
    PreferenceState& state = State();
    if (realSeconds > 0.0) {
        state.secondsSinceSave += realSeconds;
    }
    if (state.dirty && state.secondsSinceSave >= kSaveIntervalSeconds) {
        Save();
    }
}

void PreferenceStore::Close() {
    Save();
    State() = PreferenceState{};
}

}  // namespace platform
