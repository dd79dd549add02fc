#include "engine/core/JSONReader.h"

#include "engine/base/JSONParser.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Report(const char* message)
{
    EngineCommands::ReportError(Utf8String(message));
}

} // namespace

JSONElement* ParseJSON(const char* text)
{
    return ParseJSONText(text, &Report);
}

namespace {

void ReportTooLarge(const char* sourceName)
{
    Utf8String message("JSON file is too large to read: ");
    message.Append(sourceName ? sourceName : "");
    EngineCommands::ReportError(message);
}

} // namespace

JSONElement* ParseJSONBytes(const char* bytes, size_t size, const char* sourceName)
{
    if (size > static_cast<size_t>(UTF8_MAX_BYTES)) {
        ReportTooLarge(sourceName);
        return nullptr;
    }
    std::unique_ptr<char[]> text(new char[size + 1]);
    if (size > 0) {
        std::memcpy(text.get(), bytes, size);
    }
    text[size] = '\0';
    return ParseJSON(text.get());
}

JSONElement* LoadJSONFile(const char* path)
{
    cFile file;
    if (!file.OpenToRead(path)) {
        return nullptr;
    }
    // The file is read in chunks and measured as it comes, not sized by the
    // file object's 32-bit length, so a file of any size is refused once it
    // passes the text limit instead of wrapping to a small buffer.
    constexpr size_t kChunk = size_t(1) << 20;
    constexpr size_t kLimit = static_cast<size_t>(UTF8_MAX_BYTES);
    std::string text;
    size_t expected = file.GetSize();
    text.reserve(std::min(expected, kLimit) + 1);
    for (;;) {
        size_t have = text.size();
        text.resize(have + kChunk);
        int32_t got = file.ReadData(&text[have], static_cast<uint32_t>(kChunk));
        if (got < 0) {
            Utf8String message("Failed to read JSON file ");
            message.Append(path);
            EngineCommands::ReportError(message);
            return nullptr;
        }
        text.resize(have + static_cast<size_t>(got));
        if (text.size() > kLimit) {
            ReportTooLarge(path);
            return nullptr;
        }
        if (static_cast<size_t>(got) < kChunk) {
            break;
        }
    }
    file.Close();
    return ParseJSON(text.c_str());
}
