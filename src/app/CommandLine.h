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
    // Where to write what the player does in the window, as an input script.
    std::optional<std::filesystem::path> recordFile;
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
        "usage: mudtruck [OPTION]...\n"
        "Drives a heavy truck through mud, water, sand and snow.\n"
        "\n"
        "  --headless           run without a window or sound, in fixed 1/60 s frames\n"
        "  --frames N           stop after N frames\n"
        "  --seconds S          stop after S seconds (headless; 10 by default)\n"
        "  --scene INDEX        start at this scene of the build list (0: the start scene)\n"
        "  --scene-file FILE    start with this scene file\n"
        "  --input FILE         play this input script (a recording replays exactly)\n"
        "  --record FILE        write what the player does in the window to FILE, as an\n"
        "                       input script for --input\n"
        "  --data-dir DIR       keep preferences and the log in DIR\n"
        "                       (default $XDG_DATA_HOME/mudtruck)\n"
        "  --seed N             seed the random numbers (headless runs use 0)\n"
        "  --screenshot FILE    save the last frame as a PNG picture\n"
        "  --size WxH           window or picture size in pixels (default 1280x720)\n"
        "  --dev                let the developer keys act: n passes the stage, r forgets\n"
        "                       the saved position, x in the main menu erases every\n"
        "                       stored value\n"
        "  -h, --help           show this help\n"
        "\n"
        "Controls: the mouse (or touch) on the on-screen controls, a game controller, or the\n"
        "keyboard: arrow keys or W A S D drive, space holds the handbrake, Tab and Return\n"
        "work the on-screen buttons, Escape pauses and resumes (or closes an advert).\n";

    // Every option name Parse knows, for the help text to cover.
    static std::vector<std::string> OptionNames();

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
