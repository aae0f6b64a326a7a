#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// JSON from outside the program, parsed without trusting it: any bytes give either a document
// or one short description of what is wrong, never an exception or a deep recursion.
class JsonText {
public:
    // Deepest nesting of arrays and objects taken; the game's own files stay below 25.
    static constexpr std::size_t kMaxDepth = 100;

    // The document, or nullopt with `problem` set (bad syntax, ill-formed UTF-8, a number
    // beyond a double's range, nesting deeper than kMaxDepth).
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem);

    // Reads `file` (see DataFile) and parses it; `problem` then says what is wrong, without
    // the file's name.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file,
                                                  std::size_t maxBytes, std::string& problem);

    // A number that fits a finite float (converting a larger double is undefined).
    static std::optional<float> ToFloat(const nlohmann::json& node);
};

}  // namespace platform
