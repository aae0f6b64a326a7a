/*
 * Checks how a device's locale code becomes an English language name, and that no name is given
 * before a code is set. The code is static state in Locale, so the fixture resets it after each
 * test.
 */
#include <gtest/gtest.h>

#include "platform/services/Locale.h"

namespace {

using platform::Locale;

class LocaleTest : public testing::Test {
protected:
    void TearDown() override { Locale::Reset(); }
};

TEST_F(LocaleTest, TheDevicesCodeNamesItsLanguage) {
    struct Case {
        const char* code;
        const char* language;
    };
    // Letter case, region, encoding and modifier make no difference, so "TR" and "tr_TR.UTF-8"
    // both give Turkish. An unrecognised "xx" gives "Unknown", but the C and POSIX locales name no
    // language and give an empty string.
    const Case cases[] = {
        {"en", "English"},
        {"tr", "Turkish"},
        {"TR", "Turkish"},
        {"tr_TR.UTF-8", "Turkish"},
        {"pt-BR", "Portuguese"},
        {"de_DE@euro", "German"},
        {"xx", "Unknown"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        Locale::SetDeviceLanguage(c.code);
        EXPECT_EQ(Locale::systemLanguage(), c.language) << '"' << c.code << '"';
    }
}

TEST_F(LocaleTest, UntilTheDeviceSaysTheLanguageIsUnknown) {
    EXPECT_EQ(Locale::systemLanguage(), "");
    Locale::SetDeviceLanguage("tr");
    Locale::Reset();
    EXPECT_EQ(Locale::systemLanguage(), "");
}

}  // namespace
