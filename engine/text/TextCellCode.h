#pragma once
// Which cell of a bitmap font a character shows. The normal font image holds
// codes 32-127 and the extended one 128-255; characters beyond U+00FF that
// the Windows-1252 code page places at 0x80-0x9F use those cells, and any
// other character shows '?'.

#include <cstdint>

namespace TextCellCode {

/// The cell code (32-255) of a printable code point; control characters
/// (below 32) come back as 32.
uint32_t ForCodePoint(uint32_t code);

} // namespace TextCellCode
