/*
 * Checks how the advertising and package settings are read from a JSON file, both the game's own
 * and ones written to a temporary directory. One well-formed document is the starting point, and
 * the failure tests spoil a copy of it or replace it altogether. Loading doesn't stop at a bad
 * field: that one is logged and left empty while the rest are read. Every test starts its log
 * capture before loading, since the number of logged lines is part of what is checked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "menus/ServiceSettings.h"
#include "platform/core/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using mudtruck::ServiceSettings;
using platform::LogCapture;
using platform::LogLevel;

// Besides giving valid values, its keys serve as the list of fields that the tests loop over, so a
// new setting has to be added both here and in kFields.
const nlohmann::json kGood = {
    {"applicationKey", "8f3a61c0d"},
    {"applicationId", "maker-games~4820175396"},
    {"rewardedAdUnit", "maker-games/7310268459"},
    {"testDevice", "3F3CF3E491B4E6FB236C2D56664AB250"},
    {"gamePackage", "com.maker.truck"},
    {"otherGamePackage", "com.maker.cargo"},
};

// Pairs each JSON name with a pointer to the member that receives it, which lets the tests look up
// a field by its name.
const std::pair<const char*, std::string ServiceSettings::*> kFields[] = {
    {"applicationKey", &ServiceSettings::applicationKey},
    {"applicationId", &ServiceSettings::applicationId},
    {"rewardedAdUnit", &ServiceSettings::rewardedAdUnit},
    {"testDevice", &ServiceSettings::testDevice},
    {"gamePackage", &ServiceSettings::gamePackage},
    {"otherGamePackage", &ServiceSettings::otherGamePackage},
};

std::string Field(const ServiceSettings& settings, const std::string& name) {
    for (const auto& [field, member] : kFields) {
        if (name == field) {
            return settings.*member;
        }
    }
    // A name absent from kFields fails the test instead of passing for an empty setting.
    ADD_FAILURE() << "no field " << name;
    return {};
}

class ServiceSettingsTest : public ::testing::Test {
protected:
    // Each call writes the same file name, so a log line can be checked for "services.json"
    // whichever text was loaded.
    ServiceSettings LoadText(const std::string& text) {
        return ServiceSettings::Load(dir.WriteFile("services.json", text));
    }

    TempDirectory dir;
};

TEST_F(ServiceSettingsTest, TheGamesOwnFileIsCompleteAndWellFormed) {
    LogCapture log(LogCapture::Echo::Silence);
    const ServiceSettings settings = ServiceSettings::Load(ServiceSettings::DefaultFile());
    // No logged line and no empty field together mean that every value in the shipped file passed
    // its format check.
    EXPECT_TRUE(log.Lines().empty());
    for (const auto& [name, value] : kGood.items()) {
        EXPECT_FALSE(Field(settings, name).empty()) << name;
    }
    EXPECT_NE(settings.gamePackage, settings.otherGamePackage);
}

TEST_F(ServiceSettingsTest, AWellFormedFileIsReadWithoutComplaint) {
    LogCapture log(LogCapture::Echo::Silence);
    const ServiceSettings settings = LoadText(kGood.dump());
    EXPECT_TRUE(log.Lines().empty());
    for (const auto& [name, value] : kGood.items()) {
        EXPECT_EQ(Field(settings, name), value.get<std::string>()) << name;
    }
}

// Each bad value costs one line naming the file and the field; that field stays empty and the
// others are read.
TEST_F(ServiceSettingsTest, AMalformedValueIsLoggedOnceAndLeftEmpty) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Most rows break a single rule: a length off by one, as in the nine digits of
    // "maker-games~482017539" where ten are needed, the wrong separator, an illegal character, an
    // empty part or a wrong JSON type. The null in the last row is present but not a string,
    // unlike the erased field in the next test.
    const Case cases[] = {
        {"applicationKey", "8f3a61c0"},
        {"applicationKey", "8f3a61c0dz"},
        {"applicationKey", "8f3a61c0g"},
        {"applicationKey", 123456789},
        {"applicationId", "maker-games/4820175396"},
        {"applicationId", "maker-games~482017539"},
        {"applicationId", "~4820175396"},
        {"applicationId", "maker games~4820175396"},
        {"rewardedAdUnit", "maker-games~7310268459"},
        {"rewardedAdUnit", "maker-games/73102684590"},
        {"testDevice", "3F9A0C27D15B48E6A0C4F1B7E92D6A5"},
        {"testDevice", "3F9A0C27-D15B-48E6-A0C4-F1B7E92D6A58"},
        {"gamePackage", "truck"},
        {"gamePackage", "-com.maker.truck"},
        {"gamePackage", "com.maker.truck --help"},
        {"otherGamePackage", "com..cargo"},
        {"otherGamePackage", nullptr},
    };
    for (const Case& c : cases) {
        // Starting from a fresh copy leaves one bad field per round, so exactly one line is
        // expected and the other five fields must still be read.
        nlohmann::json doc = kGood;
        doc[c.field] = c.value;
        LogCapture log(LogCapture::Echo::Silence);
        const ServiceSettings settings = LoadText(doc.dump());
        const std::string where = std::string(c.field) + " = " + c.value.dump();
        ASSERT_EQ(log.Lines().size(), 1u) << where;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << where;
        EXPECT_TRUE(log.Contains("services.json")) << where;
        EXPECT_TRUE(log.Contains(std::string("'") + c.field + "'")) << where;
        for (const auto& [name, value] : kGood.items()) {
            EXPECT_EQ(Field(settings, name), name == c.field ? "" : value.get<std::string>())
                << where << ", field " << name;
        }
    }
}

TEST_F(ServiceSettingsTest, AMissingFieldIsLoggedByName) {
    nlohmann::json doc = kGood;
    doc.erase("testDevice");
    LogCapture log(LogCapture::Echo::Silence);
    const ServiceSettings settings = LoadText(doc.dump());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'testDevice' is missing"));
    EXPECT_EQ(settings.testDevice, "");
    EXPECT_EQ(settings.applicationKey, "8f3a61c0d");
}

TEST_F(ServiceSettingsTest, AnUnreadableFileGivesOneLineAndEmptySettings) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file at all
    };
    // The three ways to fail before any field is looked at: no file, text cut off in mid-object,
    // and valid JSON that is an array.
    const Case cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"applicationKey\": "},
        {"not an object", "[\"8f3a61c0d\"]"},
    };
    for (const Case& c : cases) {
        LogCapture log(LogCapture::Echo::Silence);
        const ServiceSettings settings =
            c.text != nullptr ? LoadText(c.text) : ServiceSettings::Load(dir / "absent.json");
        // One line for the whole file, not one for each of the six fields that end up empty.
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains(c.text != nullptr ? "services.json" : "absent.json")) << c.what;
        for (const auto& [name, value] : kGood.items()) {
            EXPECT_EQ(Field(settings, name), "") << c.what << ", field " << name;
        }
    }
}

}  // namespace
