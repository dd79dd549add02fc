#include <gtest/gtest.h>

#include "engine/base/UrlCoding.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

#include <string>

namespace {

std::string Take(char* text)
{
    std::string copy = text;
    EngineCommands::FreeMemory(text);
    return copy;
}

struct Coding {
    const char* input;
    const char* output;
};

const Coding kEncode[] = {
    {"a b-c", "a%20b%2Dc"},
    {"", ""},
    {"AZaz09", "AZaz09"},
    {"\t\n\r", "%09%0A%0D"},
    {"-._~", "%2D%2E%5F%7E"},
    {"!\"#$%&'()*+,/", "%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F"},
    {":;<=>?@", "%3A%3B%3C%3D%3E%3F%40"},
    {"[\\]^`{|}", "%5B%5C%5D%5E%60%7B%7C%7D"},
    {"caf\xC3\xA9", "caf\xC3\xA9"},                     // beyond ASCII passes unchanged
    {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80%21"},        // four-byte character
    {"\x01\x7F", "\x01\x7F"},                           // control characters other than the three
    {"a\xE9z", "az"},                                   // not UTF-8: dropped
    {"a\xE2\x82z", "az"},                               // a cut-off sequence is skipped as one unit
    {"a\xC0\x80z", "az"},                               // overlong form
    {"\xED\xA0\x80x", "x"},                             // surrogate
};

TEST(UrlEncode, Table)
{
    for (const Coding& c : kEncode) {
        EXPECT_EQ(Take(EngineCommands::UrlEncode(c.input)), c.output) << c.input;
        Utf8String destination("old text");
        UrlEncodeToString(c.input, destination);
        EXPECT_STREQ(destination.TextOrEmpty(), c.output) << c.input;
    }
}

const Coding kDecode[] = {
    {"a%20b%2Dc", "a b-c"},
    {"a%20b%2dc", "a bc"},     // lower-case escape: consumed, nothing written
    {"50%", "50%"},            // a per cent sign in the last two positions stays
    {"5%2", "5%2"},
    {"%", "%"},
    {"%09%0A%0D", "\t\n\r"},
    {"%00%08%0B%0C%0E%1F%7F%80%FF", ""},
    {"%20%7E", " ~"},
    {"%zz!", "!"},             // not hexadecimal: consumed
    {"%%41", "1"},             // "%%4" is an escape that writes nothing
    {"caf\xC3\xA9", "caf"},    // bytes from 128 up are dropped
    {"plain+text", "plain+text"},
    {"", ""},
};

TEST(UrlDecode, Table)
{
    for (const Coding& c : kDecode) {
        EXPECT_EQ(Take(EngineCommands::UrlDecode(c.input)), c.output) << c.input;
        Utf8String destination("old text");
        UrlDecodeToString(c.input, destination);
        EXPECT_STREQ(destination.TextOrEmpty(), c.output) << c.input;
    }
}

TEST(UrlCoding, EncodedAsciiDecodesBack)
{
    std::string all;
    for (int c = 1; c < 128; ++c) {
        all += static_cast<char>(c);
    }
    std::string encoded = Take(EngineCommands::UrlEncode(all.c_str()));
    EXPECT_EQ(Take(EngineCommands::UrlDecode(encoded.c_str())), all);
}

TEST(UrlCoding, NullTextGivesAnEmptyArray)
{
    char* encoded = EngineCommands::UrlEncode(nullptr);
    ASSERT_NE(encoded, nullptr);
    EXPECT_STREQ(encoded, "");
    EngineCommands::FreeMemory(encoded);
    char* decoded = EngineCommands::UrlDecode(nullptr);
    ASSERT_NE(decoded, nullptr);
    EXPECT_STREQ(decoded, "");
    EngineCommands::FreeMemory(decoded);
}

} // namespace
