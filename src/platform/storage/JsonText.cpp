#include "platform/storage/JsonText.h"

#include <cmath>
#include <limits>

#include "platform/storage/DataFile.h"

namespace platform {

namespace {

// Counts brackets outside strings, so over-deep input is refused before any tree is built.
bool NestingWithin(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// nlohmann's messages start with an "[json.exception...]" tag that tells a player nothing.
std::string WithoutTag(const std::string& message) {
    const auto end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& problem) {
    if (!NestingWithin(text, kMaxDepth)) {
        problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // parse_error, and out_of_range for a number beyond a double.
        problem = "not valid JSON: " + WithoutTag(error.what());
    }
    return std::nullopt;
}

std::optional<nlohmann::json> JsonText::ReadFile(const std::filesystem::path& file,
                                                 std::size_t maxBytes, std::string& problem) {
    DataFile::Result read = DataFile::Read(file, maxBytes);
    if (!read.ok()) {
        problem = read.problem;
        return std::nullopt;
    }
    return Parse(read.text, problem);
}

std::optional<float> JsonText::ToFloat(const nlohmann::json& node) {
    if (!node.is_number()) {
        return std::nullopt;
    }
    const double value = node.get<double>();
    // Below the midpoint between the largest float and infinity a double rounds to a finite
    // float.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!(std::abs(value) < limit)) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

}  // namespace platform
