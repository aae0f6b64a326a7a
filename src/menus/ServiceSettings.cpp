/*
 * Reads the service identifiers from JSON through a table that pairs each field with its member,
 * its format test and the wording for the log. Load starts from empty strings and fills in a
 * member only after its value passes, so callers see either a well-formed identifier or an empty
 * one. Fields are judged separately: one bad value does not discard the others. Current keeps the
 * result of a single load for the whole run.
 */
#include "menus/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/JsonText.h"

namespace mudtruck {
namespace {

using uchar = unsigned char;

// The character tests take an unsigned char because the standard functions are undefined for
// negative values, which a plain char may hold for non-ASCII bytes.
bool IsHex(std::string_view text, size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uchar(c)); });
}

// The first character must be a letter even when `extra` would allow it later: with "_" as extra,
// "a_1" passes and "_a" does not.
bool IsName(std::string_view text, std::string_view extra) {
    return !text.empty() && std::isalpha(uchar(text.front())) &&
           std::all_of(text.begin(), text.end(), [&](char c) {
               return std::isalnum(uchar(c)) || extra.find(c) != std::string_view::npos;
           });
}

// A publisher identifier (a letter, then letters, digits and hyphens), `separator`, ten digits.
bool IsPublisherNumber(std::string_view text, char separator) {
    // The split is at the first separator, so a second one falls into the number and fails the
    // digit test.
    const size_t split = text.find(separator);
    if (split == std::string_view::npos) {
        return false;
    }
    const std::string_view number = text.substr(split + 1);
    return IsName(text.substr(0, split), "-") && number.size() == 10 &&
           std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(uchar(c)); });
}

// Dot-separated names, at least two: com.maker.game.
bool IsPackage(std::string_view text) {
    size_t parts = 0;
    // The bound includes text.size() so that an empty last part is still examined: "a." reaches
    // start 2, finds an empty name and is refused.
    for (size_t start = 0; start <= text.size(); ++parts) {
        // The last part has no dot after it; min turns the npos result into the end of the text.
        const size_t end = std::min(text.find('.', start), text.size());
        if (!IsName(text.substr(start, end - start), "_")) {
            return false;
        }
        start = end + 1;
    }
    // "a.b" checks "a" at 0 and "b" at 2, then leaves the loop with start 4 and two parts; "a"
    // alone gives one and fails.
    return parts >= 2;
}

// `value` points to a member, not to an object, so one constant table serves any settings
// instance.
struct Rule {
    const char* field;
    std::string ServiceSettings::*value;
    bool (*valid)(std::string_view);
    const char* form;
};

// To add an identifier, add its member and a row here. Every test refuses an empty string, so a
// field present but empty is logged too.
const Rule kRules[] = {
    {"applicationKey", &ServiceSettings::applicationKey,
     [](std::string_view v) { return IsHex(v, 9); }, "9 hexadecimal characters"},
    {"applicationId", &ServiceSettings::applicationId,
     [](std::string_view v) { return IsPublisherNumber(v, '~'); },
     "a publisher identifier, '~' and ten digits"},
    {"rewardedAdUnit", &ServiceSettings::rewardedAdUnit,
     [](std::string_view v) { return IsPublisherNumber(v, '/'); },
     "a publisher identifier, '/' and ten digits"},
    {"testDevice", &ServiceSettings::testDevice, [](std::string_view v) { return IsHex(v, 32); },
     "32 hexadecimal characters"},
    {"gamePackage", &ServiceSettings::gamePackage, IsPackage,
     "a package name such as com.maker.game"},
    {"otherGamePackage", &ServiceSettings::otherGamePackage, IsPackage,
     "a package name such as com.maker.game"},
};

void Complain(const std::filesystem::path& file, std::string_view problem) {
    platform::Log::Error(file.string() + ": " + std::string(problem));
}

void ReadField(const std::filesystem::path& file, const nlohmann::json& doc, const Rule& rule,
               ServiceSettings& settings) {
    const std::string field = rule.field;
    // Presence is checked first because operator[] on a constant JSON object requires the key to
    // exist.
    if (!doc.contains(field)) {
        return Complain(file, "'" + field + "' is missing; it stays empty");
    }
    const nlohmann::json& value = doc[field];
    // The type test must come first: get<std::string>() throws for a number, null or any other
    // non-string value.
    if (!value.is_string() || !rule.valid(value.get<std::string>())) {
        return Complain(file, "'" + field + "' must be " + rule.form + "; it stays empty");
    }
    settings.*rule.value = value.get<std::string>();
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings settings;
    std::string problem;
    const auto doc = platform::JsonText::ReadFile(file, platform::DataFile::kAssetLimit, problem);
    if (!doc) {
        Complain(file, problem + "; the advert and store identifiers stay empty");
        return settings;
    }
    if (!doc->is_object()) {
        Complain(file, "is not a JSON object; the advert and store identifiers stay empty");
        return settings;
    }
    for (const Rule& rule : kRules) {
        ReadField(file, *doc, rule, settings);
    }
    return settings;
}

const ServiceSettings& ServiceSettings::Current() {
    // The local static is initialised once, even with several threads calling, so edits to the
    // file take effect at the next start of the game.
    static const ServiceSettings settings = Load(DefaultFile());
    return settings;
}

std::filesystem::path ServiceSettings::DefaultFile() {
    return platform::Resources::DataRoot() / "settings" / "services.json";
}

}  // namespace mudtruck
