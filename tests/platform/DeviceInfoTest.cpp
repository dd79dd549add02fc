/*
 * Checks how a language code is cut from a locale name, then the device commands that report name,
 * version, language and fixed platform values. The commands that return a char* hand over an array
 * which the caller frees with delete[].
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/DeviceLanguage.h"

namespace {

TEST(DeviceLanguage, TakesTheLanguagePartOfALocaleName)
{
    // Territory, encoding and modifier are dropped and letters come back in lower case, so EN_us
    // gives en. C, POSIX, digits and an overlong first part such as toolong give the empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB.UTF-8", "en"}, {"de_DE@euro", "de"}, {"fr", "fr"},   {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""},      {"pt_BR", "pt"}, {"ast_ES.UTF-8", "ast"},
        {"12_34", ""},         {"toolong_XX", ""},   {"EN_us", "en"}, {"", ""},
    };
    for (const auto& [name, language] : cases)
        EXPECT_EQ(LanguageFromLocaleName(name), language) << name;
}

TEST(DeviceInfo, NamesAndVersion)
{
    for (char* (*command)() : {&EngineCommands::GetDeviceName, &EngineCommands::GetDeviceBaseName}) {
        char* text = command();
        EXPECT_STREQ(text, "windows");
        delete[] text;
    }
    Utf8String name("x");
    EngineCommands::PlatformGetDeviceName(name);
    EXPECT_STREQ(name.GetStr(), "windows");
    char* version = EngineCommands::GetDeviceVersion();
    EXPECT_STREQ(version, "unknown");
    delete[] version;
}

TEST(DeviceInfo, LanguageFromTheMessagesLocale)
{
    // An empty LC_ALL counts as not set, so LC_MESSAGES decides and wins over LANG: sv, not en.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "sv_SE.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    char* language = EngineCommands::GetDeviceLanguage();
    EXPECT_STREQ(language, "sv");
    delete[] language;
    // A filled LC_ALL overrides LC_MESSAGES, which still holds sv_SE here.
    setenv("LC_ALL", "C", 1);
    language = EngineCommands::GetDeviceLanguage();
    EXPECT_STREQ(language, "");  // never null
    delete[] language;
}

TEST(DeviceInfo, FixedAnswersOfThisPlatform)
{
    EXPECT_EQ(EngineCommands::PlatformGetImageLoadScale(), 1.0f);
    EXPECT_FALSE(EngineCommands::PlatformAllowsOrientationChange());
    EXPECT_FALSE(EngineCommands::PlatformEngineRotatesDisplay());
    EXPECT_FALSE(EngineCommands::PlatformSkipSplash());
    EXPECT_EQ(EngineCommands::PlatformAdvertPlatformCode(), 642);
    // Network conversion leaves the value as it is on this platform, with no byte swap.
    EXPECT_EQ(EngineCommands::PlatformLocalToNetworkUInt(0x12345678u), 0x12345678u);
    EXPECT_EQ(EngineCommands::PlatformNetworkToLocalInt(-7), -7);
    EXPECT_GE(EngineCommands::GetNumProcessors(), 1);
    EXPECT_EQ(static_cast<unsigned>(EngineCommands::GetNumProcessors()), std::thread::hardware_concurrency());
}

}  // namespace
