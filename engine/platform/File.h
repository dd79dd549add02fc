#pragma once
// The engine's one file object. Every engine reader and writer opens its
// files through it, so every name obeys the read and write folder rules and
// every binary value has one layout:
//   byte     1 byte, the low 8 bits of the int given
//   integer  4 bytes, signed, little-endian
//   float    4 bytes, IEEE 754 single, little-endian
//   string   the UTF-8 bytes, then one NUL
//   length-prefixed string  a 4-byte little-endian byte count, then the bytes
//   line     the UTF-8 bytes, then CR LF
// Names starting with "raw:" are absolute paths; other names are relative to
// the write folder (writing) or looked for in the write folder and then the
// read folder (reading).
//
// An object is used by one thread at a time.

#include <cstdint>
#include <cstdio>

#include "engine/platform/linux/PosixFiles.h"

class Utf8String;

class cFile {
public:
    cFile() = default;
    ~cFile();
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    // Existence of a regular file under the three forms of a name.
    static bool Exists(const char* path);
    static bool ExistsRaw(const char* path);
    static bool ExistsWrite(const char* path);
    static bool ExistsRead(const char* path);
    static uint32_t GetFileSize(const char* path);
    // Last write time in Unix seconds.
    static bool GetModifiedTime(const char* path, int32_t& seconds);
    // Touches only raw and write-folder files, never the read folder.
    static void SetModifiedTime(const char* path, int32_t seconds);

    bool OpenToWrite(const char* path, bool append = false);
    bool OpenToRead(const char* path);
    bool IsOpen() const { return stream != nullptr; }
    void Close();
    void Rewind();
    // Set by a read that reached the end (not by the position alone); true
    // without a file.
    bool IsEOF() const;
    uint32_t GetSize();
    int32_t GetPos() const;
    void Seek(int32_t position);
    void Flush();

    void WriteByte(int value);
    void WriteInteger(int32_t value);
    void WriteFloat(float value);
    void WriteData(const void* bytes, uint32_t count);
    void WriteString(const char* text);
    void WriteLengthPrefixedString(const char* text);
    void WriteLine(const char* text);

    uint8_t ReadByte();
    int32_t ReadInteger();
    float ReadFloat();
    // The text read goes into out; the result is its byte length, or -1.
    int32_t ReadString(Utf8String& out);
    int32_t ReadLengthPrefixedString(Utf8String& out);
    int32_t ReadLine(Utf8String& out);
    // Up to count bytes; the number read, or -1 after an error.
    int32_t ReadData(void* buffer, uint32_t count);

private:
    enum Mode : int32_t { kRead = 0, kWrite = 1 };

    bool CanWrite();
    bool CanReadValue();
    bool CanReadText(const char* notOpenMessage);
    bool ReadExact(void* bytes, size_t count);
    void WriteBytes(const void* bytes, size_t count);
    int32_t ReadUntil(char terminator, Utf8String& out);

    FILE* stream = nullptr;
    int32_t mode = kRead;
    PosixFiles::LineBuffer textBuffer;  // reused by the string reads
};
