/*
 * Checks a UTF-8 string class through its public calls, comparing stored bytes, character counts,
 * buffer capacity and a cached character position. Text is either never set or set, and set text
 * may be empty; many tests pin down which of the two a call leaves behind. Incoming text that is
 * not valid UTF-8 is taken as Windows-1252 and converted, so expected bytes are often longer than
 * the input. Later tests make edits after a position has been cached and compare offsets with a
 * plain walk over the bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/Utf8String.h"

namespace {

std::string Bytes(const Utf8String& s)
{
    // Passing the length makes a wrong ByteLength show up in each comparison, even when the text
    // up to its terminator is right. A never-set string gives an empty result, so tests that care
    // about the difference also ask IsNeverSet.
    return std::string(s.TextOrEmpty(), s.ByteLength());
}

// Three-byte characters (U+20AC) repeated.
std::string Euros(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "\xE2\x82\xAC";
    return out;
}

// ---- assignment and encoding ----

TEST(Utf8StringAssign, TakesInvalidTextAsWindows1252)
{
    // The conversion is all or nothing for the input: "caf\xE9" is 4 bytes and becomes 5, with 4
    // characters. A byte that Windows-1252 leaves unassigned, such as 0x81, turns into a question
    // mark. The overlong pair C0 80 passes the check unchanged and counts as one character.
    const struct {
        const char* name;
        const char* in;
        const char* stored;
        int32_t chars;
    } cases[] = {
        {"valid UTF-8 kept", "caf\xC3\xA9", "caf\xC3\xA9", 4},
        {"lone e-acute converted", "caf\xE9", "caf\xC3\xA9", 4},
        {"unassigned byte", "a\x81z", "a?z", 3},
        {"euro and trademark", "\x80\x99", "\xE2\x82\xAC\xE2\x84\xA2", 2},
        {"overlong kept as it is", "\xC0\x80", "\xC0\x80", 1},
    };
    for (const auto& c : cases) {
        Utf8String s;
        s.SetStr(c.in);
        EXPECT_EQ(Bytes(s), c.stored) << c.name;
        EXPECT_EQ(s.CharCount(), c.chars) << c.name;
        EXPECT_EQ(s.ByteLength(), static_cast<int32_t>(std::strlen(c.stored))) << c.name;
    }
}

TEST(Utf8StringAssign, NullEmptyAndNeverSet)
{
    Utf8String s;
    EXPECT_TRUE(s.IsNeverSet());
    EXPECT_STREQ(s.TextOrEmpty(), "");
    EXPECT_STREQ(s.GetStr(), "");

    s.SetStr("");
    EXPECT_FALSE(s.IsNeverSet());
    // Even empty text owns a buffer, with 4 bytes as the smallest size; this is what separates it
    // from the never-set state, where the capacity is 0.
    EXPECT_EQ(s.Capacity(), 4);
    EXPECT_EQ(s.ByteLength(), 0);

    s.SetStr("abc");
    s.SetStr(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsNeverSet());
    EXPECT_EQ(s.Capacity(), 0);

    // Copying keeps the never-set state instead of turning it into empty text, both on
    // construction and when it overwrites a string that had text.
    Utf8String never;
    Utf8String copy(never);
    EXPECT_TRUE(copy.IsNeverSet());
    Utf8String target("x");
    target.SetStr(never);
    EXPECT_TRUE(target.IsNeverSet());
}

TEST(Utf8StringAssign, CopyCarriesBytesCountsAndCachePair)
{
    Utf8String a(Euros(100).c_str());
    // The lookup stores its result, so the source has a pair to copy: character 40 at byte 40 * 3
    // = 120.
    a.ByteOffsetOfCharCached(40);
    ASSERT_EQ(a.CachedCharIndex(), 40);
    Utf8String b;
    b.SetStr(a);
    EXPECT_EQ(Bytes(b), Bytes(a));
    EXPECT_EQ(b.CharCount(), 100);
    EXPECT_EQ(b.CachedCharIndex(), 40);
    EXPECT_EQ(b.CachedByteOffset(), 120);
    // The copy must own its buffer. With a shared one, editing or destroying either string would
    // damage the other.
    EXPECT_NE(b.TextOrEmpty(), a.TextOrEmpty());
}

TEST(Utf8StringAssign, SetStrNTakesTheFirstBytesAndConvertsTheCopy)
{
    Utf8String s;
    // The count is in bytes of the input, not of the result: 4 bytes are read and 5 are stored,
    // since the last one is converted.
    s.SetStrN("caf\xE9 au lait", 4);
    EXPECT_EQ(Bytes(s), "caf\xC3\xA9");
    s.SetStrN("\xC3\xA9\xC3\xA9", 3);  // cuts a character: taken as Windows-1252
    // The three bytes C3 A9 C3 end in half a character, which makes all of them Windows-1252. Each
    // becomes a two-byte character, so the valid pair at the front is converted as well.
    EXPECT_EQ(Bytes(s), "\xC3\x83\xC2\xA9\xC3\x83");
    EXPECT_EQ(s.CharCount(), 3);
    s.SetStrN("abc", 0);
    EXPECT_FALSE(s.IsNeverSet());
    EXPECT_EQ(s.ByteLength(), 0);
    s.SetStrN(nullptr, 3);
    EXPECT_TRUE(s.IsNeverSet());
}

TEST(Utf8StringAssign, CapacityHintConstructor)
{
    Utf8String hinted("abc", 99);
    // The hint counts text bytes, and one more is added for the terminator: 99 gives 100.
    EXPECT_EQ(hinted.Capacity(), 100);
    EXPECT_EQ(Bytes(hinted), "abc");
    Utf8String tooShortHint("abcdef", 3);  // behaves as SetStr
    // Six letters need 7 bytes with the terminator. Growing by half from the minimum gives 4, 6,
    // 9, and 9 is the first size that fits.
    EXPECT_EQ(tooShortHint.Capacity(), 9);
    Utf8String invalid("caf\xE9", 50);  // converted as SetStr does
    EXPECT_EQ(Bytes(invalid), "caf\xC3\xA9");
    Utf8String null(nullptr, 10);
    EXPECT_TRUE(null.IsNeverSet());
}

// ---- capacity policy ----

TEST(Utf8StringCapacity, GrowsByHalfAndShrinksLargeBuffers)
{
    Utf8String small("abc");
    ASSERT_EQ(small.Capacity(), 4);
    small.Append("d");
    // Five bytes are needed and 4 are there; half as much again is 6. Below, 11 grows to 16
    // because 16.5 is rounded down.
    EXPECT_EQ(small.Capacity(), 6);

    Utf8String ten("0123456789", 10);
    ASSERT_EQ(ten.Capacity(), 11);
    ten.Append("x");
    EXPECT_EQ(ten.Capacity(), 16);

    Utf8String hundred("", 99);
    ASSERT_EQ(hundred.Capacity(), 100);
    hundred.SetStr("a");
    // Only 2 bytes are needed, yet one assignment no more than halves the buffer, from 100 to 50.
    // In the next case half of 6 would be 3, and the minimum of 4 applies.
    EXPECT_EQ(hundred.Capacity(), 50);

    Utf8String six("", 5);
    ASSERT_EQ(six.Capacity(), 6);
    six.SetStr("a");
    EXPECT_EQ(six.Capacity(), 4);
}

TEST(Utf8StringCapacity, ClearKeepsTheBufferAndReserveKeepsText)
{
    Utf8String s("hello world");
    const int32_t capacity = s.Capacity();
    s.Clear();
    EXPECT_EQ(s.Capacity(), capacity);
    EXPECT_EQ(s.ByteLength(), 0);
    EXPECT_STREQ(s.TextOrEmpty(), "");

    // The hint makes a buffer of 1000 bytes, far more than the text needs, so asking for 0 gives
    // Reserve every reason to shrink it.
    Utf8String t("", 999);
    t.Append("keep me");
    t.Reserve(0, true);  // a keepText shrink never cuts the text
    EXPECT_EQ(Bytes(t), "keep me");
    EXPECT_GE(t.Capacity(), t.ByteLength() + 1);
}

TEST(Utf8StringLimit, AppendsRefuseAndAssignmentsEmptyPastTheMaximum)
{
    // One byte below the maximum is the useful starting point: a two-byte append is refused whole,
    // not cut to fit, while a one-byte append still lands exactly on the limit. The two-byte
    // U+00E9 shows that the limit counts bytes, not characters.
    const std::string almost(UTF8_MAX_BYTES - 1, 'a');
    Utf8String s;
    s.SetStr(almost.c_str());
    ASSERT_EQ(s.ByteLength(), UTF8_MAX_BYTES - 1);
    s.Append("bc");  // would be 100,000,001
    EXPECT_EQ(s.ByteLength(), UTF8_MAX_BYTES - 1);
    s.AppendUnicode(0xE9);
    EXPECT_EQ(s.ByteLength(), UTF8_MAX_BYTES - 1);
    s.Append("b");
    EXPECT_EQ(s.ByteLength(), UTF8_MAX_BYTES);
    s.AppendAscii('c');
    EXPECT_EQ(s.ByteLength(), UTF8_MAX_BYTES);

    const std::string over(UTF8_MAX_BYTES + 1, 'a');
    Utf8String t("abc");
    t.SetStr(over.c_str());
    // An assignment that is too long drops the old "abc" and leaves set, empty text, whereas a
    // refused append keeps what was there.
    EXPECT_FALSE(t.IsNeverSet());
    EXPECT_EQ(t.ByteLength(), 0);
}

// ---- appending, prepending, inserting, deleting ----

TEST(Utf8StringAppend, ValidatesAndConvertsLikeAssignment)
{
    Utf8String s("x");
    s.Append("caf\xE9");
    s.AppendN("\xC3\xA9zzz", 2);
    s.AppendUTF8("\xE2\x82\xAC");
    EXPECT_EQ(Bytes(s), "xcaf\xC3\xA9\xC3\xA9\xE2\x82\xAC");
    // One for the x, four for the converted word, then one each for the two-byte and the
    // three-byte character. The calls below add nothing; a null append in particular leaves the
    // text alone, unlike SetStr with null, which resets the string.
    EXPECT_EQ(s.CharCount(), 7);
    s.Append(static_cast<const char*>(nullptr));
    s.AppendUTF8("");
    s.AppendN("abc", 0);
    EXPECT_EQ(s.CharCount(), 7);
}

TEST(Utf8StringAppend, NumbersAndSingleCharacters)
{
    Utf8String s;
    s.AppendInt(-5).AppendAscii(' ').AppendUInt(4294967295u);
    EXPECT_EQ(Bytes(s), "-5 4294967295");

    Utf8String f;
    f.AppendFloat(1e30f);
    // This is the exact decimal value of the float nearest to 1e30, printed without an exponent:
    // 31 digits, the point and 6 decimals. The conversion therefore has to cope with results far
    // longer than usual numbers.
    EXPECT_EQ(Bytes(f), "1000000015047466219876688855040.000000");
    EXPECT_EQ(f.ByteLength(), 31 + 1 + 6);

    Utf8String a("a");
    // Values outside 1 to 127 are ignored, not cut to a byte. Cutting 300 down would give 44, a
    // comma, and spoil the expected "ab".
    for (int32_t bad : {0, 128, -1, 300})
        a.AppendAscii(bad);
    a.AppendAsciiChar(static_cast<char>(0xE9));
    a.AppendAsciiChar('b');
    EXPECT_EQ(Bytes(a), "ab");
}

TEST(Utf8StringAppend, UnicodeCodePoints)
{
    const struct {
        uint32_t codePoint;
        int32_t addedBytes;
        int32_t addedChars;
    } cases[] = {{0, 0, 0}, {0x110000, 0, 0}, {0x41, 1, 1}, {0xE9, 2, 1}, {0x1F600, 4, 1}};
    for (const auto& c : cases) {
        Utf8String s("ab");
        s.AppendUnicode(c.codePoint);
        EXPECT_EQ(s.ByteLength(), 2 + c.addedBytes) << std::hex << c.codePoint;
        EXPECT_EQ(s.CharCount(), 2 + c.addedChars) << std::hex << c.codePoint;
    }
}

TEST(Utf8StringAppend, SelfAppendIsIgnoredAndSelfPrependDoubles)
{
    Utf8String s("ab\xC3\xA9");
    // Appending the string to itself does nothing, whether it is given as an object or as a
    // pointer to the start of its own buffer. Prepending it has no such rule and doubles the text.
    s.Append(s);
    s.Append(s.TextOrEmpty());
    EXPECT_EQ(Bytes(s), "ab\xC3\xA9");
    s.Prepend(s);
    // The literal is split because a hex escape takes in as many hex digits as follow, so "\xA9ab"
    // would be read as one escape.
    EXPECT_EQ(Bytes(s), "ab\xC3\xA9" "ab\xC3\xA9");
    EXPECT_EQ(s.CharCount(), 6);
    s.Prepend("caf\xE9-");
    EXPECT_EQ(Bytes(s), "caf\xC3\xA9-ab\xC3\xA9" "ab\xC3\xA9");
}

// A text argument that points into the string's own buffer (past its start)
// must be read before the buffer is replaced; ASan checks the reads.
TEST(Utf8StringAliasing, ArgumentsInsideTheOwnBufferAreCopiedFirst)
{
    Utf8String set("hello world");
    set.SetStr(set.TextOrEmpty() + 6);  // shrinks into a new buffer
    EXPECT_EQ(Bytes(set), "world");

    Utf8String setN("hello world");
    setN.SetStrN(setN.TextOrEmpty() + 6, 3);
    EXPECT_EQ(Bytes(setN), "wor");

    // Only a pointer to the very start counts as a self-append. One that points three bytes in is
    // ordinary text, so "def" is added.
    Utf8String append("abcdef");
    append.Append(append.TextOrEmpty() + 3);  // grows into a new buffer
    EXPECT_EQ(Bytes(append), "abcdefdef");

    Utf8String appendN("abcdef");
    appendN.AppendN(appendN.TextOrEmpty() + 1, 2);
    EXPECT_EQ(Bytes(appendN), "abcdefbc");

    Utf8String prepend("abcdef");
    prepend.Prepend(prepend.TextOrEmpty() + 3);
    EXPECT_EQ(Bytes(prepend), "defabcdef");

    Utf8String utf8("abcdef");
    utf8.AppendUTF8(utf8.TextOrEmpty() + 4);
    EXPECT_EQ(Bytes(utf8), "abcdefef");
}

TEST(Utf8StringInsertDelete, EditsByCharacterIndex)
{
    Utf8String s("\xC3\xA9");
    s.InsertUnicodeAt(0, 'x');
    EXPECT_EQ(Bytes(s), "x\xC3\xA9");
    EXPECT_EQ(s.CharCount(), 2);
    s.InsertUnicodeAt(5, 0x20AC);  // past the end: appends
    EXPECT_EQ(Bytes(s), "x\xC3\xA9\xE2\x82\xAC");
    // Character 1 starts at byte 1 here, and the four new bytes push the later characters back
    // without changing them.
    s.InsertUnicodeAt(1, 0x1F600);
    EXPECT_EQ(Bytes(s), "x\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(s.CharCount(), 4);
    // A code point of 0, one beyond the Unicode range and a negative index are each ignored. An
    // index past the end appends, but a negative one does not prepend.
    s.InsertUnicodeAt(1, 0);
    s.InsertUnicodeAt(1, 0x110000);
    s.InsertUnicodeAt(-1, 'y');
    EXPECT_EQ(s.CharCount(), 4);

    s.DeleteCharAt(s.CharCount());  // at the count: nothing
    EXPECT_EQ(s.CharCount(), 4);
    s.DeleteCharAt(3);  // the last character
    EXPECT_EQ(Bytes(s), "x\xF0\x9F\x98\x80\xC3\xA9");
    s.DeleteCharAt(1);
    EXPECT_EQ(Bytes(s), "x\xC3\xA9");
    EXPECT_EQ(s.CharCount(), 2);
}

TEST(Utf8StringInsertDelete, RemoveLastChars)
{
    Utf8String s("a\xC3\xA9\xE2\x82\xAC");
    s.RemoveLastChars(0);
    EXPECT_EQ(s.CharCount(), 3);
    s.RemoveLastChars(1);
    EXPECT_EQ(Bytes(s), "a\xC3\xA9");
    // Asking for more characters than the two that remain empties the text, yet the string still
    // counts as set.
    s.RemoveLastChars(5);
    EXPECT_EQ(s.ByteLength(), 0);
    EXPECT_EQ(s.CharCount(), 0);
    EXPECT_FALSE(s.IsNeverSet());
}

// ---- formatting ----

TEST(Utf8StringFormat, ResultIsCheckedLikeAnyInput)
{
    Utf8String s;
    s.Format("%s!", "caf\xE9");  // a Windows-1252 argument
    // The check runs on the finished text, not on each argument, so a stray byte brought in by %s
    // is converted afterwards and the character count is taken from the converted bytes.
    EXPECT_EQ(Bytes(s), "caf\xC3\xA9!");
    EXPECT_EQ(s.CharCount(), 5);
    EXPECT_EQ(s.CharAt(3), 0xE9u);

    s.Format("%d-%u-%.1f-%s", -3, 7u, 2.5, "\xC3\xA9");
    EXPECT_EQ(Bytes(s), "-3-7-2.5-\xC3\xA9");
    EXPECT_EQ(s.CharCount(), 10);

    // A null format changes nothing, so the ten characters from the call before are still there.
    // An empty result is a real result and replaces the text.
    s.Format(nullptr);
    EXPECT_EQ(s.CharCount(), 10);
    s.Format("%s", "");
    EXPECT_EQ(s.ByteLength(), 0);
    EXPECT_FALSE(s.IsNeverSet());
}

TEST(Utf8StringFormat, ArgumentsAndFormatMayComeFromTheOwnBuffer)
{
    Utf8String s("name");
    // Both arguments point into the buffer that the result replaces, so the output has to be
    // complete before that buffer is released or written to. The second starts two bytes in and
    // reads "me".
    s.Format("[%s] is %s", s.TextOrEmpty(), s.TextOrEmpty() + 2);
    EXPECT_EQ(Bytes(s), "[name] is me");

    Utf8String f("x%dy");
    const char* own = f.TextOrEmpty();
    f.Format(own, 5);
    EXPECT_EQ(Bytes(f), "x5y");
}

TEST(Utf8StringFormat, FailureLeavesTheStringNeverSet)
{
    // In the C locale a wide character above 0x7F cannot be printed.
    Utf8String s("x");
    // The old "x" is not kept. Since an empty result counts as set, IsNeverSet lets a caller tell
    // a failed format from one that printed nothing.
    s.Format("%ls", L"\u00e9");
    EXPECT_TRUE(s.IsNeverSet());
}

// ---- access ----

TEST(Utf8StringAccess, CharAtAndByteAt)
{
    // Four characters in six bytes. The malformed pair C0 80 takes one index and reads as U+FFFD,
    // so the z after it is still found at index 3; indexes outside 0 to 3 read as 0.
    Utf8String s("a\xC3\xA9\xC0\x80z");
    const struct {
        int32_t index;
        uint32_t expected;
    } cases[] = {{0, 'a'}, {1, 0xE9}, {2, 0xFFFD}, {3, 'z'}, {4, 0}, {5, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.CharAt(c.index), c.expected) << c.index;
        EXPECT_EQ(s.CharAtConst(c.index), c.expected) << c.index;
    }
    Utf8String never;
    EXPECT_EQ(never.CharAt(0), 0u);
    EXPECT_EQ(never.ByteAt(0), 0);
    // Bytes come back signed, so 0xC3 reads as -61 and has to be compared with a signed value.
    EXPECT_EQ(s.ByteAt(1), static_cast<int8_t>(0xC3));
    EXPECT_EQ(s.ByteAt(0), 'a');
    EXPECT_EQ(s.ByteAt(s.ByteLength()), 0);
    EXPECT_EQ(s.ByteAt(-1), 0);
}

TEST(Utf8StringAccess, ToIntAndToFloat)
{
    // Parsing skips leading spaces and stops at the first character that does not fit, so "3.5e2x"
    // is 3 as an integer but 350 as a float. Integers out of range stop at the nearest 32-bit
    // limit.
    const struct {
        const char* text;
        int32_t asInt;
        float asFloat;
    } cases[] = {
        {"42abc", 42, 42.0f},      {"  -7", -7, -7.0f},  {"", 0, 0.0f},
        {"3.5e2x", 3, 350.0f},     {"x1", 0, 0.0f},      {"99999999999", INT32_MAX, 99999999999.0f},
        {"-99999999999", INT32_MIN, -99999999999.0f},
    };
    for (const auto& c : cases) {
        Utf8String s(c.text);
        EXPECT_EQ(s.ToInt(), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(s.ToFloat(), c.asFloat) << c.text;
    }
    Utf8String never;
    EXPECT_EQ(never.ToInt(), 0);
    EXPECT_EQ(never.ToFloat(), 0.0f);
}

TEST(Utf8StringAccess, TakeBufferHandsOverTheText)
{
    Utf8String s("abc");
    // Ownership passes to the caller, who must free the buffer with delete[]. This holds for a
    // never-set string too: it still hands out an empty text that has to be freed.
    char* taken = s.TakeBuffer();
    EXPECT_STREQ(taken, "abc");
    EXPECT_TRUE(s.IsNeverSet());
    delete[] taken;
    Utf8String never;
    taken = never.TakeBuffer();
    EXPECT_STREQ(taken, "");
    delete[] taken;
}

// ---- position cache ----

// Byte offset of a character found by walking from the start.
int32_t WalkOffset(const std::string& bytes, int32_t index)
{
    int32_t offset = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A byte of the form 10xxxxxx continues a character and any other starts one, so the index
        // is counted down at starting bytes only. With two euro signs and index 1, the walk passes
        // bytes 0 to 2 and returns 3.
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            if (index-- == 0)
                return static_cast<int32_t>(i);
        }
        offset = static_cast<int32_t>(i);
    }
    return offset;
}

TEST(Utf8StringCache, StoresOnlyInsideTheAllowedWindow)
{
    const std::string text = "ab" + Euros(40);  // 42 characters
    const struct {
        // With 42 characters, indexes 6 to 36 are stored, which leaves out those five or fewer
        // away from either end of the count. Index 6 lies at byte 2 + 4 * 3 = 14. A lookup that is
        // not stored leaves the pair at 0 and 0.
        int32_t index;
        bool stored;
    } cases[] = {{5, false}, {6, true}, {36, true}, {37, false}, {41, false}};
    for (const auto& c : cases) {
        Utf8String s(text.c_str());
        EXPECT_EQ(s.ByteOffsetOfCharCached(c.index), WalkOffset(text, c.index)) << c.index;
        EXPECT_EQ(s.CachedCharIndex(), c.stored ? c.index : 0) << c.index;
        EXPECT_EQ(s.CachedByteOffset(), c.stored ? WalkOffset(text, c.index) : 0) << c.index;
    }
}

TEST(Utf8StringCache, LargeOffsetsAreNotCached)
{
    Utf8String s(Euros(30000).c_str());
    s.ByteOffsetOfCharCached(1000);
    ASSERT_EQ(s.CachedCharIndex(), 1000);
    // The answer must be right even when it is not stored, and the earlier pair, character 1000 at
    // byte 3000, must survive whole. Replacing just one half of it would misplace later lookups
    // that start from the pair.
    EXPECT_EQ(s.ByteOffsetOfCharCached(25000), 75000);
    EXPECT_EQ(s.CachedCharIndex(), 1000);
    EXPECT_EQ(s.CachedByteOffset(), 3000);
    EXPECT_EQ(s.CharAt(25000), 0x20ACu);
    EXPECT_EQ(s.ByteOffsetOfChar(29999), 89997);
    EXPECT_EQ(s.ByteOffsetOfChar(40000), 89997);  // clamped to the last character
}

TEST(Utf8StringCache, EveryEditKeepsOffsetsTrue)
{
    const std::string text = "x" + Euros(60) + "\xC3\xA9\xC3\xA9" + Euros(20);
    Utf8String s(text.c_str());
    // Stores character 50 at byte 1 + 49 * 3 = 148. In the text that replaces this one, character
    // 50 starts at byte 2 + 49 * 3 = 149, so a pair left over from before Clear would be one byte
    // off.
    s.ByteOffsetOfCharCached(50);
    s.Clear();
    s.Append(("\xC3\xA9" + Euros(70)).c_str());
    std::string bytes = Bytes(s);
    for (int32_t i = 0; i < s.CharCount(); ++i)
        EXPECT_EQ(s.ByteOffsetOfChar(i), WalkOffset(bytes, i)) << i;

    // Caches character 30, with an insertion and a deletion then made in front of it, so the pair
    // has to be moved or dropped. The last edit cuts 71 characters to 21, which puts index 30 past
    // the end.
    s.ByteOffsetOfCharCached(30);
    s.InsertUnicodeAt(10, 'q');
    s.DeleteCharAt(3);
    s.RemoveLastChars(50);
    bytes = Bytes(s);
    for (int32_t i = 0; i < s.CharCount(); ++i)
        EXPECT_EQ(s.ByteOffsetOfChar(i), WalkOffset(bytes, i)) << i;
    EXPECT_LT(s.CachedCharIndex(), s.CharCount());
}

TEST(Utf8StringCache, WalksStayInsideTrustedMalformedText)
{
    // Continuation bytes with no lead, stored without a check: walks from
    // either end and from the cache stay inside the buffer.
    Utf8String s;
    s.SetStrUTF8("\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80");
    ASSERT_EQ(s.CharCount(), 10);
    // The range runs past both ends on purpose: for indexes -2, -1, 10 and 11 the offset must
    // still name a byte of the text, while CharAt returns 0.
    for (int32_t i = -2; i < 12; ++i) {
        const int32_t offset = s.ByteOffsetOfChar(i);
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, s.ByteLength());
        EXPECT_EQ(s.CharAt(i), i >= 0 && i < 10 ? 0xFFFDu : 0u);
    }
    s.DeleteCharAt(9);
    s.RemoveLastChars(2);
    s.InsertUnicodeAt(7, 'a');
    // Which bytes remain is left open. Three characters go and a single byte comes in, so the
    // length must not exceed the 20 bytes at the start.
    EXPECT_LE(s.ByteLength(), 20);
}

}  // namespace
