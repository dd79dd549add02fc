#include "editor/project/FileText.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/base/Utf8Codec.h"

namespace Scenewright {

namespace {

// The engine's UTF-8 routines stop at a NUL, so text is handed to them in
// the runs between NULs.
template <class RunHandler>
bool ForEachRun(const std::string& value, size_t from, RunHandler&& run)
{
    size_t start = from;
    while (start <= value.size()) {
        const void* nul = std::memchr(value.data() + start, '\0', value.size() - start);
        const size_t end = nul ? size_t(static_cast<const char*>(nul) - value.data()) : value.size();
        if (!run(value.data() + start, end - start, nul != nullptr)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

bool IsAscii(std::string_view text)
{
    // Eight bytes at a time: most values are plain ASCII numbers and names.
    size_t i = 0;
    uint64_t high = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i) {
        high |= static_cast<unsigned char>(text[i]);
    }
    return (high & 0x8080808080808080ull) == 0;
}

void MakeValueUtf8(std::string& value, size_t from)
{
    if (from >= value.size()) {
        return;
    }
    if (IsAscii(std::string_view(value).substr(from))) {
        return;
    }
    // The engine's routines count in 32 bits; no value comes near that.
    if (value.size() - from > size_t(INT32_MAX)) {
        return;
    }
    const bool valid = ForEachRun(value, from, [](const char* bytes, size_t size, bool) {
        return size == 0 || Utf8Validate(bytes, nullptr, int32_t(size));
    });
    if (valid) {
        return;
    }
    std::string converted;
    ForEachRun(value, from, [&](const char* bytes, size_t size, bool endsInNul) {
        if (size > 0) {
            int32_t length = 0;
            int32_t consumed = 0;
            std::unique_ptr<char[]> utf8(ConvertCp1252ToUtf8(bytes, &length, &consumed, int32_t(size)));
            converted.append(utf8.get(), size_t(length));
        }
        if (endsInNul) {
            converted += '\0';
        }
        return true;
    });
    value.replace(from, std::string::npos, converted);
}

} // namespace Scenewright
