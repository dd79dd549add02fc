#pragma once
// Text values of the project data file: UTF-8 in memory and in files we
// write. Files written on Windows may hold values in Windows-1252; a value
// that is not valid UTF-8 is taken that way, as the engine's own string does.

#include <string>
#include <string_view>

namespace Scenewright {

/// True when every byte is below 0x80.
bool IsAscii(std::string_view text);

/// Makes value[from..] UTF-8: bytes that are not valid UTF-8 are taken as
/// Windows-1252 and converted. Valid text is left as it is.
void MakeValueUtf8(std::string& value, size_t from = 0);

} // namespace Scenewright
