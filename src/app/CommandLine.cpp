/*
 * Turns the argument list into Options, or into nullopt and an error text at the first argument
 * that fails. Each argument is split at its equals sign, tried against the flags, then looked up
 * in the table of value parsers, whose entry checks the text and stores the field. Rules between
 * options are checked after the loop, so they hold whatever the order of the arguments.
 * OptionNames reads the same two tables, so an option added to either is listed there too.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace mudtruck {
namespace {

// The whole text must be one number. from_chars skips no leading space and stops at the first
// character that doesn't fit, so "12x" leaves ptr short of end and fails, as do empty text, a
// value too large for T and a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Both halves must parse completely: "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because its second half is "720x2". The width may already be stored when the height fails, which
// does no harm as Parse then drops the options.
bool ParseSize(const std::string& text, Options& options) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), options.width) &&
           ParseNumber(text.substr(x + 1), options.height) && options.width > 0 &&
           options.height > 0 && options.width <= CommandLine::kMaxPictureSide &&
           options.height <= CommandLine::kMaxPictureSide;
}

using ValueParser = std::function<bool(const std::string&, Options&)>;

const std::map<std::string, ValueParser>& ValueOptions() {
    static const std::map<std::string, ValueParser> parsers = {
        {"--frames",
         [](const std::string& v, Options& o) {
             uint64_t n = 0;
             // The comma expression stores n and yields true, so the field is set only once the
             // text has parsed.
             return ParseNumber(v, n) && (o.frames = n, true);
         }},
        {"--seconds",
         [](const std::string& v, Options& o) {
             double s = 0.0;
             // from_chars accepts "nan" and "inf"; NaN fails the first comparison and infinity the
             // second.
             return ParseNumber(v, s) && s >= 0.0 && s <= CommandLine::kMaxSeconds &&
                    (o.seconds = s, true);
         }},
        {"--scene",
         [](const std::string& v, Options& o) {
             int i = 0;
             return ParseNumber(v, i) && i >= 0 && (o.sceneIndex = i, true);
         }},
        {"--scene-file", [](const std::string& v, Options& o) { return (o.sceneFile = v, true); }},
        {"--input", [](const std::string& v, Options& o) { return (o.inputFile = v, true); }},
        {"--record", [](const std::string& v, Options& o) { return (o.recordFile = v, true); }},
        {"--data-dir", [](const std::string& v, Options& o) { return (o.dataDir = v, true); }},
        {"--seed",
         [](const std::string& v, Options& o) {
             uint64_t n = 0;
             return ParseNumber(v, n) && (o.seed = n, true);
         }},
        {"--screenshot", [](const std::string& v, Options& o) { return (o.screenshot = v, true); }},
        {"--size", ParseSize},
    };
    return parsers;
}

// Splits "--name=value" into its two halves.
std::pair<std::string, std::optional<std::string>> SplitArgument(const std::string& arg) {
    const size_t equals = arg.find('=');
    // rfind at position 0 tests only the prefix. The first equals sign splits, so "--input=a=b"
    // gives the value "a=b".
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
        return {arg.substr(0, equals), arg.substr(equals + 1)};
    }
    return {arg, std::nullopt};
}

// Options that take no value.
constexpr std::pair<const char*, bool Options::*> kFlags[] = {{"--headless", &Options::headless},
                                                              {"--help", &Options::help},
                                                              {"-h", &Options::help},
                                                              {"--dev", &Options::developer}};

// False when `name` is none of the flags.
bool ParseFlag(const std::string& name, Options& options) {
    for (const auto& [flag, field] : kFlags) {
        if (name == flag) {
            options.*field = true;
            return true;
        }
    }
    return false;
}

// A recording is of a player in the window, and of nothing else.
bool CheckRecording(const Options& options, std::string& error) {
    if (options.recordFile && options.headless) {
        error = "--record writes what the player does in the window and cannot be headless";
    } else if (options.recordFile && options.inputFile) {
        error = "--record and --input cannot be combined";
    }
    return error.empty();
}

// The result is read off the error text, here and in CheckRecording, so error must come in empty.
bool Check(const Options& options, std::string& error) {
    if (options.frames && options.seconds) {
        error = "--frames and --seconds cannot be combined";
    } else if (options.sceneIndex && options.sceneFile) {
        error = "--scene and --scene-file cannot be combined";
    } else if (options.headless && options.screenshot) {
        error = "--screenshot draws a picture and cannot be headless";
    }
    return error.empty();
}

}  // namespace

std::vector<std::string> CommandLine::OptionNames() {
    std::vector<std::string> names;
    for (const auto& [flag, field] : kFlags) {
        names.push_back(flag);
    }
    // These follow the flags in the map's sorted order, not in the order written above.
    for (const auto& [name, parser] : ValueOptions()) {
        names.push_back(name);
    }
    return names;
}

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args,
                                          std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        auto [name, value] = SplitArgument(args[i]);
        if (ParseFlag(name, options)) {
            continue;
        }
        const auto parser = ValueOptions().find(name);
        if (parser == ValueOptions().end()) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        if (!value) {
            // Without an equals sign the next argument is the value, whatever it looks like. For
            // "--frames 60" the ++i below takes the 60, so the loop doesn't read it as an option.
            if (i + 1 == args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!parser->second(*value, options)) {
            error = "bad value '" + *value + "' for " + name;
            return std::nullopt;
        }
    }
    if (!Check(options, error) || !CheckRecording(options, error)) {
        return std::nullopt;
    }
    return options;
}

}  // namespace mudtruck
