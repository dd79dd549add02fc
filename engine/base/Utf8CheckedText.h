#pragma once
// A C text argument made ready for a Utf8String operation: measured, checked
// as UTF-8 and, when it fails the check, converted from Windows-1252 into a
// buffer of its own. An argument that points into the receiving string's own
// buffer is copied first, so the operation may replace that buffer safely.

#include <cstdint>
#include <memory>

class Utf8String;

class Utf8CheckedText {
public:
    /// Takes text up to byteLimit bytes and charLimit characters (negative
    /// limits: none). A null text is empty.
    explicit Utf8CheckedText(const char* text, int32_t byteLimit = -1, int32_t charLimit = -1);
    /// The same, for an argument given to owner: a text inside owner's buffer
    /// is read only up to owner's NUL and then copied.
    Utf8CheckedText(const char* text, const Utf8String& owner, int32_t byteLimit = -1,
                    int32_t charLimit = -1);

    const char* Bytes() const { return data; }
    int32_t Length() const { return length; }
    int32_t Chars() const { return chars; }
    bool Converted() const { return converted; }
    /// The raw text was longer than UTF8_MAX_BYTES; it was neither checked
    /// nor converted and Length() is UTF8_MAX_BYTES + 1.
    bool TooLong() const { return tooLong; }

private:
    void Check(const char* text, int32_t byteLimit, int32_t charLimit);
    void MakeOwned();

    const char* data = "";
    int32_t length = 0;
    int32_t chars = 0;
    bool converted = false;
    bool tooLong = false;
    std::unique_ptr<char[]> owned;
};
