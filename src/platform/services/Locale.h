#pragma once

#include <string>
#include <string_view>

namespace platform {

// The language the device is set to. The presentation reads it from the system when it
// opens; headless runs leave it unknown, so they play the same on every machine.
class Locale {
public:
    // The device's language as its English name ("English", "Turkish", "German", …),
    // "Unknown" for a language the table below does not name, empty when the device does not
    // say.
    static std::string systemLanguage();

    // Presentation side: the device's preferred language as an ISO 639 code ("en", "tr",
    // "pt-BR", "tr_TR.UTF-8"; any region or encoding is ignored). A code that is no
    // language ("C", "POSIX", empty) leaves it unknown.
    static void SetDeviceLanguage(std::string_view code);
    static void Reset();

    // The English name of an ISO 639-1 code, or "Unknown".
    static std::string_view NameOf(std::string_view code);
};

}  // namespace platform
