/*
 * Fixes the behaviour of Utf8String's comparing, case, searching, replacing, stripping and
 * splitting operations through tables of inputs and exact results. Positions and lengths passed in
 * are counted in characters, so the tables mix one-, two- and three-byte characters to tell a
 * character index from a byte offset. Edits work in place on a fresh string for each row, and the
 * character count is often checked beside the bytes because the string keeps both. Other rows
 * cover Windows-1252 arguments, null and empty arguments, the difference between a never-set and
 * an empty string, and calls whose arguments or output belong to the string being edited.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/Utf8String.h"

namespace {

// Built from the stored length and not up to the first NUL, so text that holds a NUL after
// XorBytes is still compared in full.
std::string Bytes(const Utf8String& s)
{
    return std::string(s.TextOrEmpty(), s.ByteLength());
}

// Strings used below, spelled out: e-acute, euro sign, sharp s.
#define E_ACUTE "\xC3\xA9"
// Being separate literals, these macros also end the hex escape: E_ACUTE "b" is two characters,
// whereas a "b" written straight after \xA9 would be read as another hex digit.
#define EURO "\xE2\x82\xAC"
#define SHARP_S "\xC3\x9F"

// ---- comparing ----

TEST(Utf8StringCompare, ByteOrder)
{
    // Results are exactly -1, 0 or 1, and bytes compare as unsigned: e-acute starts with 0xC3 and
    // sorts after "z" (0x7A), which signed bytes would turn round.
    const struct {
        const char* a;
        const char* b;
        int32_t expected;
    } cases[] = {
        {"abc", "abd", -1}, {"b", "abc", 1},       {"ab", "abc", -1},
        {"abc", "abc", 0},  {E_ACUTE, "z", 1},     {"", "a", -1},
        {"caf" E_ACUTE, "caf\xE9", 0},  // a Windows-1252 text is converted first
    };
    for (const auto& c : cases) {
        Utf8String a(c.a);
        // Each row goes through both overloads, raw text and Utf8String, which must agree.
        EXPECT_EQ(a.CompareTo(c.b), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(a.CompareTo(Utf8String(c.b)), c.expected) << c.a << " / " << c.b;
    }
    // Pure ASCII text compares with the raw bytes.
    EXPECT_EQ(Utf8String("caf").CompareTo("caf\xE9"), -1);
}

TEST(Utf8StringCompare, NeverSetSortsFirst)
{
    // A default-constructed string is never-set, which is a different state from empty. It sorts
    // before the empty string and equals another never-set one.
    Utf8String never, other, empty("");
    EXPECT_EQ(never.CompareTo(other), 0);
    EXPECT_EQ(never.CompareTo(""), -1);
    EXPECT_EQ(never.CompareTo(empty), -1);
    EXPECT_EQ(empty.CompareTo(never), 1);
    // A null pointer ranks like a never-set string: equal to one, and before an empty string.
    EXPECT_EQ(never.CompareTo(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(empty.CompareTo(static_cast<const char*>(nullptr)), 1);
    EXPECT_EQ(never.CompareCaseTo(""), -1);
    EXPECT_EQ(empty.CompareCaseTo(""), 0);
    EXPECT_EQ(empty.CompareCaseTo("a"), -1);
}

TEST(Utf8StringCompare, FirstNCharacters)
{
    // The count is in characters. With two euro signs in front, n = 2 covers six equal bytes and
    // gives 0, while n = 3 reaches "a" against "b" and gives -1.
    const struct {
        const char* a;
        const char* b;
        int32_t n;
        int32_t expected;
    } cases[] = {
        {"abcdef", "abcxyz", 3, 0},
        {"abcdef", "abcxyz", 4, -1},
        {"abc", "abd", 0, 0},
        {E_ACUTE "a", E_ACUTE "b", 1, 0},
        {E_ACUTE "a", E_ACUTE "b", 2, -1},
        {E_ACUTE, E_ACUTE "x", 1, 0},
        {E_ACUTE, E_ACUTE "x", 2, -1},  // past this string's end the NUL takes part
        {E_ACUTE "xy", E_ACUTE, 2, 1},  // and past the other's
        {EURO EURO "a" EURO, EURO EURO "b" EURO, 2, 0},
        {EURO EURO "a" EURO, EURO EURO "b" EURO, 3, -1},
    };
    for (const auto& c : cases) {
        Utf8String a(c.a);
        EXPECT_EQ(a.CompareToN(Utf8String(c.b), c.n), c.expected) << c.a << " / " << c.b << " " << c.n;
        EXPECT_EQ(a.CompareToN(c.b, c.n), c.expected) << c.a << " / " << c.b << " " << c.n;
    }
    // An invalid text has its first n bytes converted.
    EXPECT_EQ(Utf8String("caf" E_ACUTE "!").CompareToN("caf\xE9 x", 4), 0);
    // The third letters already differ, "f" against "b", so the converted byte after them does not
    // matter.
    EXPECT_EQ(Utf8String("caf" E_ACUTE "!").CompareToN("cab\xE9 x", 4), 1);
}

TEST(Utf8StringCompare, IgnoringCaseByFullFolding)
{
    // Folding can turn one character into several, so the comparison runs over folded sequences
    // and not character by character: sharp s becomes "ss" and equals two letters on the other
    // side.
    const struct {
        const char* a;
        const char* b;
        int32_t expected;
    } cases[] = {
        {"HELLO", "hello", 0},
        {SHARP_S, "ss", 0},
        {"Stra" SHARP_S "e", "STRASSE", 0},
        {"\xCE\x90", "\xCE\xB9\xCC\x88\xCC\x81", 0},  // U+0390 and its three-code-point folding
        {"abc", "ABD", -1},
        {"abd", "ABC", 1},
        {"", "", 0},
        {"", "a", -1},
        {"a", "", 1},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", 0},
        {"\xC0\x80", "a", -1},  // a character that does not decode sorts first
        {"a", "\xC0\x80", 1},
        {SHARP_S, "s", 1},  // the folded sequence of "s" ends first
    };
    for (const auto& c : cases) {
        Utf8String a(c.a);
        EXPECT_EQ(a.CompareCaseTo(c.b), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(a.CompareCaseTo(Utf8String(c.b)), c.expected) << c.a << " / " << c.b;
    }
}

TEST(Utf8StringCompare, IgnoringCaseOverNCharacters)
{
    // Here n counts characters before folding. A count of zero or less compares nothing and gives
    // 0, and a text that ends before n characters sorts first, as "ab" does against "ABC" with n =
    // 3.
    const struct {
        const char* a;
        const char* b;
        int32_t n;
        int32_t expected;
    } cases[] = {
        {"s", SHARP_S, 1, 0},  // stops once one side has used n characters
        {"abcX", "ABCy", 3, 0},
        {"abcX", "ABCy", 4, -1},
        {"abc", "xyz", 0, 0},
        {"abc", "xyz", -2, 0},
        {"ab", "ABC", 3, -1},
        {"caf" E_ACUTE "s", "CAF\xC9S", 5, 0},  // Windows-1252 text converted
    };
    for (const auto& c : cases) {
        Utf8String a(c.a);
        EXPECT_EQ(a.CompareCaseToN(c.b, c.n), c.expected) << c.a << " / " << c.b << " " << c.n;
        EXPECT_EQ(a.CompareCaseToN(Utf8String(c.b), c.n), c.expected) << c.a << " / " << c.b;
    }
}

// ---- case ----

TEST(Utf8StringCase, UpperAndLower)
{
    // Upper may lengthen the text, since sharp s becomes "SS", but Lower maps one character to
    // one. U+0130 therefore becomes a plain "i" with no combining dot after it. The expected
    // counts show that the character count follows such changes.
    const struct {
        const char* in;
        const char* upper;
        int32_t upperChars;
        const char* lower;
        int32_t lowerChars;
    } cases[] = {
        {"abc XYZ 1", "ABC XYZ 1", 9, "abc xyz 1", 9},
        {SHARP_S, "SS", 2, SHARP_S, 1},
        {"\xC4\xB0", "\xC4\xB0", 1, "i", 1},  // U+0130: simple lower mapping
        {"caf" E_ACUTE, "CAF\xC3\x89", 4, "caf" E_ACUTE, 4},
        {"\xC5\x89", "\xCA\xBCN", 2, "\xC5\x89", 1},  // U+0149
        {"a\xC0\x80" "B", "AB", 2, "ab", 2},         // a broken character is dropped
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\x80", 1, "\xF0\x90\x90\xA8", 1},
    };
    for (const auto& c : cases) {
        // Both calls edit in place, so each needs its own copy of the input.
        Utf8String up(c.in), low(c.in);
        up.Upper();
        low.Lower();
        EXPECT_EQ(Bytes(up), c.upper) << c.in;
        EXPECT_EQ(up.CharCount(), c.upperChars) << c.in;
        EXPECT_EQ(Bytes(low), c.lower) << c.in;
        EXPECT_EQ(low.CharCount(), c.lowerChars) << c.in;
    }
}

TEST(Utf8StringCase, LongTextGrowsItsBuffer)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "\xCE\x90";  // U+0390: two bytes become six
    Utf8String s(text.c_str());
    s.Upper();
    // Each U+0390 becomes three characters of two bytes, so 1000 of them give 6000 bytes and 3000
    // characters.
    EXPECT_EQ(s.ByteLength(), 6000);
    EXPECT_EQ(s.CharCount(), 3000);
    // Capacity includes the terminating NUL, hence the extra byte.
    EXPECT_GE(s.Capacity(), s.ByteLength() + 1);
    // The last character is the third one made from the final U+0390, the combining acute accent.
    EXPECT_EQ(s.CharAt(2999), 0x0301u);
}

// ---- searching and counting ----

TEST(Utf8StringSearch, FindAndRevFindCodePoints)
{
    // Results are character indexes: "b" after "a" and a euro sign is at 2, though its byte offset
    // is 4. U+0141 shares its low byte with "A", so a search cut down to one byte would find it
    // wrongly. C0 80 is kept in the text but does not decode, so looking for 0 finds nothing.
    const struct {
        const char* text;
        uint32_t codePoint;
        int32_t first;
        int32_t last;
        int32_t count;
    } cases[] = {
        {"A", 0x0141, -1, -1, 0},
        {"abcabc", 'b', 1, 4, 2},
        {"abc", 0xE9, -1, -1, 0},
        {"a" E_ACUTE "b" E_ACUTE, 0xE9, 1, 3, 2},
        {"a" EURO "b", 'b', 2, 2, 1},
        {"", 'a', -1, -1, 0},
        {"a\xC0\x80", 0, -1, -1, 0},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        EXPECT_EQ(s.Find(c.codePoint), c.first) << c.text;
        EXPECT_EQ(s.RevFind(c.codePoint), c.last) << c.text;
        EXPECT_EQ(s.CountChar(c.codePoint), c.count) << c.text;
    }
    Utf8String never;
    EXPECT_EQ(never.Find('a'), -1);
    EXPECT_EQ(never.RevFind('a'), -1);
}

TEST(Utf8StringSearch, FindStr)
{
    // The start is a character index. A negative one acts as 0, and one at the end of the text
    // finds nothing, as does an empty or null search text. When case is ignored, a match has to
    // cover whole characters: "S" is only half of what sharp s folds to, so it is not found there.
    const struct {
        const char* text;
        const char* find;
        bool ignoreCase;
        int32_t start;
        int32_t expected;
    } cases[] = {
        {"hello world", "o", false, 0, 4},
        {"hello world", "o", false, 5, 7},
        {"hello world", "o", false, -3, 4},
        {"hello world", "o", false, 11, -1},
        {"hello world", "", false, 0, -1},
        {"hello world", nullptr, false, 0, -1},
        {"ab", "abc", false, 0, -1},
        {"hello world", "WORLD", false, 0, -1},
        {"hello world", "WORLD", true, 0, 6},
        {"a" E_ACUTE "b" EURO "c" EURO, EURO, false, 0, 3},
        {"a" E_ACUTE "b" EURO "c" EURO, EURO, false, 4, 5},
        {"a" E_ACUTE "b" EURO "c" EURO, EURO "C", true, 0, 3},
        {"STRASSE", SHARP_S, true, 0, 4},
        {"sa", SHARP_S, true, 0, -1},  // one "s" is not the whole of U+00DF
        {"x" SHARP_S "y", "SS", true, 0, 1},
        {"x" SHARP_S "y", "S", true, 0, -1},
        {"caf" E_ACUTE " caf" E_ACUTE, "caf\xE9", false, 1, 5},
        {"abcabdabe", "abe", false, 0, 6},
        {"xxxxxxxxxxy", "xxy", false, 0, 8},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        // The message replaces a null pointer with a word, because streaming a null char pointer
        // is undefined.
        EXPECT_EQ(s.FindStr(c.find, c.ignoreCase, c.start), c.expected)
            << c.text << " / " << (c.find ? c.find : "null") << " from " << c.start;
    }
    Utf8String never;
    EXPECT_EQ(never.FindStr("a"), -1);
}

TEST(Utf8StringSearch, RevFindStr)
{
    // The start is the last index at which a match may begin, and -1 means the end of the text. In
    // "abcabc", "bc" begins at 1 and 4: a start of 3 gives 1, 4 gives 4, and 99 is as good as the
    // end.
    const struct {
        const char* text;
        const char* find;
        bool ignoreCase;
        int32_t start;
        int32_t expected;
    } cases[] = {
        {"abcabc", "bc", false, -1, 4},
        {"abcabc", "bc", false, 3, 1},
        {"abcabc", "bc", false, 4, 4},
        {"abcabc", "bc", false, 99, 4},
        {"abcabc", "bc", false, 0, -1},
        {"abcabc", "BC", true, -1, 4},
        {"STRASSE", SHARP_S, true, -1, 4},
        {"STRASSE", SHARP_S, true, 3, -1},
        {"a" E_ACUTE "b" EURO "c" EURO, EURO, false, -1, 5},
        {"a" E_ACUTE "b" EURO "c" EURO, EURO, false, 4, 3},
        {"abc", "", false, -1, -1},
        {"abc", "abcd", false, -1, -1},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        EXPECT_EQ(s.RevFindStr(c.find, c.ignoreCase, c.start), c.expected)
            << c.text << " / " << c.find << " from " << c.start;
    }
}

TEST(Utf8StringSearch, CountStrIncludesOverlaps)
{
    // The search moves on by one character after a match, so "aa" in "aaaa" is counted at 0, 1 and
    // 2. Ignoring case, the sharp s in the first word counts as one match for "SS" and the "ss" of
    // the second as another.
    const struct {
        const char* text;
        const char* find;
        bool ignoreCase;
        int32_t start;
        int32_t expected;
    } cases[] = {
        {"aaaa", "aa", false, 0, 3},
        {"aaaa", "aa", false, 1, 2},
        {"aaaa", "aa", false, -5, 3},
        {"aXa", "a", false, 3, 0},
        {"abababa", "aba", false, 0, 3},
        {"Stra" SHARP_S "e strasse", "SS", true, 0, 2},
        {"AaAa", "aa", true, 0, 3},
        {EURO EURO EURO, EURO EURO, false, 0, 2},
        {EURO EURO EURO, EURO EURO, false, 1, 1},
        {"abc", "", false, 0, 0},
        {"abc", nullptr, false, 0, 0},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        EXPECT_EQ(s.CountStr(c.find, c.ignoreCase, c.start), c.expected)
            << c.text << " / " << (c.find ? c.find : "null") << " from " << c.start;
    }
}

// ---- replacing ----

TEST(Utf8StringReplace, ReplaceStr)
{
    // Matches do not overlap here, unlike in CountStr: "aaaa" holds two replaceable "aa". A limit
    // of -1 replaces every match and 0 none. Replacing "ab" by e-acute keeps the byte length of
    // "abab" at 4 but halves the characters, so an unchanged length does not mean an unchanged
    // count.
    const struct {
        const char* text;
        const char* find;
        const char* replacement;
        int32_t maxCount;
        const char* expected;
        int32_t chars;
    } cases[] = {
        {"aaaa", "aa", "b", -1, "bb", 2},
        {"aaaa", "aa", "b", 1, "baa", 3},
        {"a", "a", "xyz", -1, "xyz", 3},
        {"abab", "ab", "xyz", 1, "xyzab", 5},
        {"abcabc", "b", E_ACUTE, -1, "a" E_ACUTE "ca" E_ACUTE "c", 6},
        {"h" E_ACUTE "llo", E_ACUTE, "e", -1, "hello", 5},
        {"abab", "ab", E_ACUTE, -1, E_ACUTE E_ACUTE, 2},
        {"abc", "abcd", "x", -1, "abc", 3},
        {"abc", "", "x", -1, "abc", 3},
        {"abc", "b", "x", 0, "abc", 3},
        {"caf" E_ACUTE " caf" E_ACUTE, "caf\xE9", "tea", -1, "tea tea", 7},
        {"xyz", "q", "long replacement", -1, "xyz", 3},
        {"a-b-c-d-e-f-g-h", "-", ", ", -1, "a, b, c, d, e, f, g, h", 22},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        s.ReplaceStr(c.find, c.replacement, c.maxCount);
        EXPECT_EQ(Bytes(s), c.expected) << c.text << " / " << c.find;
        EXPECT_EQ(s.CharCount(), c.chars) << c.text << " / " << c.find;
    }
    Utf8String s("abc");
    // A null replacement is not taken as empty text: the call changes nothing, and the "b" stays.
    s.ReplaceStr("b", nullptr);
    EXPECT_EQ(Bytes(s), "abc");
}

TEST(Utf8StringReplace, ResultOverTheLimitLeavesTheString)
{
    // A million matches, each growing by 100 bytes: just over the limit.
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "a.";
    Utf8String s(text.c_str());
    // The result would have 2,000,000 + 1,000,000 * 100 = 102,000,000 bytes.
    const std::string replacement(101, 'r');
    s.ReplaceStr("a", replacement.c_str());
    EXPECT_EQ(s.ByteLength(), 2000000);
    EXPECT_EQ(Bytes(s), text);

    // Far past 2^31 bytes: sizes must not wrap.
    const std::string huge(3000, 'h');
    // This would need 2,000,000 + 1,000,000 * 2999 = 3,001,000,000 bytes. In a signed 32-bit size
    // that turns negative and would slip under an upper limit.
    s.ReplaceStr(".", huge.c_str());
    EXPECT_EQ(Bytes(s), text);

    // Just under the limit is done.
    s.ReplaceStr("a", std::string(98, 'r').c_str());
    // A million replacements of 98 bytes plus the million dots left between them; all of it is
    // ASCII, so bytes and characters agree.
    EXPECT_EQ(s.ByteLength(), 98 * 1000000 + 1000000);
    EXPECT_EQ(s.CharCount(), 99 * 1000000);
}

TEST(Utf8StringReplace, ArgumentsFromTheOwnBuffer)
{
    Utf8String s("ab-ab-ab");
    // Both arguments point into the buffer being edited, and must keep their meaning until the
    // last match is replaced.
    s.ReplaceStr(s.TextOrEmpty() + 6, s.TextOrEmpty() + 2);  // "ab" -> "-ab-ab"
    EXPECT_EQ(Bytes(s), "-ab-ab--ab-ab--ab-ab");
}

TEST(Utf8StringReplace, ReplaceChar)
{
    // A replacement of 0 does not delete the matches but cuts the text at the first one: "abcb"
    // becomes "a" and not "ac". Searching for 0, or giving a replacement above U+10FFFF, leaves
    // the text alone. The other rows change the encoded size of the character both ways, so the
    // text behind it has to move.
    const struct {
        const char* text;
        uint32_t codePoint;
        uint32_t replacement;
        const char* expected;
        int32_t chars;
    } cases[] = {
        {"abcb", 'b', 0, "a", 1},
        {"abc", 'b', 'x', "axc", 3},
        {"abcb", 'b', 0x20AC, "a" EURO "c" EURO, 4},
        {"a" EURO "c" EURO, 0x20AC, 'e', "aece", 4},
        {"a" E_ACUTE, 0xE9, 0xE8, "a\xC3\xA8", 2},
        {"abc", 0xE9, 'x', "abc", 3},
        {"abc", 0, 'x', "abc", 3},
        {"abc", 'a', 0x110000, "abc", 3},
        {E_ACUTE "b" E_ACUTE, 0xE9, 0, "", 0},
        {"x" E_ACUTE "y", 'y', 0x1F600, "x" E_ACUTE "\xF0\x9F\x98\x80", 3},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        s.ReplaceChar(c.codePoint, c.replacement);
        EXPECT_EQ(Bytes(s), c.expected) << c.text;
        EXPECT_EQ(s.CharCount(), c.chars) << c.text;
    }
}

// ---- stripping, trimming, cutting ----

TEST(Utf8StringStrip, RemovesCharactersOfASet)
{
    // The set is matched by whole characters. The three accented letters in the second row share
    // the lead byte C3, yet only the one in the set goes; matching single bytes would damage the
    // other two.
    const struct {
        const char* text;
        const char* set;
        const char* expected;
        int32_t chars;
    } cases[] = {
        {"a,b;c", ",;", "abc", 3},
        {E_ACUTE "-\xC3\xA8-\xC3\xAA", "-\xC3\xA8", E_ACUTE "\xC3\xAA", 2},
        {"abc", E_ACUTE, "abc", 3},
        {"abc", "", "abc", 3},
        {"aaa", "a", "", 0},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        s.Strip(c.set);
        EXPECT_EQ(Bytes(s), c.expected) << c.text;
        EXPECT_EQ(s.CharCount(), c.chars) << c.text;
    }
    Utf8String s("abc");
    s.Strip(nullptr);
    EXPECT_EQ(Bytes(s), "abc");
}

TEST(Utf8StringStrip, StripCharAndNonAscii)
{
    Utf8String s("a" E_ACUTE "b" E_ACUTE);
    s.StripChar(0xE9);
    EXPECT_EQ(Bytes(s), "ab");
    EXPECT_EQ(s.CharCount(), 2);
    // Starts with far more room than six letters need, so the capacity check after the removal can
    // see memory given back.
    Utf8String big("", 999);
    big.Append("abcabc");
    big.StripChar('b');
    EXPECT_EQ(Bytes(big), "acac");
    EXPECT_LT(big.Capacity(), 1000);  // shrunk

    Utf8String mixed("a" E_ACUTE "b" EURO "c");
    mixed.StripNonAscii();
    EXPECT_EQ(Bytes(mixed), "abc");
    EXPECT_EQ(mixed.CharCount(), 3);
    // With the last multi-byte character gone, the string has to report itself as ASCII again.
    EXPECT_TRUE(mixed.IsAscii());
}

TEST(Utf8StringStrip, Trim)
{
    // Both ends are trimmed up to the first character outside the set, so members of the set
    // further inside stay. A text made only of such characters ends up empty.
    const struct {
        const char* text;
        const char* set;
        const char* expected;
        int32_t chars;
    } cases[] = {
        {"     ", " \t", "", 0},
        {" \t ab c\t ", " \t", "ab c", 4},
        {"xay", "xy", "a", 1},
        {E_ACUTE E_ACUTE "a" E_ACUTE "b" E_ACUTE, E_ACUTE, "a" E_ACUTE "b", 3},
        {EURO " x " EURO, " " EURO, "x", 1},
        {"abc", "", "abc", 3},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        s.Trim(c.set);
        EXPECT_EQ(Bytes(s), c.expected) << c.text;
        EXPECT_EQ(s.CharCount(), c.chars) << c.text;
    }
}

TEST(Utf8StringStrip, TruncAtLast)
{
    // The matched character goes together with everything behind it, so a sole match at index 0
    // leaves an empty text. Without a match nothing is cut.
    const struct {
        const char* text;
        uint32_t codePoint;
        const char* expected;
    } cases[] = {
        {"a,b,c", ',', "a,b"},
        {"a" E_ACUTE "b" E_ACUTE "c", 0xE9, "a" E_ACUTE "b"},
        {"abc", 'x', "abc"},
        {",abc", ',', ""},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        s.TruncAtLast(c.codePoint);
        EXPECT_EQ(Bytes(s), c.expected) << c.text;
    }
}

TEST(Utf8StringStrip, SubString)
{
    // A negative start is raised to 0 without shortening the length, so -4 with length 2 gives
    // "ab". A length of -1 runs to the end, and one that is too long is clipped. A start at the
    // end, or a length of 0, leaves the output as it was.
    const struct {
        const char* text;
        int32_t start;
        int32_t length;
        const char* expected;
    } cases[] = {
        {"abcde", 2, -1, "cde"},
        {"abcde", -4, 2, "ab"},
        {"abcde", 3, 99, "de"},
        {"a" E_ACUTE "bc" EURO, 1, 3, E_ACUTE "bc"},
        {"a" E_ACUTE "bc" EURO, 4, 1, EURO},
        {"abcde", 5, 1, "unchanged"},
        {"abcde", 1, 0, "unchanged"},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        Utf8String out("unchanged");
        s.SubString(out, c.start, c.length);
        EXPECT_EQ(Bytes(out), c.expected) << c.text << " " << c.start << " " << c.length;
    }
    // The output may be the string itself, both when the kept part is already in front and when it
    // has to move there.
    Utf8String self("a" E_ACUTE "bcd");
    self.SubString(self, 0, 2);
    EXPECT_EQ(Bytes(self), "a" E_ACUTE);
    Utf8String inner("abcdef");
    inner.SubString(inner, 2, 3);
    EXPECT_EQ(Bytes(inner), "cde");
}

TEST(Utf8StringStrip, XorBytesIsItsOwnInverse)
{
    // Every byte value, including the key itself (which turns into NUL) and
    // key ^ 0xFF (which would turn into 0xFF).
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // Each byte is combined with the key, except that 0xFF, and any byte that would become 0xFF,
    // stays as it is. That exception is the same in both directions, so a second call restores the
    // text.
    for (uint8_t key : {0x00, 0x5A, 0xC3, 0xFF}) {
        Utf8String s;
        // SetStr would convert these bytes as Windows-1252. SetStrUTF8 takes them as they are, so
        // the byte at index i has the value i + 1, which the index checks below depend on.
        s.SetStrUTF8(all.c_str());
        const int32_t length = s.ByteLength(), chars = s.CharCount();
        s.XorBytes(key);
        EXPECT_EQ(s.ByteLength(), length);
        EXPECT_EQ(s.CharCount(), chars);
        EXPECT_EQ(static_cast<uint8_t>(s.ByteAt(254)), 0xFF) << int(key);  // 0xFF untouched
        // The byte equal to the key becomes NUL and sits at index key - 1. Key 0 matches no byte
        // in the text, and with key 0xFF the matching byte is the one left untouched.
        if (key != 0 && key != 0xFF) {
            EXPECT_EQ(s.ByteAt(key - 1), 0) << int(key);  // binary: holds a NUL
        }
        // A copy has to go by the stored length, as one that stopped at a NUL would lose the rest.
        Utf8String copy(s);
        EXPECT_EQ(Bytes(copy), Bytes(s));
        s.XorBytes(key);
        EXPECT_EQ(Bytes(s), all) << int(key);
    }
}

// ---- tokens, fields and splitting ----

TEST(Utf8StringTokens, CountAndGet)
{
    // Delimiters in a row act as one, and those at the ends make no empty tokens. GetToken returns
    // the length of the token, or 0 with the output untouched when there is no such token.
    Utf8String s(",,a,,b,");
    EXPECT_EQ(s.CountTokens(","), 2);
    Utf8String out("unchanged");
    EXPECT_EQ(s.GetToken(",", 2, out), 1);
    EXPECT_EQ(Bytes(out), "b");
    out.SetStr("unchanged");
    EXPECT_EQ(s.GetToken(",", 3, out), 0);
    EXPECT_EQ(Bytes(out), "unchanged");
    EXPECT_EQ(s.GetToken(",", 0, out), 1);  // 0 counts as 1
    EXPECT_EQ(Bytes(out), "a");

    // The delimiter text is a set of characters, not a sequence to be found whole. With a null or
    // empty set the whole text is one token, and an empty text has none.
    const struct {
        const char* text;
        const char* delimiters;
        int32_t count;
    } cases[] = {
        {"a b  c", " ", 3},
        {"a" EURO EURO "b" EURO "c", EURO, 3},
        {"one, two;three", ", ;", 3},
        {"abc", nullptr, 1},
        {"abc", "", 1},
        {"", ",", 0},
        {",,,", ",", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8String(c.text).CountTokens(c.delimiters), c.count) << c.text;

    Utf8String whole("x y");
    // Without delimiters the number is ignored, so asking for token 2 still gives the whole text.
    EXPECT_EQ(whole.GetToken(nullptr, 2, out), 3);
    EXPECT_EQ(Bytes(out), "x y");

    Utf8String euro("a" EURO E_ACUTE "b" EURO "c");
    // The result is a new array that the caller must delete[], even when the token does not exist
    // and the text is empty.
    char* token = euro.GetTokenCopy(EURO, 2);
    EXPECT_STREQ(token, E_ACUTE "b");
    delete[] token;
    token = euro.GetTokenCopy(EURO, 1);
    EXPECT_STREQ(token, "a");
    delete[] token;
    token = euro.GetTokenCopy(EURO, 9);
    EXPECT_STREQ(token, "");
    delete[] token;

    Utf8String self("k=v");
    // The output may be the string that is being read.
    self.GetToken("=", 2, self);
    EXPECT_EQ(Bytes(self), "v");
}

TEST(Utf8StringTokens, Fields)
{
    // Unlike tokens, fields may be empty: two commas in a row enclose one. A delimiter of 0 makes
    // the whole text one field, and an empty text has no fields.
    Utf8String s("a,,b");
    EXPECT_EQ(s.CountFields(','), 3);
    EXPECT_EQ(s.CountFields(0), 1);
    EXPECT_EQ(Utf8String("").CountFields(','), 0);

    const struct {
        int32_t n;
        const char* expected;
    } cases[] = {{1, "a"}, {2, ""}, {3, "b"}, {4, ""}, {0, "a"}};
    // Field 0 counts as 1, and a number past the last field gives an empty text.
    for (const auto& c : cases) {
        Utf8String out("unchanged");
        s.GetField(',', c.n, out);
        EXPECT_EQ(Bytes(out), c.expected) << c.n;
        // Even an empty field sets the output, which is then empty and not never-set.
        EXPECT_FALSE(out.IsNeverSet()) << c.n;
    }
    Utf8String out("unchanged");
    // An empty text has no field to give, so here the output keeps its old content.
    Utf8String("").GetField(',', 1, out);
    EXPECT_EQ(Bytes(out), "unchanged");
    // A delimiter that cannot be a character never matches, and the whole text is returned
    // whichever field is asked for.
    Utf8String("x,y").GetField(-1, 2, out);
    EXPECT_EQ(Bytes(out), "x,y");
    Utf8String euro(E_ACUTE EURO EURO "z");
    euro.GetField(0x20AC, 3, out);
    EXPECT_EQ(Bytes(out), "z");
    euro.GetField(0x20AC, 2, out);
    EXPECT_EQ(Bytes(out), "");
}

TEST(Utf8StringTokens, Split)
{
    // Split allocates the array with new[] and hands it to the caller. Empty parts come back
    // never-set, where GetField would give an empty string.
    Utf8String* parts = nullptr;
    EXPECT_EQ(Utf8String("a,,b").Split(',', &parts), 3);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(Bytes(parts[0]), "a");
    EXPECT_TRUE(parts[1].IsNeverSet());
    EXPECT_EQ(Bytes(parts[2]), "b");
    delete[] parts;

    EXPECT_EQ(Utf8String("abc").Split(',', &parts), 1);
    EXPECT_EQ(Bytes(parts[0]), "abc");
    delete[] parts;

    EXPECT_EQ(Utf8String("abc").Split(0, &parts), 1);
    delete[] parts;

    // A delimiter at either end adds an empty part there, so two commas make three parts.
    EXPECT_EQ(Utf8String(",x" EURO "y,").Split(',', &parts), 3);
    EXPECT_TRUE(parts[0].IsNeverSet());
    EXPECT_EQ(Bytes(parts[1]), "x" EURO "y");
    EXPECT_EQ(parts[1].CharCount(), 3);
    EXPECT_TRUE(parts[2].IsNeverSet());
    delete[] parts;

    // Starts from a pointer that is not null, to show that Split itself writes null when there are
    // no parts. Nothing has to be deleted then.
    parts = reinterpret_cast<Utf8String*>(1);
    EXPECT_EQ(Utf8String("").Split(',', &parts), 0);
    EXPECT_EQ(parts, nullptr);
}

}  // namespace
