/*
 * Stores the device's language as a bare lower-case code and turns it into an English name on
 * request. SetDeviceLanguage trims and checks the code, and systemLanguage looks it up through
 * NameOf.
 */
#include "platform/services/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

// Empty means the device's language is unknown.
std::string deviceCode;

constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kNames{{
    {"ar", "Arabic"},   {"bg", "Bulgarian"},  {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},   {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"fa", "Persian"},  {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},
    {"hi", "Hindi"},    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"}, {"ko", "Korean"},     {"nl", "Dutch"},      {"no", "Norwegian"},
    {"pl", "Polish"},   {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sv", "Swedish"},  {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"zh", "Chinese"},
}};

// The language part of a locale code, in lower case: letters up to the first separator.
std::string LanguagePart(std::string_view code) {
    std::string language;
    for (const char c : code) {
        // The cast matters: isalpha and tolower are undefined for negative char values, which
        // bytes beyond ASCII can be.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        language += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

}  // namespace

std::string Locale::systemLanguage() {
    return deviceCode.empty() ? std::string() : std::string(NameOf(deviceCode));
}

void Locale::SetDeviceLanguage(std::string_view code) {
    std::string language = LanguagePart(code);
    // ISO 639 codes are two or three letters; "C" and "POSIX" name no language.
    const bool isLanguage = language.size() == 2 || language.size() == 3;
    // "tr_TR.UTF-8" is stored as "tr", while "POSIX" gives five letters and clears any earlier
    // code. A three-letter code such as "fil" is kept, though the table has no name for it.
    deviceCode = isLanguage ? std::move(language) : std::string();
}

void Locale::Reset() {
    deviceCode.clear();
}

// Matches the exact lower-case code, so "EN" or "en-US" gives "Unknown". The views point at string
// literals and stay valid.
std::string_view Locale::NameOf(std::string_view code) {
    const auto* found = std::find_if(kNames.begin(), kNames.end(),
                                     [&](const auto& entry) { return entry.first == code; });
    return found != kNames.end() ? found->second : "Unknown";
}

}  // namespace platform
