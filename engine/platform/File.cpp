/*
 * Implements the engine's file object on a C stream, together with path-based queries on files
 * that are not open. Opening turns the app's name into a real path and records whether the file is
 * for reading or writing; later reads and writes check that mode before touching the stream.
 * Numbers are stored low byte first on every machine. A failed open leaves no stream, which the
 * other methods treat as a closed file, so a caller that ignores the failure gets zeros, -1 or no
 * effect.
 */
#include "engine/platform/File.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/PathRules.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/linux/PosixFiles.h"

namespace {

bool IsCrOrLf(char c) { return c == '\r' || c == '\n'; }

std::string WriteFolderForm(const char* name)
{
    Utf8String path(name);
    EngineCommands::PlatformMakeWritePath(path);
    return std::string(TextOf(path));
}

std::string ReadFolderForm(const char* name)
{
    Utf8String path(name);
    EngineCommands::PlatformMakeReadPath(path);
    return std::string(TextOf(path));
}

}  // namespace

FILE* EngineCommands::PlatformOpenFile(const char* path, const char* mode)
{
    return PosixFiles::Open(path, mode);
}

// ---- existence and times ----

bool cFile::Exists(const char* path)
{
    return ExistsRaw(path) || ExistsWrite(path) || ExistsRead(path);
}

bool cFile::ExistsRaw(const char* path)
{
    if (!path || !*path || PathRules::EndsWithSeparator(path)) return false;
    if (!PathRules::HasRawPrefix(path) || !PathRules::IsAbsolute(path)) return false;
    // The raw prefix is four characters long, and the system must not see it.
    return PosixFiles::IsReadableFile(path + 4);
}

bool cFile::ExistsWrite(const char* path)
{
    if (!path || !PathRules::IsPlaceableName(path)) return false;
    return PosixFiles::IsReadableFile(WriteFolderForm(path).c_str());
}

bool cFile::ExistsRead(const char* path)
{
    if (!path || !PathRules::IsPlaceableName(path)) return false;
    return PosixFiles::IsReadableFile(ReadFolderForm(path).c_str());
}

uint32_t cFile::GetFileSize(const char* path)
{
    // Opening goes through OpenToRead, so a missing file is reported as an error there and gives
    // 0, the same number as an empty file. The destructor closes the stream.
    cFile file;
    if (!file.OpenToRead(path)) return 0;
    return file.GetSize();
}

bool cFile::GetModifiedTime(const char* path, int32_t& seconds)
{
    if (!path || !*path || PathRules::EndsWithSeparator(path)) return false;
    Utf8String full(path);
    if (!EngineCommands::ResolveReadPath(full)) return false;
    int64_t unixSeconds = 0;
    if (!PosixFiles::GetModifiedTime(full.TextOrEmpty(), unixSeconds)) return false;
    seconds = static_cast<int32_t>(unixSeconds);
    return true;
}

void cFile::SetModifiedTime(const char* path, int32_t seconds)
{
    if (!path || !*path || PathRules::EndsWithSeparator(path)) return;
    std::string target;
    // Only raw paths and the write folder are tried. A file found only in the read folder keeps
    // its time, although GetModifiedTime can read it.
    if (ExistsRaw(path)) target = path + 4;
    else if (ExistsWrite(path)) target = WriteFolderForm(path);
    else return;
    PosixFiles::SetModifiedTime(target.c_str(), seconds);
}

// ---- opening ----

cFile::~cFile()
{
    Close();
}

bool cFile::OpenToWrite(const char* path, bool append)
{
    // Tested before Close, so an empty name leaves the file that is already open untouched. Any
    // later failure has closed it.
    if (!path || !*path) return false;
    Close();
    mode = kWrite;

    const bool raw = PathRules::HasRawPrefix(path);
    const std::string full = raw ? std::string(path + 4) : WriteFolderForm(path);
    // Opening a stream does not create missing folders, so the path has to be prepared first.
    if (!EngineCommands::PlatformCreatePath(full.c_str())) return false;

    stream = EngineCommands::PlatformOpenFile(full.c_str(), append ? "ab" : "wb");
    if (!stream) {
        PlatformError("Failed to open file for writing " + full);
        return false;
    }
    // Raw paths can lie anywhere, so only files placed by the write-folder rules are announced.
    if (!raw) EngineCommands::NotifyWriteFolderFile(full.c_str());
    // A new file may have appeared, so the folder listing is marked out of date.
    EngineCommands::folderListingStale = true;
    return true;
}

bool cFile::OpenToRead(const char* path)
{
    if (!path || !*path) return false;
    Close();
    mode = kRead;

    Utf8String full(path);
    if (!EngineCommands::ResolveReadPath(full)) {
        PlatformError(std::string("Could not find file ") + path);
        return false;
    }
    stream = EngineCommands::PlatformOpenFile(full.TextOrEmpty(), "rb");
    if (stream && !PosixFiles::IsRegularFile(stream)) {
        // A folder opens as a stream on Linux and then fails every read.
        std::fclose(stream);
        stream = nullptr;
    }
    if (!stream) {
        PlatformError(std::string("Failed to open file for reading ") + full.TextOrEmpty());
        return false;
    }
    return true;
}

void cFile::Close()
{
    if (stream) std::fclose(stream);
    // Clearing the pointer prevents a second fclose when Close runs again, as it does on reopening
    // and in the destructor.
    stream = nullptr;
}

void cFile::Rewind()
{
    if (stream) std::rewind(stream);
}

bool cFile::IsEOF() const
{
    // The flag is set only once a read has tried to go past the end: after reading exactly the 4
    // bytes of a 4-byte file this is still false. A closed file counts as ended, so read loops
    // stop.
    return !stream || std::feof(stream) != 0;
}

// Measures by seeking to the end and back, so the read position survives. A successful seek also
// clears the end-of-file flag, so IsEOF turns false again until another read hits the end.
uint32_t cFile::GetSize()
{
    if (!stream) return 0;
    long position = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    long size = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return size < 0 ? 0 : static_cast<uint32_t>(size);
}

int32_t cFile::GetPos() const
{
    if (!stream) return 0;
    return static_cast<int32_t>(std::ftell(stream));
}

void cFile::Seek(int32_t position)
{
    if (stream) std::fseek(stream, position, SEEK_SET);
}

void cFile::Flush()
{
    if (stream) std::fflush(stream);
}

// ---- writing ----

bool cFile::CanWrite()
{
    // A closed file is skipped silently; only writing to a file opened for reading is reported.
    if (!stream) return false;
    if (mode != kWrite) {
        PlatformError("Cannot write to file opened for reading");
        return false;
    }
    return true;
}

void cFile::WriteBytes(const void* bytes, size_t count)
{
    // Uses the stream unchecked, so callers must have passed CanWrite first.
    if (count > 0) std::fwrite(bytes, 1, count, stream);
}

void cFile::WriteByte(int value)
{
    if (!CanWrite()) return;
    std::fputc(value & 0xFF, stream);
}

void cFile::WriteInteger(int32_t value)
{
    if (!CanWrite()) return;
    uint32_t bits = static_cast<uint32_t>(value);
    // Shifting fixes the order whatever the processor's own: 0x01020304 is stored as 04 03 02 01,
    // which ReadInteger reverses.
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 24)};
    WriteBytes(bytes, 4);
}

void cFile::WriteFloat(float value)
{
    if (!CanWrite()) return;
    uint32_t bits;
    // Copies the bit pattern without converting the number; 1.0f is 0x3F800000 and is stored as 00
    // 00 80 3F.
    std::memcpy(&bits, &value, 4);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 24)};
    WriteBytes(bytes, 4);
}

void cFile::WriteData(const void* bytes, uint32_t count)
{
    if (!CanWrite() || !bytes) return;
    WriteBytes(bytes, count);
}

void cFile::WriteString(const char* text)
{
    if (!CanWrite() || !text) return;
    // The terminating zero is written too, because ReadString uses it to find the end.
    WriteBytes(text, std::strlen(text) + 1);
}

void cFile::WriteLengthPrefixedString(const char* text)
{
    if (!CanWrite() || !text) return;
    size_t length = std::strlen(text);
    // "abc" is stored as 03 00 00 00 followed by its three bytes, with no terminator; the length
    // counts bytes, not characters.
    WriteInteger(static_cast<int32_t>(length));
    WriteBytes(text, length);
}

void cFile::WriteLine(const char* text)
{
    if (!CanWrite() || !text) return;
    WriteBytes(text, std::strlen(text));
    WriteBytes("\r\n", 2);
}

// ---- reading ----

bool cFile::CanReadValue()
{
    // The number reads are silent on a closed file, while the text and block reads use
    // CanReadText, which reports it.
    if (!stream) return false;
    if (mode != kRead) {
        PlatformError("Cannot read from file opened for writing");
        return false;
    }
    return true;
}

bool cFile::CanReadText(const char* notOpenMessage)
{
    if (!stream) {
        PlatformError(notOpenMessage);
        return false;
    }
    if (mode != kRead) {
        PlatformError("Cannot read from file opened for writing");
        return false;
    }
    return true;
}

bool cFile::ReadExact(void* bytes, size_t count)
{
    // A short read counts as failure, but the bytes it did get are consumed and the stream does
    // not go back.
    return std::fread(bytes, 1, count, stream) == count;
}

uint8_t cFile::ReadByte()
{
    if (!CanReadValue()) return 0;
    uint8_t value = 0;
    return ReadExact(&value, 1) ? value : 0;
}

int32_t cFile::ReadInteger()
{
    if (!CanReadValue()) return 0;
    unsigned char bytes[4];
    // With fewer than 4 bytes left the result is 0, which looks the same as a stored zero.
    if (!ReadExact(bytes, 4)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
}

float cFile::ReadFloat()
{
    if (!CanReadValue()) return 0;
    unsigned char bytes[4];
    if (!ReadExact(bytes, 4)) return 0;
    uint32_t bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                    static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

int32_t cFile::ReadData(void* buffer, uint32_t count)
{
    if (!CanReadText("cFile::ReadData() cannot not read from file, file not open")) return -1;
    if (!buffer || count == 0) return 0;
    size_t got = std::fread(buffer, 1, count, stream);
    // Only an error with nothing read gives -1. Bytes that arrived before an error are still
    // returned as a count, and 0 means the end of the file.
    if (got == 0 && std::ferror(stream)) return -1;
    return static_cast<int32_t>(got);
}

// Reads straight out of the stream's buffer up to the terminator and leaves
// the stream just past it; no byte-by-byte reads, no seeking back. A read
// error ends the text like the end of the file does.
int32_t cFile::ReadUntil(char terminator, Utf8String& out)
{
    size_t end = PosixFiles::ReadDelimited(stream, static_cast<unsigned char>(terminator), textBuffer);
    if (end == 0) return 0;
    char* text = textBuffer.data;
    size_t begin = 0;
    // Only lines are trimmed, at both ends, so a stray CR at the start goes as well: "\rabc\r\n"
    // gives begin 1 and end 4, leaving "abc".
    if (terminator == '\n') {
        while (end > begin && IsCrOrLf(text[end - 1])) --end;
        while (begin < end && IsCrOrLf(text[begin])) ++begin;
        text[end] = 0;
    }
    // Assigned as C text: bytes that are not UTF-8 are taken as Windows-1252.
    out.SetStr(text + begin);
    // The length is that of the stored text, which can differ from the bytes read once they are
    // converted. An empty line gives 0 just like the end of the file; IsEOF helps tell them apart.
    return out.ByteLength();
}

int32_t cFile::ReadString(Utf8String& out)
{
    // Cleared before the checks, so a failed read never leaves the previous text in out.
    out.Clear();
    if (!CanReadText("Cannot read from file, file not open")) return -1;
    return ReadUntil('\0', out);
}

int32_t cFile::ReadLine(Utf8String& out)
{
    out.Clear();
    if (!CanReadText("Cannot read from file, file not open")) return -1;
    return ReadUntil('\n', out);
}

int32_t cFile::ReadLengthPrefixedString(Utf8String& out)
{
    out.Clear();
    if (!CanReadText("Cannot read from file, file not open")) return -1;
    unsigned char prefix[4];
    int64_t length = 0;
    if (ReadExact(prefix, 4)) {
        length = static_cast<int32_t>(static_cast<uint32_t>(prefix[0]) | static_cast<uint32_t>(prefix[1]) << 8 |
                                      static_cast<uint32_t>(prefix[2]) << 16 |
                                      static_cast<uint32_t>(prefix[3]) << 24);
    }
    // Covers a prefix cut short by the end of the file, a stored zero and a negative length alike.
    if (length <= 0) return 0;
    // A stored length is not trusted: never more than the file still holds.
    const long position = std::ftell(stream);
    const int64_t remaining = static_cast<int64_t>(GetSize()) - position;
    // A stored length of 1000 with 20 bytes left is cut to 20, which also bounds the allocation
    // below.
    if (length > remaining) length = remaining > 0 ? remaining : 0;
    if (length == 0) return 0;
    std::vector<char> bytes(static_cast<size_t>(length) + 1);
    size_t got = std::fread(bytes.data(), 1, static_cast<size_t>(length), stream);
    if (got == 0) return 0;
    // The number actually read is passed, so a short read yields a shorter text rather than
    // trailing zeros.
    out.SetStrN(bytes.data(), static_cast<int32_t>(got));
    return out.ByteLength();
}
