/*
 * Runs long seeded sequences of edits on a single Utf8String and stops at the first step that
 * leaves it in a wrong state. The first suite applies each edit to a list of code points too and
 * compares the characters; the second keeps no such list and only checks that counts, offsets and
 * cache fit the bytes. Content and cache carry over from step to step, so a stale count left by
 * one edit can surface in a later one. The seed is the test parameter, and the trace names the
 * step and operation that failed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Utf8String.h"

// Random edits against a model of code points: after each edit the string's
// byte length, character count and every byte offset must agree with a plain
// recount of its bytes, the cache pair must be true, and the characters must
// be the model's.
namespace {

using Model = std::vector<uint32_t>;

// Windows-1252 as a plain table, written out independently of the engine's.
uint32_t Cp1252(unsigned char b)
{
    // The five bytes without a character map to "?", as the engine's converter does.
    static const uint32_t high[32] = {0x20AC, '?',    0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, '?',    0x017D, '?',
                                      '?',    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, '?',    0x017E, 0x0178};
    // Outside 0x80 to 0x9F the byte is its own code point, so 0xE9 is U+00E9; 0x80 takes entry 0,
    // the euro sign.
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

// Uses no engine function, so a mistake in the engine's encoder cannot hide in the expected bytes.
// It does not check its input: callers must pass valid code points.
std::string Encode(const Model& cps)
{
    std::string out;
    for (uint32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // For U+00E9 the upper bits are 3 and the lower six 0x29, which gives C3 A9.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // For U+20AC the three groups are 2, 2 and 0x2C, which gives E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// One input text and the characters the string must take from it.
struct Input {
    std::string bytes;
    Model cps;
};

class Generator {
public:
    explicit Generator(uint32_t seed) : rng(seed) {}

    // Both ends are included, so a range from 0 to the size can also give the index just past the
    // last character.
    int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    uint32_t CodePoint()
    {
        // Every encoded length is equally likely, with a fifth branch for common ASCII. Zero is
        // never drawn, because it would end the text early.
        switch (Range(0, 4)) {
        case 0: return static_cast<uint32_t>(Range(1, 0x7F));
        case 1: return static_cast<uint32_t>(Range(0x80, 0x7FF));
        case 2: {
            uint32_t cp;
            // Surrogates are drawn again: strict decoding refuses them, so reading such a
            // character back could not give the model's value.
            do
                cp = static_cast<uint32_t>(Range(0x800, 0xFFFF));
            while (cp >= 0xD800 && cp <= 0xDFFF);
            return cp;
        }
        case 3: return static_cast<uint32_t>(Range(0x10000, 0x10FFFF));
        default: return static_cast<uint32_t>("aZ ,."[Range(0, 4)]);
        }
    }

    // Valid UTF-8, or bytes that fail the structural check (a 0xFF byte
    // guarantees it) and are taken as Windows-1252.
    Input Text(int maxChars)
    {
        Input in;
        const int n = Range(0, maxChars);
        // Two texts in three are valid UTF-8.
        if (Range(0, 2) > 0) {
            for (int i = 0; i < n; ++i)
                in.cps.push_back(CodePoint());
            in.bytes = Encode(in.cps);
            return in;
        }
        for (int i = 0; i < n; ++i)
            in.bytes += static_cast<char>(Range(1, 255));
        // The position may be the end, so this works for n = 0 too and gives a text of one
        // character.
        in.bytes.insert(in.bytes.begin() + Range(0, n), static_cast<char>(0xFF));
        for (unsigned char b : in.bytes)
            in.cps.push_back(Cp1252(b));
        return in;
    }

    // Each draw advances this one engine, so an added or removed draw changes everything that
    // follows for the same seed.
    std::mt19937 rng;
};

// Byte offsets of every character, found by a plain walk over lead bytes.
std::vector<int32_t> LeadOffsets(const Utf8String& s)
{
    std::vector<int32_t> offsets;
    const char* p = s.TextOrEmpty();
    // Continuation bytes have the form 10xxxxxx; any other byte starts a character. "a" followed
    // by e-acute gives the offsets 0 and 1.
    for (int32_t i = 0; i < s.ByteLength(); ++i)
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
            offsets.push_back(i);
    return offsets;
}

// The assertions leave only this function when they fail, so the caller has to look for a fatal
// failure itself. Bytes are compared first, since the later checks assume that they are right.
void CheckAgainstModel(Utf8String& s, const Model& model, Generator& gen, const std::string& step)
{
    SCOPED_TRACE(step);
    const std::string expected = Encode(model);
    ASSERT_EQ(std::string(s.TextOrEmpty(), s.ByteLength()), expected);
    ASSERT_EQ(s.ByteLength(), static_cast<int32_t>(std::strlen(s.TextOrEmpty())));
    ASSERT_EQ(s.CharCount(), static_cast<int32_t>(model.size()));
    // A never-set string is exempt; any other must have room for its text and the NUL.
    if (!s.IsNeverSet()) {
        ASSERT_GE(s.Capacity(), s.ByteLength() + 1);
    }

    const std::vector<int32_t> offsets = LeadOffsets(s);
    ASSERT_EQ(offsets.size(), model.size());
    // The cache pair is always true.
    if (s.CachedCharIndex() != 0) {
        // Index 0 is left out, as the first character is at offset 0 whatever the text.
        ASSERT_LT(s.CachedCharIndex(), s.CharCount());
        ASSERT_EQ(s.CachedByteOffset(), offsets[s.CachedCharIndex()]);
    }
    // Offsets and characters at a spread of indexes, through the cache too.
    for (int k = 0; k < 8 && !model.empty(); ++k) {
        // Indexes come in random order, so lookups can go forwards or backwards from the cached
        // position.
        const int32_t i = gen.Range(0, static_cast<int>(model.size()) - 1);
        ASSERT_EQ(s.ByteOffsetOfChar(i), offsets[i]) << i;
        ASSERT_EQ(s.CharAtConst(i), model[i]) << i;
        ASSERT_EQ(s.CharAt(i), model[i]) << i;
    }
}

class Utf8StringRandomEdits : public testing::TestWithParam<uint32_t> {};

TEST_P(Utf8StringRandomEdits, CountsAndOffsetsMatchARecount)
{
    Generator gen(GetParam());
    Utf8String s;
    Model model;
    // The string is not reset between steps, so each edit starts from what the earlier ones left
    // behind.
    for (int step = 0; step < 600; ++step) {
        const int op = gen.Range(0, 13);
        const int size = static_cast<int>(model.size());
        std::string name = "step " + std::to_string(step) + " op " + std::to_string(op);
        switch (op) {
        case 0: {
            Input in = gen.Text(40);
            s.SetStr(in.bytes.c_str());
            model = in.cps;
            break;
        }
        case 1: case 2: {
            Input in = gen.Text(30);
            // Conversion is decided for the added text alone; what the string already holds is not
            // converted again.
            s.Append(in.bytes.c_str());
            model.insert(model.end(), in.cps.begin(), in.cps.end());
            break;
        }
        case 3: {
            Input in = gen.Text(10);
            s.Prepend(in.bytes.c_str());
            model.insert(model.begin(), in.cps.begin(), in.cps.end());
            break;
        }
        case 4: {
            const uint32_t cp = gen.CodePoint();
            // May lie up to two past the end, where the character is simply appended: with 5
            // characters, index 7 inserts at 5.
            const int index = gen.Range(0, size + 2);
            s.InsertUnicodeAt(index, cp);
            model.insert(model.begin() + std::min(index, size), cp);
            break;
        }
        case 5: {
            // An index equal to the size names no character, and the string must stay as it is.
            const int index = gen.Range(0, size);
            s.DeleteCharAt(index);
            if (index < size)
                model.erase(model.begin() + index);
            break;
        }
        case 6: {
            // May exceed the number of characters, in which case the string ends up empty.
            const int n = gen.Range(0, 6);
            s.RemoveLastChars(n);
            if (n > 0)
                model.resize(size - std::min(n, size));
            break;
        }
        case 7: {
            const uint32_t cp = gen.CodePoint();
            s.AppendUnicode(cp);
            model.push_back(cp);
            break;
        }
        case 8: {
            // The prefix of a valid text that ends on a character boundary.
            Model cps;
            for (int i = gen.Range(0, 8); i > 0; --i)
                cps.push_back(gen.CodePoint());
            // The added "tail" must not reach the string: AppendN has to stop at the byte count,
            // since no NUL stands there.
            const std::string bytes = Encode(cps) + "tail";
            s.AppendN(bytes.c_str(), static_cast<int32_t>(bytes.size() - 4));
            model.insert(model.end(), cps.begin(), cps.end());
            break;
        }
        case 9: {
            Input in = gen.Text(12);
            const int number = gen.Range(-1000, 1000);
            s.Format("%s<%d>", in.bytes.c_str(), number);
            // One Windows-1252 argument makes the whole result converted.
            Input all;
            all.bytes = in.bytes + "<" + std::to_string(number) + ">";
            // True only for Windows-1252 input, which has one code point per byte but encodes
            // differently. Plain ASCII encodes to itself, and valid multi-byte text has fewer code
            // points than bytes.
            if (in.cps.size() == in.bytes.size() && Encode(in.cps) != in.bytes) {
                for (unsigned char b : all.bytes)
                    all.cps.push_back(Cp1252(b));
            } else {
                all.cps = in.cps;
                for (char c : "<" + std::to_string(number) + ">")
                    all.cps.push_back(static_cast<unsigned char>(c));
            }
            model = all.cps;
            break;
        }
        case 10:
            if (gen.Range(0, 1) == 0) {
                // A copy is needed because a vector cannot insert a range of its own elements.
                const Model before = model;
                s.Prepend(s);
                if (!s.IsNeverSet())
                    model.insert(model.end(), before.begin(), before.end());
            } else {
                // The model stays as it is: appending a string to itself is expected to change
                // nothing, whereas prepending doubles it.
                s.Append(s);
            }
            break;
        case 11:
            // Leaves the text alone but can move the cache, so that later edits begin with a
            // cached position to keep true.
            if (size > 0)
                s.ByteOffsetOfCharCached(gen.Range(0, size - 1));
            break;
        case 12:
            // Clears only one time in four, which lets the text grow longer between clears.
            if (gen.Range(0, 3) == 0) {
                s.Clear();
                model.clear();
            }
            break;
        default: {
            Utf8String copy(s);
            s = copy;
            break;
        }
        }
        CheckAgainstModel(s, model, gen, name);
        if (HasFatalFailure())
            return;
    }
}

// The upper end is excluded, so the seeds are 1 to 24.
INSTANTIATE_TEST_SUITE_P(Seeds, Utf8StringRandomEdits, testing::Range(1u, 25u));

// The character operations that rewrite text (replace, strip, trim, case,
// cutting) checked by recount alone: whatever they produce, the counts,
// offsets and cache must describe the bytes.
void CheckByRecount(Utf8String& s, Generator& gen, const std::string& step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(s.ByteLength(), static_cast<int32_t>(std::strlen(s.TextOrEmpty())));
    int32_t chars = -1;
    // Validation doubles as the recount: it checks the structure and counts the characters without
    // using the string's stored count.
    ASSERT_TRUE(Utf8Validate(s.TextOrEmpty(), &chars));
    ASSERT_EQ(s.CharCount(), chars);
    const std::vector<int32_t> offsets = LeadOffsets(s);
    ASSERT_EQ(static_cast<int32_t>(offsets.size()), s.CharCount());
    if (!s.IsNeverSet()) {
        ASSERT_GE(s.Capacity(), s.ByteLength() + 1);
    }
    if (s.CachedCharIndex() != 0) {
        ASSERT_LT(s.CachedCharIndex(), s.CharCount());
        ASSERT_EQ(s.CachedByteOffset(), offsets[s.CachedCharIndex()]);
    }
    for (int k = 0; k < 8 && !offsets.empty(); ++k) {
        const int32_t i = gen.Range(0, static_cast<int>(offsets.size()) - 1);
        ASSERT_EQ(s.ByteOffsetOfChar(i), offsets[i]) << i;
        // Repeats the lookup through the caching variant, so the next index starts from wherever
        // this one left the cache.
        ASSERT_EQ(s.ByteOffsetOfCharCached(i), offsets[i]) << i;
    }
}

class Utf8StringRandomRewrites : public testing::TestWithParam<uint32_t> {};

TEST_P(Utf8StringRandomRewrites, CountsAndOffsetsMatchARecount)
{
    Generator gen(GetParam());
    Utf8String s;
    // A small alphabet, so that searches and sets find something.
    const char* fragments[] = {"a", "b", "S", "\xC3\x9F", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", ",", " ",
                            "\xCE\x90"};
    // The upper bound is the last index of the ten fragments and has to change with the list.
    auto fragment = [&] { return std::string(fragments[gen.Range(0, 9)]); };
    // May return an empty text, so the edits also meet empty search texts, sets and replacements.
    auto phrase = [&](int most) {
        std::string out;
        for (int i = gen.Range(0, most); i > 0; --i)
            out += fragment();
        return out;
    };
    auto codePoint = [&] {
        const std::string p = fragment();
        // Each fragment is a single character, so decoding the first one gives its whole code
        // point.
        return static_cast<uint32_t>(Utf8DecodeChar(p.c_str()));
    };
    for (int step = 0; step < 500; ++step) {
        const int op = gen.Range(0, 13);
        switch (op) {
        case 0: s.SetStr(phrase(30).c_str()); break;
        case 1: s.Append(phrase(10).c_str()); break;
        case 2: s.ReplaceStr(phrase(2).c_str(), phrase(3).c_str(), gen.Range(-1, 3)); break;
        // One time in five the replacement is 0, which cuts the text at the first match.
        case 3: s.ReplaceChar(codePoint(), gen.Range(0, 4) == 0 ? 0 : codePoint()); break;
        case 4: s.Strip(phrase(2).c_str()); break;
        case 5: s.StripChar(codePoint()); break;
        case 6: s.Trim(phrase(2).c_str()); break;
        case 7: s.Upper(); break;
        case 8: s.Lower(); break;
        case 9: s.TruncAtLast(codePoint()); break;
        // The string is its own output here, and the ranges include a negative start and a length
        // of 0.
        case 10: s.SubString(s, gen.Range(-1, 5), gen.Range(-1, 20)); break;
        case 11: s.InsertUnicodeAt(gen.Range(0, 40), codePoint()); break;
        case 12: s.StripNonAscii(); break;
        // A search edits nothing, but the check that follows still confirms that text, counts and
        // cache agree after it.
        default: s.FindStr(phrase(2).c_str(), gen.Range(0, 1) == 1, gen.Range(-1, 10)); break;
        }
        CheckByRecount(s, gen, "step " + std::to_string(step) + " op " + std::to_string(op));
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Utf8StringRandomRewrites, testing::Range(1u, 25u));

}  // namespace
