#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/PreferenceData.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// The moments of a save the game is killed at: the temporary file just made, just closed
// (written and synced, not yet renamed), and the new file just renamed into place.
enum class Moment { TempCreated, TempClosed, Renamed };

bool Matches(const inotify_event& event, Moment moment) {
    const std::string name = event.len > 0 ? event.name : "";
    switch (moment) {
        case Moment::TempCreated:
            return (event.mask & IN_CREATE) && name == "preferences.json.tmp";
        case Moment::TempClosed:
            return (event.mask & IN_CLOSE_WRITE) && name == "preferences.json.tmp";
        case Moment::Renamed:
            return (event.mask & IN_MOVED_TO) && name == "preferences.json";
    }
    return false;
}

pid_t StartGame(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// The keys of a preferences file, or nullopt when it does not load whole.
std::optional<std::set<std::string>> KeysOf(const fs::path& file) {
    const platform::DataFile::Result read =
        platform::DataFile::Read(file, platform::DataFile::kPreferencesLimit);
    std::vector<std::string> dropped;
    if (!read.ok() ||
        !std::holds_alternative<platform::PreferenceData>(
            platform::PreferenceData::FromJson(read.text, dropped)) ||
        !dropped.empty()) {
        return std::nullopt;
    }
    std::set<std::string> keys;
    const auto root = nlohmann::json::parse(read.text);
    for (const char* section : {"ints", "floats", "strings"}) {
        for (const auto& [key, value] : root[section].items()) {
            keys.insert(key);
        }
    }
    return keys;
}

// A save the player already has: progress, settings and a saved position beside the keys of
// a hundred trailers, so each save takes a few pages.
void WritePlayedFile(const fs::path& file) {
    platform::PreferenceData data;
    for (const char* key : {"Level1", "Level2", "Vbr", "Vlm", "Steer", "Qlty", "Money"}) {
        data.SetInt(key, 1);
    }
    data.SetFloat("Sens", 0.5f);
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i);
        data.SetInt("Trailer" + n, i);
        for (const char* prefix : {"TPX", "TPY", "TPZ", "TRX", "TRY", "TRZ"}) {
            data.SetFloat(prefix + n, float(i) * 0.25f);
        }
    }
    ASSERT_TRUE(platform::AtomicFile::Write(file, data.ToJson()));
}

struct Tally {
    int kills = 0, midSave = 0, broken = 0, lost = 0, ended = 0;
};

// One game at a time in its own data folder, killed at seeded moments of its saves, over and
// over; after every kill the file must load whole and hold every key it held before.
class Lane {
public:
    Lane(std::uint32_t seed, int kills) : random_(seed), left_(kills) {
        WritePlayedFile(file_);
        held_ = *KeysOf(file_);
        std::string taps;
        for (int frame = 30; frame < 36000; frame += 240) {
            taps += std::string(taps.empty() ? "" : ",") + R"({"frame": )" + std::to_string(frame) +
                    R"(, "key": "n", "action": "tap"})";
        }
        script_ = data_.WriteFile("taps.json", R"({"events": [)" + taps + "]}");
        watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(watch_, data_.Path().c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
        Start();
    }
    ~Lane() { close(watch_); }

    bool done() const { return game_ < 0; }
    int watch() const { return watch_; }

    // Reads the lane's folder events; kills the game once its chosen moment has come.
    void Step(Tally& tally) {
        alignas(inotify_event) char buffer[4096];
        const ssize_t length = read(watch_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length && game_ > 0;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (Matches(*event, moment_) && --saves_ == 0) {
                Kill(tally);
            }
        }
        if (game_ > 0 && waitpid(game_, nullptr, WNOHANG) == game_) {
            ++tally.ended;  // Should not happen: the run is far longer than any wait.
            game_ = 0;
            Next();
        }
    }

private:
    void Start() {
        moment_ = Moment(random_() % 3);
        saves_ = 1 + int(random_() % 3);
        game_ =
            StartGame({MUDTRUCK_BINARY, "--headless", "--dev", "--scene", "3", "--seconds", "600",
                       "--input", script_.string(), "--data-dir", data_.Path().string()});
    }
    void Next() {
        if (--left_ > 0) {
            Start();
        } else {
            game_ = -1;
        }
    }
    void Kill(Tally& tally) {
        ::kill(game_, SIGKILL);
        waitpid(game_, nullptr, 0);
        ++tally.kills;
        tally.midSave += fs::exists(platform::AtomicFile::TempPathFor(file_)) ? 1 : 0;
        if (const auto keys = KeysOf(file_)) {
            for (const std::string& key : held_) {
                tally.lost += keys->contains(key) ? 0 : 1;
            }
            held_.insert(keys->begin(), keys->end());
        } else {
            ++tally.broken;
        }
        tally.broken += fs::exists(data_ / "preferences.json.corrupt") ? 1 : 0;
        Next();
    }

    TempDirectory data_;
    fs::path file_ = data_ / "preferences.json";
    fs::path script_;
    std::mt19937 random_;
    int left_;
    int watch_ = -1;
    pid_t game_ = -1;
    Moment moment_ = Moment::Renamed;
    int saves_ = 0;
    std::set<std::string> held_;
};

// The real game drives stage after stage (the developer key passes each one, so the store is
// written every few hundred frames) and is killed with SIGKILL at seeded moments of its
// saves: just after the temporary file is made, after it is written and closed, or after the
// rename. Four games run side by side, each in its own folder.
TEST(PrefsKillTest, KillsAtAnyMomentOfASaveLoseNothing) {
    constexpr int kLanes = 4;
    constexpr int kKillsPerLane = 75;
    std::vector<std::unique_ptr<Lane>> lanes;
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<Lane>(18 + i, kKillsPerLane));
    }
    Tally tally;
    for (;;) {
        std::vector<pollfd> ready;
        for (const auto& lane : lanes) {
            if (!lane->done()) {
                ready.push_back({lane->watch(), POLLIN, 0});
            }
        }
        if (ready.empty()) {
            break;
        }
        poll(ready.data(), ready.size(), 50);
        for (const auto& lane : lanes) {
            if (!lane->done()) {
                lane->Step(tally);
            }
        }
    }
    EXPECT_EQ(tally.kills, kLanes * kKillsPerLane);
    EXPECT_EQ(tally.ended, 0);
    EXPECT_EQ(tally.broken, 0);
    EXPECT_EQ(tally.lost, 0);
    std::printf("%d kills, %d during a save (temp file left), %d broken files, %d lost keys\n",
                tally.kills, tally.midSave, tally.broken, tally.lost);
}

}  // namespace
