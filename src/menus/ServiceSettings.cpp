#include "menus/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string_view>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace mudtruck {
namespace {

struct Rule {
    const char* field;
    std::string ServiceSettings::*value;
    const char* pattern;
    const char* form;
};

// A publisher identifier is a letter followed by letters, digits and hyphens.
const Rule kRules[] = {
    {"applicationKey", &ServiceSettings::applicationKey, "[0-9A-Fa-f]{9}",
     "9 hexadecimal characters"},
    {"applicationId", &ServiceSettings::applicationId, "[A-Za-z][A-Za-z0-9-]*~[0-9]{10}",
     "a publisher identifier, '~' and ten digits"},
    {"rewardedAdUnit", &ServiceSettings::rewardedAdUnit, "[A-Za-z][A-Za-z0-9-]*/[0-9]{10}",
     "a publisher identifier, '/' and ten digits"},
    {"testDevice", &ServiceSettings::testDevice, "[0-9A-Fa-f]{32}", "32 hexadecimal characters"},
    {"gamePackage", &ServiceSettings::gamePackage,
     "[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+", "a package name such as com.maker.game"},
    {"otherGamePackage", &ServiceSettings::otherGamePackage,
     "[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+", "a package name such as com.maker.game"},
};

void Complain(const std::filesystem::path& file, std::string_view problem) {
    platform::Log::Error(file.string() + ": " + std::string(problem));
}

void ReadField(const std::filesystem::path& file, const nlohmann::json& doc, const Rule& rule,
               ServiceSettings& settings) {
    const std::string field = rule.field;
    if (!doc.contains(field)) {
        return Complain(file, "'" + field + "' is missing; it stays empty");
    }
    const nlohmann::json& value = doc[field];
    if (!value.is_string() ||
        !std::regex_match(value.get<std::string>(), std::regex(rule.pattern))) {
        return Complain(file, "'" + field + "' must be " + rule.form + "; it stays empty");
    }
    settings.*rule.value = value.get<std::string>();
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings settings;
    std::ifstream in(file);
    if (!in.is_open()) {
        Complain(file, "cannot be read; the advert and store identifiers stay empty");
        return settings;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Complain(file, "is not a JSON object; the advert and store identifiers stay empty");
        return settings;
    }
    for (const Rule& rule : kRules) {
        ReadField(file, doc, rule, settings);
    }
    return settings;
}

const ServiceSettings& ServiceSettings::Current() {
    static const ServiceSettings settings = Load(DefaultFile());
    return settings;
}

std::filesystem::path ServiceSettings::DefaultFile() {
    return platform::Resources::DataRoot() / "settings" / "services.json";
}

}  // namespace mudtruck
