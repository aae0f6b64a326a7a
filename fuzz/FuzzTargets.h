#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One entry per reader of outside data. Each takes any bytes and must neither crash, hang,
// throw nor trip a sanitizer; libFuzzer drives them (fuzz/Entry.cpp) and the normal suite
// replays the kept inputs (tests/fuzz).
namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int Preferences(const std::uint8_t* data, std::size_t size);
int SceneFile(const std::uint8_t* data, std::size_t size);
int SettingsAsset(const std::uint8_t* data, std::size_t size);
int InputScript(const std::uint8_t* data, std::size_t size);
int BuildList(const std::uint8_t* data, std::size_t size);
int ServiceSettings(const std::uint8_t* data, std::size_t size);
int CommandLine(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    std::string_view name;  // fuzz_<name>, and the folder of its seeds and kept inputs.
    Target run;
};

inline constexpr NamedTarget kTargets[] = {
    {"preferences", Preferences}, {"scenefile", SceneFile}, {"settingsasset", SettingsAsset},
    {"inputscript", InputScript}, {"buildlist", BuildList}, {"servicesettings", ServiceSettings},
    {"commandline", CommandLine},
};

}  // namespace fuzz
