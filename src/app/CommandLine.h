#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mudtruck {

// What the player or a test asked for on the command line.
struct Options {
    bool headless = false;
    std::optional<uint64_t> frames;
    std::optional<double> seconds;
    std::optional<int> sceneIndex;
    std::optional<std::filesystem::path> sceneFile;
    std::optional<std::filesystem::path> inputFile;
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> screenshot;
    int width = 1280;
    int height = 720;
    bool help = false;
    // The developer's keyboard shortcuts act.
    bool developer = false;
};

class CommandLine {
public:
    static constexpr const char* kUsage =
        "usage: mudtruck [--headless] [--frames N | --seconds S]\n"
        "                [--scene INDEX | --scene-file FILE] [--input FILE]\n"
        "                [--data-dir DIR] [--seed N]\n"
        "                [--screenshot FILE.png [--size WxH]]\n";

    // Longest headless run (also refuses "inf" and "nan"), in seconds, and largest picture
    // side, in pixels.
    static constexpr double kMaxSeconds = 1.0e7;
    static constexpr int kMaxPictureSide = 16384;

    // nullopt with `error` set when the arguments make no sense.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);

    // Whether what the options name is there before anything runs: the scene index in the
    // build list of `dataRoot`, the scene and input files readable, the data folder and the
    // screenshot's folder writable. False with `error` set otherwise.
    static bool CheckFiles(const Options& options, const std::filesystem::path& dataRoot,
                           std::string& error);
};

}  // namespace mudtruck
