/*
 * Tests the text commands of EngineCommands: number formatting, Base64, parsing, cutting,
 * searching, comparing, editing and splitting. Commands that return text hand over an array, which
 * Take copies and releases, so most checks are one line. Positions count from 1 and lengths count
 * characters of UTF-8 text, not bytes, except in StringByteLength. The fixture prepares the error
 * state that the Mid() checks read.
 */
#include <gtest/gtest.h>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

#include <climits>
#include <string>

namespace {

// Every text command returns a new array, never null.
std::string Take(char* text)
{
    EXPECT_NE(text, nullptr);
    // EXPECT_NE records the failure but carries on, and building a std::string from null is
    // undefined.
    if (!text) {
        return "<null>";
    }
    // The copy has to be made before the array is released.
    std::string copy = text;
    EngineCommands::FreeMemory(text);
    return copy;
}

// Error state is shared by the whole process, so it is prepared before each test.
class StringCommands : public testing::Test {
protected:
    void SetUp() override
    {
        EngineCommands::SetErrorReportMode(0);
        // Called for its effect on the flag and not for its result: LeftRightAndMid expects 0
        // after its valid calls, whatever an earlier test raised.
        EngineCommands::GetErrorOccurred();
    }

    std::string LastError()
    {
        Utf8String message;
        EngineCommands::GetLastErrorMessage(message);
        // Returned as a std::string because message, which holds the text, ends with this
        // function.
        return message.TextOrEmpty();
    }
};

TEST_F(StringCommands, BinaryAndHexadecimal)
{
    struct Case {
        int value;
        const char* binary;
        const char* hex;
    };
    // No leading zeros are written, so INT_MAX has 31 binary digits, yet 0 still gives one digit.
    // Negative numbers appear as their 32-bit two's complement pattern.
    const Case cases[] = {
        {0, "0", "0"},
        {5, "101", "5"},
        {255, "11111111", "FF"},
        {-1, "11111111111111111111111111111111", "FFFFFFFF"},
        {INT_MIN, "10000000000000000000000000000000", "80000000"},
        {INT_MAX, "1111111111111111111111111111111", "7FFFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Take(EngineCommands::IntToBinaryString(c.value)), c.binary) << c.value;
        EXPECT_EQ(Take(EngineCommands::IntToHexString(c.value)), c.hex) << c.value;
    }
}

TEST_F(StringCommands, Base64OfTextAndOfHexDigits)
{
    struct Case {
        const char* text;
        const char* base64;
    };
    // Three bytes make four characters, and a shorter last group is filled with "=". The single
    // byte E9 is encoded as it stands, without conversion to UTF-8: four bytes in, eight
    // characters out.
    const Case cases[] = {
        {"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""},
        {"Man is", "TWFuIGlz"}, {"\xFF\xFE\xFD", "//79"}, {"caf\xE9", "Y2Fm6Q=="},  // bytes as passed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Take(EngineCommands::StringToBase64(c.text)), c.base64) << c.text;
    }
    EXPECT_EQ(Take(EngineCommands::StringToBase64(nullptr)), "");

    // Each pair of digits makes one byte. Signs and spaces are not accepted as strtol would accept
    // them: "+1" gives the byte 0, "AA==", where 1 would be "AQ==".
    const Case hex[] = {
        {"616263", "YWJj"},
        {"6162", "YWI="},
        {"61626", "YWI="},     // a last single digit is ignored
        {"6", ""},
        {"", ""},
        {"fffefd", "//79"},
        {"FFFEFD", "//79"},
        {"6G", "Bg=="},        // leading digit only: 6
        {"G6", "AA=="},        // starts with something else: 0
        {"-1", "AA=="},
        {" 1", "AA=="},
        {"+1", "AA=="},
    };
    for (const Case& c : hex) {
        EXPECT_EQ(Take(EngineCommands::HexToBase64(c.text)), c.base64) << c.text;
    }
    EXPECT_EQ(Take(EngineCommands::HexToBase64(nullptr)), "");
}

TEST_F(StringCommands, TextToNumbers)
{
    EXPECT_EQ(EngineCommands::StringToInt(nullptr), 0);
    EXPECT_EQ(EngineCommands::StringToInt(""), 0);
    // Leading spaces are skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(EngineCommands::StringToInt("  -42abc"), -42);
    EXPECT_EQ(EngineCommands::StringToInt("x1"), 0);
    // Values out of range stop at the nearest int limit instead of wrapping.
    EXPECT_EQ(EngineCommands::StringToInt("99999999999"), INT_MAX);
    EXPECT_EQ(EngineCommands::StringToIntBase("ff", 16), 255);
    // Base 0 takes the base from the prefix: 0x1A is 16 + 10 = 26, and 017 is octal, 8 + 7 = 15.
    EXPECT_EQ(EngineCommands::StringToIntBase("0x1A", 0), 26);
    EXPECT_EQ(EngineCommands::StringToIntBase("017", 0), 15);
    EXPECT_EQ(EngineCommands::StringToIntBase("101", 2), 5);
    EXPECT_EQ(EngineCommands::StringToIntBase(nullptr, 10), 0);
    EXPECT_EQ(EngineCommands::StringToIntBase("-ffffffffff", 16), INT_MIN);
    EXPECT_FLOAT_EQ(EngineCommands::StringToFloat("1.5e3x"), 1500.0f);
    EXPECT_FLOAT_EQ(EngineCommands::StringToFloat(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(EngineCommands::StringToFloat(""), 0.0f);
}

TEST_F(StringCommands, LeftRightAndMid)
{
    const char* text = "h\xC3\xA9llo";  // five characters, six bytes
    // Two characters are three bytes here; cutting by bytes would split the second character.
    EXPECT_EQ(Take(EngineCommands::LeftString(text, 2)), "h\xC3\xA9");
    // A negative count means the whole text, as does a count beyond its length.
    EXPECT_EQ(Take(EngineCommands::LeftString(text, -1)), text);
    EXPECT_EQ(Take(EngineCommands::LeftString(text, 99)), text);
    EXPECT_EQ(Take(EngineCommands::LeftString(text, 0)), "");
    EXPECT_EQ(Take(EngineCommands::LeftString("", 3)), "");
    EXPECT_EQ(Take(EngineCommands::LeftString(nullptr, 3)), "");
    EXPECT_EQ(Take(EngineCommands::RightString(text, 4)), "\xC3\xA9llo");
    EXPECT_EQ(Take(EngineCommands::RightString(text, -3)), text);
    EXPECT_EQ(Take(EngineCommands::RightString(text, 5)), text);
    EXPECT_EQ(Take(EngineCommands::RightString(text, 0)), "");

    EXPECT_EQ(Take(EngineCommands::Mid("abcde", 2, 3)), "bcd");
    // A count of -1 runs to the end of the text.
    EXPECT_EQ(Take(EngineCommands::Mid("abcde", 2, -1)), "bcde");
    EXPECT_EQ(Take(EngineCommands::Mid("abcde", 2, 0)), "");
    // A negative position starts at the first character; it does not count from the end.
    EXPECT_EQ(Take(EngineCommands::Mid("abcde", -4, 2)), "ab");
    EXPECT_EQ(Take(EngineCommands::Mid("abcde", 6, 2)), "");
    EXPECT_EQ(Take(EngineCommands::Mid("abcde", 4, 100)), "de");
    EXPECT_EQ(Take(EngineCommands::Mid(text, 2, 1)), "\xC3\xA9");
    // A position past the end, as in Mid("abcde", 6, 2), gives empty text but is no error.
    EXPECT_EQ(EngineCommands::GetErrorOccurred(), 0);

    // Position 0 alone is refused, and the caller still gets an empty array to release.
    EXPECT_EQ(Take(EngineCommands::Mid("abcde", 0, 2)), "");
    EXPECT_EQ(EngineCommands::GetErrorOccurred(), 1);
    EXPECT_EQ(LastError(), "Invalid position passed to Mid(), must be greater then 0.");
}

TEST_F(StringCommands, CharactersAndLengths)
{
    EXPECT_EQ(EngineCommands::FirstCharCode("A"), 65);
    // E2 82 AC decodes as 0x2000 + 0x80 + 0x2C = 0x20AC.
    EXPECT_EQ(EngineCommands::FirstCharCode("\xE2\x82\xAC!"), 0x20AC);
    EXPECT_EQ(EngineCommands::FirstCharCode("\xE9"), 0xE9) << "Windows-1252 is converted first";
    // The result -1 keeps undecodable text apart from empty text, which gives 0.
    EXPECT_EQ(EngineCommands::FirstCharCode("\xC0\x80"), -1) << "an overlong form does not decode";
    EXPECT_EQ(EngineCommands::FirstCharCode(""), 0);
    EXPECT_EQ(EngineCommands::FirstCharCode(nullptr), 0);

    EXPECT_EQ(EngineCommands::StringCharCount("h\xC3\xA9llo"), 5);
    EXPECT_EQ(EngineCommands::StringCharCount("\xF0\x9F\x98\x80"), 1);
    EXPECT_EQ(EngineCommands::StringCharCount(nullptr), 0);
    EXPECT_EQ(EngineCommands::StringByteLength("h\xC3\xA9llo"), 6);
    EXPECT_EQ(EngineCommands::StringByteLength(nullptr), 0);

    EXPECT_EQ(Take(EngineCommands::UnicodeToString(0x41)), "A");
    EXPECT_EQ(Take(EngineCommands::UnicodeToString(0xE9)), "\xC3\xA9");
    EXPECT_EQ(Take(EngineCommands::UnicodeToString(0x20AC)), "\xE2\x82\xAC");
    // 0x10FFFF is the last Unicode code point; one more gives empty text.
    EXPECT_EQ(Take(EngineCommands::UnicodeToString(0x10FFFF)), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Take(EngineCommands::UnicodeToString(0x110000)), "");
    EXPECT_EQ(Take(EngineCommands::UnicodeToString(-1)), "");
    // Character 0 is the terminator of the array, so the text is empty.
    EXPECT_EQ(Take(EngineCommands::UnicodeToString(0)), "");

    EXPECT_EQ(Take(EngineCommands::SpacesString(3)), "   ");
    EXPECT_EQ(Take(EngineCommands::SpacesString(0)), "");
    EXPECT_EQ(Take(EngineCommands::SpacesString(-5)), "");
}

TEST_F(StringCommands, Case)
{
    // One character can become two, so upper-casing cannot be done character by character in
    // place.
    EXPECT_EQ(Take(EngineCommands::StringToUpper("abc\xC3\x9F")), "ABCSS");
    EXPECT_EQ(Take(EngineCommands::StringToLower("ABC\xC3\x89")), "abc\xC3\xA9");
    EXPECT_EQ(Take(EngineCommands::StringToLower(nullptr)), "");
}

TEST_F(StringCommands, SearchingAndCounting)
{
    // The result is a position counted from 1, which leaves 0 free to mean not found. The short
    // form ignores case.
    EXPECT_EQ(EngineCommands::FindSubString("Hello", "he"), 1);
    EXPECT_EQ(EngineCommands::FindSubString("Hello", "LL"), 3);
    EXPECT_EQ(EngineCommands::FindSubString("Hello", "x"), 0);
    // The third argument switches on ignoring case, and the fourth is the position to start from.
    EXPECT_EQ(EngineCommands::FindSubStringEx("Hello", "he", 0, 1), 0) << "case-sensitive";
    EXPECT_EQ(EngineCommands::FindSubStringEx("Hello", "He", 0, 1), 1);
    // The match at 1 lies before the start position 2, so the one at 4 is found.
    EXPECT_EQ(EngineCommands::FindSubStringEx("abcabc", "abc", 0, 2), 4);
    EXPECT_EQ(EngineCommands::FindSubStringEx("abcabc", "ABC", 1, 2), 4);
    EXPECT_EQ(EngineCommands::FindSubStringReverse("abcABC", "abc"), 4);
    EXPECT_EQ(EngineCommands::FindSubStringReverseEx("abcABC", "abc", 0, 0), 1) << "start 0 searches from the end";
    // Searching backwards from 3, the match at 4 is already passed and 1 is left. A start beyond
    // the end, such as 99, works like the end.
    EXPECT_EQ(EngineCommands::FindSubStringReverseEx("abcabc", "abc", 0, 3), 1);
    EXPECT_EQ(EngineCommands::FindSubStringReverseEx("abcabc", "abc", 0, 99), 4);
    EXPECT_EQ(EngineCommands::FindSubString(nullptr, "a"), 0);
    EXPECT_EQ(EngineCommands::FindSubString("a", nullptr), 0);

    EXPECT_EQ(EngineCommands::CountSubString("aAaa", "aa"), 3) << "overlapping, ignoring case";
    // With case respected only the last two letters match; ignoring it, matches begin at 1, 2 and
    // 3.
    EXPECT_EQ(EngineCommands::CountSubStringEx("aAaa", "aa", 0, 1), 1);
    EXPECT_EQ(EngineCommands::CountSubStringEx("aaaa", "aa", 0, 2), 2);
    EXPECT_EQ(EngineCommands::CountSubString("abc", nullptr), 0);
}

TEST_F(StringCommands, Comparing)
{
    // Equal texts give 1 and different ones 0, the reverse of the strcmp habit.
    EXPECT_EQ(EngineCommands::CompareStrings("Hello", "hELLO"), 1);
    EXPECT_EQ(EngineCommands::CompareStrings("Hello", "Hell"), 0);
    // The sharp s equals "SS" when case is ignored. The literal is split because the hex escape
    // would otherwise take the following "e" as another digit.
    EXPECT_EQ(EngineCommands::CompareStrings("stra\xC3\x9F" "e", "STRASSE"), 1);
    EXPECT_EQ(EngineCommands::CompareStringsEx("Hello", "hello", 0, -1), 0);
    EXPECT_EQ(EngineCommands::CompareStringsEx("Hello", "Hello", 0, -1), 1);
    // The last argument limits how many characters are compared, and -1 compares them all. "Hello"
    // and "Help" agree on the first three and differ at the fourth.
    EXPECT_EQ(EngineCommands::CompareStringsEx("Hello", "Help", 0, 3), 1);
    EXPECT_EQ(EngineCommands::CompareStringsEx("Hello", "HELP", 1, 3), 1);
    EXPECT_EQ(EngineCommands::CompareStringsEx("Hello", "HELP", 1, 4), 0);
    EXPECT_EQ(EngineCommands::CompareStringsEx("abc", "xyz", 0, 0), 1) << "count 0 compares nothing";
    // Null never equals a text here, even when no characters are to be compared.
    EXPECT_EQ(EngineCommands::CompareStringsEx("abc", nullptr, 0, 0), 0);
}

TEST_F(StringCommands, Editing)
{
    // Replacing moves on past each match, so "aaaa" holds two matches here although CountSubString
    // counts overlapping ones. The last argument limits the replacements, and -1 sets no limit.
    EXPECT_EQ(Take(EngineCommands::ReplaceString("aaaa", "aa", "b", -1)), "bb");
    EXPECT_EQ(Take(EngineCommands::ReplaceString("aaaa", "aa", "b", 1)), "baa");
    EXPECT_EQ(Take(EngineCommands::ReplaceString("x", "x", "long", -1)), "long");
    EXPECT_EQ(Take(EngineCommands::ReplaceString("a-b-c", "-", nullptr, -1)), "abc");
    // The second argument is a set of single characters, not a phrase to look for.
    EXPECT_EQ(Take(EngineCommands::StripString("a b\tc", " \t")), "abc");
    EXPECT_EQ(Take(EngineCommands::TrimString("  a b  ", " ")), "a b");
    EXPECT_EQ(Take(EngineCommands::TrimString("    ", " \t")), "");
    // The cut is made at the last delimiter, which goes too. Without a delimiter in the text, or
    // with null, the text stays whole.
    EXPECT_EQ(Take(EngineCommands::TruncateString("a,b,c", ",")), "a,b");
    EXPECT_EQ(Take(EngineCommands::TruncateString("x\xC3\xA9y\xC3\xA9z", "\xC3\xA9")), "x\xC3\xA9y");
    EXPECT_EQ(Take(EngineCommands::TruncateString("a,b", nullptr)), "a,b");
    EXPECT_EQ(Take(EngineCommands::TruncateString("a,b", ";")), "a,b");
}

TEST_F(StringCommands, TokensAndFields)
{
    // Tokens ignore empty stretches: leading, trailing and doubled delimiters add nothing, which
    // leaves "a" and "b".
    EXPECT_EQ(EngineCommands::CountStringTokens(",,a,,b,", ","), 2);
    EXPECT_EQ(Take(EngineCommands::GetStringToken(",,a,,b,", ",", 2)), "b");
    EXPECT_EQ(Take(EngineCommands::GetStringToken(",,a,,b,", ",", 3)), "");
    // Each character of the delimiter text separates on its own.
    EXPECT_EQ(Take(EngineCommands::GetStringToken("a b;c", " ;", 3)), "c");

    // Fields keep empty stretches, so the two commas give "a", "" and "b".
    EXPECT_EQ(EngineCommands::CountStringFields("a,,b", ","), 3);
    EXPECT_EQ(EngineCommands::CountStringFields("a,,b", nullptr), 0);
    EXPECT_EQ(Take(EngineCommands::GetStringField("a,,b", ",", 1)), "a");
    EXPECT_EQ(Take(EngineCommands::GetStringField("a,,b", ",", 2)), "");
    EXPECT_EQ(Take(EngineCommands::GetStringField("a,,b", ",", 3)), "b");
    // A field beyond the last reads the same as an empty one, so only CountStringFields can tell
    // them apart.
    EXPECT_EQ(Take(EngineCommands::GetStringField("a,,b", ",", 4)), "");
    EXPECT_EQ(Take(EngineCommands::GetStringField("a,,b", nullptr, 1)), "");
    EXPECT_EQ(Take(EngineCommands::GetStringField("x\xC3\xA9y", "\xC3\xA9", 2)), "y");
}

} // namespace
