/*
 * Pins down the UTF-8 and Windows-1252 conversion functions with tables of byte sequences and the
 * exact results expected for them. Two levels of strictness are tested side by side: validating
 * and counting go by the structure of the bytes, while decoding one character also refuses
 * overlong forms, surrogates and values above U+10FFFF. Conversion is compared with the C
 * library's own converter, and encoding is checked by decoding its output again. Most functions
 * report a count through a pointer, and that count is checked on failure as well as on success.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/base/Utf8Codec.h"

namespace {

// A limit of -1 means no limit. The expected count holds for failures too: it is the number of
// whole characters before the bad one, so "caf" followed by 0xE9 gives 3.
struct ValidateCase {
    const char* name;
    std::string bytes;
    int32_t byteLimit;
    int32_t charLimit;
    bool valid;
    int32_t chars;
};

TEST(Utf8Validate, AcceptsStructurallyWellFormedTextOnly)
{
    // A byte limit must fall between characters. In C3 A9 C3 A9 a limit of 3 splits the second
    // character, so the text fails with one counted, while a limit of 2 passes.
    const ValidateCase cases[] = {
        {"ascii", "abc", -1, -1, true, 3},
        {"two-byte", "caf\xC3\xA9", -1, -1, true, 4},
        {"four-byte", "\xF0\x9F\x98\x80", -1, -1, true, 1},
        {"lone Windows-1252 byte", "caf\xE9", -1, -1, false, 3},
        {"overlong passes", "\xC0\x80", -1, -1, true, 1},
        {"surrogate passes", "\xED\xA0\x80", -1, -1, true, 1},
        {"above U+10FFFF passes", "\xF4\x90\x80\x80", -1, -1, true, 1},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", -1, -1, false, 0},
        {"0xFF", "a\xFF", -1, -1, false, 1},
        {"continuation as lead", "\x80", -1, -1, false, 0},
        {"cut by the NUL", "a\xC3", -1, -1, false, 1},
        {"character runs past byte limit", "\xC3\xA9\xC3\xA9", 3, -1, false, 1},
        {"byte limit on a boundary", "\xC3\xA9\xC3\xA9", 2, -1, true, 1},
        {"character limit stops before bad byte", "\xC3\xA9\xFF", -1, 1, true, 1},
        {"byte limit stops before bad byte", "ab\xFF", 2, -1, true, 2},
        {"empty", "", -1, -1, true, 0},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a call that leaves the count unwritten fails even where 0 is
        // expected.
        int32_t chars = -1;
        EXPECT_EQ(Utf8Validate(c.bytes.c_str(), &chars, c.byteLimit, c.charLimit), c.valid) << c.name;
        EXPECT_EQ(chars, c.chars) << c.name;
    }
}

// glibc's converter is the reference for the code page: the test asks it for
// every byte and expects the same character, or "?" where it has none.
std::string IconvCp1252(unsigned char byte)
{
    // The target encoding comes first and the source second.
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // One input byte cannot outgrow eight output bytes, so a failure here means that the byte has
    // no character.
    if (done == static_cast<size_t>(-1))
        return "?";
    // iconv has moved outPtr past what it wrote, so byte 0x80 comes back as E2 82 AC.
    return std::string(out, outPtr);
}

TEST(ConvertCp1252ToUtf8, MatchesGlibcForEveryByte)
{
    // Starts at 1 because a zero byte would end the input before it began.
    for (int b = 1; b < 256; ++b) {
        const char in[2] = {static_cast<char>(b), 0};
        int32_t length = -1, consumed = -1;
        // The caller owns the returned buffer, which has to be released with delete[].
        std::unique_ptr<char[]> out(ConvertCp1252ToUtf8(in, &length, &consumed));
        EXPECT_EQ(std::string(out.get(), length), IconvCp1252(static_cast<unsigned char>(b)))
            << "byte 0x" << std::hex << b;
        EXPECT_EQ(consumed, 1);
        EXPECT_EQ(static_cast<size_t>(length), std::strlen(out.get()));
    }
}

TEST(ConvertCp1252ToUtf8, UnassignedBytesBecomeQuestionMarks)
{
    // The two functions report these bytes differently: the converter writes "?", the lookup
    // returns 0.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const char in[4] = {'a', static_cast<char>(b), 'z', 0};
        int32_t length = 0, consumed = 0;
        std::unique_ptr<char[]> out(ConvertCp1252ToUtf8(in, &length, &consumed));
        EXPECT_STREQ(out.get(), "a?z");
        EXPECT_EQ(Cp1252ToCodepoint(b), 0u);
    }
}

TEST(ConvertCp1252ToUtf8, StopsAtTheByteLimitAndCountsCharacters)
{
    int32_t length = 0, consumed = 0;
    // The limit counts input bytes: 80, E9 and "x" are taken and grow to 3 + 2 + 1 = 6 bytes.
    std::unique_ptr<char[]> out(ConvertCp1252ToUtf8("\x80\xE9xyz", &length, &consumed, 3));
    EXPECT_STREQ(out.get(), "\xE2\x82\xAC\xC3\xA9x");
    EXPECT_EQ(length, 6);
    EXPECT_EQ(consumed, 3);
}

TEST(Utf8CountChars, ReadsLengthsFromLeadBytesAndStopsAtTheNul)
{
    const struct {
        const char* bytes;
        int32_t chars;
        int32_t length;
    } cases[] = {
        {"a\xC3\xA9", 2, 3},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", 2, 7},
        {"\x80\x80", 1, 2},   // trusted: a continuation byte counts as a 2-byte lead
        {"\xE2\x82", 1, 2},   // cut short by the end: one last character
        {"\xF0", 1, 1},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        int32_t length = -1;
        EXPECT_EQ(Utf8CountChars(c.bytes, &length), c.chars) << c.bytes;
        EXPECT_EQ(length, c.length) << c.bytes;
    }
}

TEST(Utf8DecodeChar, IsStrictAndReportsBytesExamined)
{
    // On failure the count covers the bytes accepted so far: E2 41 stops after 1, while a
    // surrogate is refused only after all 3 are read.
    const struct {
        const char* name;
        const char* bytes;
        int32_t codePoint;
        int32_t examined;
    } cases[] = {
        {"ascii", "A", 'A', 1},
        {"two-byte", "\xC3\xA9", 0xE9, 2},
        {"three-byte", "\xE2\x82\xAC", 0x20AC, 3},
        {"four-byte", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"overlong two-byte lead", "\xC0\x80", -1, 1},
        {"C1 lead", "\xC1\xBF", -1, 1},
        {"continuation as lead", "\x80", -1, 1},
        {"F5 lead", "\xF5\x80\x80\x80", -1, 1},
        {"overlong three-byte", "\xE0\x80\x80", -1, 3},
        {"surrogate", "\xED\xA0\x80", -1, 3},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", -1, 4},
        {"above U+10FFFF", "\xF4\x90\x80\x80", -1, 4},
        {"missing continuation", "\xE2\x41", -1, 1},
        {"cut by the NUL", "\xE2\x82", -1, 2},
    };
    for (const auto& c : cases) {
        int32_t examined = -1;
        EXPECT_EQ(Utf8DecodeChar(c.bytes, &examined), c.codePoint) << c.name;
        EXPECT_EQ(examined, c.examined) << c.name;
    }
}

TEST(Utf8EncodeChar, RoundTripsThroughDecodeAtEveryLengthBoundary)
{
    for (uint32_t cp : {0x1u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        // Room for four bytes and a NUL, so the decoder always gets terminated text.
        char buffer[5] = {};
        const int32_t length = Utf8EncodeChar(cp, buffer);
        EXPECT_EQ(length, Utf8EncodedLength(cp));
        int32_t examined = 0;
        EXPECT_EQ(Utf8DecodeChar(buffer, &examined), static_cast<int32_t>(cp));
        EXPECT_EQ(examined, length);
    }
    char buffer[4] = {};
    EXPECT_EQ(Utf8EncodeChar(0x110000, buffer), 0);
    EXPECT_EQ(Utf8EncodeChar(0xD800, buffer), 3);  // surrogates are not refused
}

TEST(Utf8ByteLengthOfChars, SpansTheFirstCharacters)
{
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    // Characters of 1, 2, 3 and 4 bytes add up to 1, 3, 6 and 10; asking for more than four stays
    // at 10.
    const int32_t expected[] = {0, 1, 3, 6, 10, 10, 10};
    for (int32_t n = 0; n < 7; ++n)
        EXPECT_EQ(Utf8ByteLengthOfChars(text, n), expected[n]) << n;
}

TEST(Utf8PackedToCodepoint, DecodesPackedSequencesOrGivesReplacement)
{
    // The bytes of a sequence sit in one number with the lead byte highest, so C3 A9 is 0xC3A9.
    const struct {
        uint32_t packed;
        uint32_t codePoint;
    } cases[] = {
        {0x41, 0x41},         {0x80, 0xFFFD},        {0xC3A9, 0xE9},
        {0xC080, 0x0},        // overlong two-byte forms are accepted
        {0x4141, 0xFFFD},     {0xC341, 0xFFFD},      {0xE282AC, 0x20AC},
        {0xE08080, 0xFFFD},   {0xEDA080, 0xFFFD},    {0xF09F9880, 0x1F600},
        {0xF4908080, 0xFFFD}, {0xF08F8080, 0xFFFD},  {0xF8808080, 0xFFFD},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8PackedToCodepoint(c.packed), c.codePoint) << std::hex << c.packed;
}

}  // namespace
