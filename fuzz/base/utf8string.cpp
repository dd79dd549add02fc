// Fuzzes the engine string with arbitrary bytes as text arguments: each
// input is a script of operations, and after every one the counts, offsets
// and cache must still describe the bytes.
//
// covers: engine/base/Utf8String.cpp
// covers: engine/base/Utf8StringCase.cpp
// covers: engine/base/Utf8StringCompare.cpp
// covers: engine/base/Utf8StringEdit.cpp
// covers: engine/base/Utf8StringSearch.cpp
// covers: engine/base/Utf8StringTokens.cpp
// covers: engine/base/Utf8TextScan.cpp
// covers: engine/base/Utf8CheckedText.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Utf8String.h"

namespace {

// Decodes the fuzzer's input into operation numbers and arguments, reading forward through one
// shared position. The bytes are borrowed, so they must outlive the script.
class Script {
public:
    Script(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool Done() const { return at >= size; }
    // Past the end this yields 0, so an operation cut short by the end of the input still gets its
    // arguments: zeros and empty texts.
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // Reads the byte as signed, -128 to 127, so 0xFF gives -1 and negative indices and counts are
    // tried too.
    int32_t Small() { return static_cast<int8_t>(Byte()); }
    // The three bytes supply 8, 8 and 4 bits, for values up to 0xFFFFF; that range includes the
    // surrogates 0xD800 to 0xDFFF, which are not valid characters.
    uint32_t CodePoint() { return (static_cast<uint32_t>(Byte()) << 12 | Byte() << 4 | (Byte() & 15)) % 0x110010; }
    std::string Text()
    {
        const size_t length = Byte() % 48;
        std::string text;
        for (size_t i = 0; i < length && at < size; ++i) {
            const char c = static_cast<char>(data[at++]);
            // A NUL would end the text early once it is passed as a C string, so it becomes byte
            // 1. Other bytes stay as they are, including invalid UTF-8.
            text += c ? c : '\x01';
        }
        return text;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Recomputes the counts and offsets from the stored bytes and aborts on the first difference from
// what the string reports.
void CheckInvariants(Utf8String& s)
{
    const char* text = s.TextOrEmpty();
    Check(s.ByteLength() == static_cast<int32_t>(std::strlen(text)));
    // The extra byte is for the terminating NUL; a string that was never set is exempt.
    Check(s.IsNeverSet() || s.Capacity() >= s.ByteLength() + 1);
    int32_t chars = 0;
    Check(Utf8Validate(text, &chars));
    Check(chars == s.CharCount());
    // Each lookup walks the text, so on long texts only the first and last
    // characters and a spread of others are looked up.
    const int32_t step = chars > 256 ? chars / 64 : 1;
    int32_t index = 0;
    for (int32_t i = 0; i < s.ByteLength(); ++i) {
        // Continuation bytes (10xxxxxx) start no character. For C3 A9, i = 0 is looked up and i =
        // 1 is skipped, so index counts characters while i counts bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (index == s.CachedCharIndex() && index != 0)
            Check(s.CachedByteOffset() == i);
        // With 1000 characters the step is 15: indices 0 to 63, 936 to 999 and every multiple of
        // 15 are looked up.
        if (index < 64 || chars - index <= 64 || index % step == 0)
            Check(s.ByteOffsetOfChar(index) == i);
        ++index;
    }
}

// Appending a string to itself doubles it: past this size a script stops,
// so a few bytes of input cannot ask for gigabytes of work.
constexpr int32_t kMaxScriptBytes = 1 << 16;

}  // namespace

// Both strings live through the whole script, so each operation starts from the state the earlier
// ones left. Most results are discarded; the invariant checks after each step do the judging.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Script script(data, size);
    Utf8String s;
    Utf8String other;
    for (int steps = 0; steps < 64 && !script.Done(); ++steps) {
        switch (script.Byte() % 36) {
        case 0: s.SetStr(script.Text().c_str()); break;
        case 1: s.Append(script.Text().c_str()); break;
        case 2: s.Prepend(script.Text().c_str()); break;
        // The count is independent of the text's length, so it can be negative or larger than the
        // text.
        case 3: { const std::string t = script.Text(); s.AppendN(t.c_str(), script.Small()); break; }
        case 4: { const std::string t = script.Text(); s.SetStrN(t.c_str(), script.Small()); break; }
        case 5: s.InsertUnicodeAt(script.Small(), script.CodePoint()); break;
        case 6: s.DeleteCharAt(script.Small()); break;
        case 7: s.RemoveLastChars(script.Small()); break;
        case 8: s.Format("%s|%d", script.Text().c_str(), script.Small()); break;
        case 9: s.CharAt(script.Small()); break;
        case 10: { const std::string a = script.Text(), b = script.Text(); s.ReplaceStr(a.c_str(), b.c_str(), script.Small()); break; }
        case 11: s.ReplaceChar(script.CodePoint(), script.CodePoint()); break;
        case 12: s.Strip(script.Text().c_str()); break;
        case 13: s.Trim(script.Text().c_str()); break;
        case 14: s.Upper(); break;
        case 15: s.Lower(); break;
        case 16: s.TruncAtLast(script.CodePoint()); break;
        // Here other takes in s, and case 33 appends other to s, so alternating the two makes both
        // grow quickly.
        case 17: s.SubString(other, script.Small(), script.Small()); other.Append(s); break;
        case 18: s.FindStr(script.Text().c_str(), script.Byte() & 1, script.Small()); break;
        case 19: s.RevFindStr(script.Text().c_str(), script.Byte() & 1, script.Small()); break;
        case 20: s.CountStr(script.Text().c_str(), script.Byte() & 1, script.Small()); break;
        case 21: s.CompareCaseToN(script.Text().c_str(), script.Small()); break;
        // Split hands over an array that the caller must delete[]; parts starts null, so the
        // delete is harmless if none is set.
        case 22: { Utf8String* parts = nullptr; s.Split(script.CodePoint() & 0x7F, &parts); delete[] parts; break; }
        case 23: s.GetToken(script.Text().c_str(), script.Small(), other); break;
        case 24: {
            // Comparisons are antisymmetric and agree with themselves.
            other.SetStr(script.Text().c_str());
            // The signs must mirror each other here, while the case-insensitive comparison below
            // is held only to agreeing on equality.
            Check((s.CompareTo(other) > 0) == (other.CompareTo(s) < 0));
            Check((s.CompareCaseTo(other) == 0) == (other.CompareCaseTo(s) == 0));
            Check(s.CompareTo(s) == 0 && s.CompareCaseTo(s) == 0);
            Check(s.IsNeverSet() || s.CompareCaseTo(s.TextOrEmpty()) == 0);
            s.CompareToN(other, script.Small());
            s.CompareToN(other.TextOrEmpty(), script.Small());
            break;
        }
        case 25: {
            const uint32_t c = script.CodePoint();
            // A negative position means not found, which must coincide with a count of zero in
            // both directions.
            const int32_t first = s.Find(c), last = s.RevFind(c), count = s.CountChar(c);
            Check((first < 0) == (count == 0) && (last < 0) == (count == 0) && first <= last);
            break;
        }
        case 26: {
            const std::string delimiters = script.Text();
            const int32_t tokens = s.CountTokens(delimiters.c_str());
            // Token numbers start at 1: with 3 tokens and a byte of 7, token 2 is requested. With
            // no tokens, number 1 is requested and must still return an array to delete[].
            char* copy = s.GetTokenCopy(delimiters.c_str(), tokens > 0 ? 1 + script.Byte() % tokens : 1);
            Check(copy != nullptr);
            delete[] copy;
            break;
        }
        case 27: {
            const int32_t delimiter = script.CodePoint() & 0x7F;
            const int32_t fields = s.CountFields(delimiter);
            s.GetField(delimiter, fields > 0 ? 1 + script.Byte() % fields : 1, other);
            break;
        }
        case 28: s.ToInt(); s.ToFloat(); break;
        case 29: s.CharAtConst(script.Small()); break;
        case 30: s.Reserve(script.Byte(), script.Byte() & 1); break;
        case 31: s.SetStr(""); break;
        case 32: s.CompareCaseToN(other, script.Small()); break;
        case 33: { Utf8String copy(s); copy.Append(other); s = copy; break; }
        // Editing the assigned copy and then checking both strings shows whether the edit
        // disturbed s.
        case 34: other = s; other.InsertUnicodeAt(script.Small(), script.CodePoint()); break;
        // Only 35 lands here, since 0 to 34 have their own cases.
        default: s.SetStr(nullptr); break;
        }
        CheckInvariants(s);
        CheckInvariants(other);
        // The test follows the operation, so a string can exceed the limit by one step's growth
        // before the script ends.
        if (s.ByteLength() > kMaxScriptBytes || other.ByteLength() > kMaxScriptBytes)
            break;
    }
    return 0;
}
