// Readers that take text in memory: preferences, input scripts, the command line.
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzTargets.h"
#include "app/CommandLine.h"
#include "platform/input/InputScript.h"
#include "platform/storage/PreferenceData.h"
#include "targets/FuzzFiles.h"

namespace fuzz {

namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

// Whatever loads must save and load again unchanged and without losses.
int Preferences(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> dropped;
    auto parsed = platform::PreferenceData::FromJson(Text(data, size), dropped);
    if (const auto* loaded = std::get_if<platform::PreferenceData>(&parsed)) {
        const std::string saved = loaded->ToJson();
        std::vector<std::string> droppedAgain;
        auto again = platform::PreferenceData::FromJson(saved, droppedAgain);
        const auto* reloaded = std::get_if<platform::PreferenceData>(&again);
        if (reloaded == nullptr || !droppedAgain.empty() || reloaded->ToJson() != saved) {
            std::abort();
        }
    }
    return 0;
}

int InputScript(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = platform::InputScript::Parse(std::string(Text(data, size)), error);
    if (!script && error.empty()) {
        std::abort();  // A refusal always says why.
    }
    return 0;
}

// Arguments are separated by NUL bytes, as the kernel hands them over.
int CommandLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view rest = Text(data, size);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        args.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::string error;
    const auto options = mudtruck::CommandLine::Parse(args, error);
    if (!options && error.empty()) {
        std::abort();
    }
    if (options && options->seconds && !(*options->seconds <= mudtruck::CommandLine::kMaxSeconds)) {
        std::abort();  // NaN and infinity never get through.
    }
    WorkFolder();  // Silences the log like the other targets.
    return 0;
}

}  // namespace fuzz
