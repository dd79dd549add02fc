#pragma once
// Small conversions between the engine's string, std::string and the new
// char arrays that commands return (the caller frees them with delete[],
// through EngineCommands::FreeMemory).

#include <string>
#include <string_view>

#include "engine/base/Utf8String.h"

// A new NUL-terminated copy of the text; never null.
char* NewText(std::string_view text);

inline std::string_view TextOf(const Utf8String& text)
{
    return std::string_view(text.TextOrEmpty(), static_cast<size_t>(text.ByteLength()));
}

// Paths and names from the file system are kept byte for byte.
inline Utf8String PathString(std::string_view path)
{
    Utf8String out;
    out.SetStrUTF8(std::string(path).c_str());
    return out;
}
