/*
 * Checks how locale names map to a language and how a language set by hand takes precedence.
 */
#include "engine/platform/device_language.h"

#include <gtest/gtest.h>

TEST(DeviceLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        eng::Language language;
    };
    // The language part must match whole, so zhx is not Chinese; C and an empty name count as
    // English.
    const Case cases[] = {
        {"zh_CN.UTF-8", eng::Language::Chinese}, {"zh_TW", eng::Language::Chinese},
        {"zh", eng::Language::Chinese},          {"en_US.UTF-8", eng::Language::English},
        {"C", eng::Language::English},           {"", eng::Language::English},
        {"de_DE", eng::Language::Other},         {"zhx", eng::Language::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceLanguage, ASetLanguageWinsUntilCleared) {
    eng::setDeviceLanguage(eng::Language::Chinese);
    EXPECT_EQ(eng::deviceLanguage(), eng::Language::Chinese);
    eng::setDeviceLanguage(eng::Language::Other);
    EXPECT_EQ(eng::deviceLanguage(), eng::Language::Other);
    // Clears the global override so that later tests do not inherit it.
    eng::setDeviceLanguage(std::nullopt);
}
