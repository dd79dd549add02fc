#pragma once
// The cleaning pass over a data file's raw bytes, before any tag is read:
// outside a text value the file's layout (NUL, tab, line feed and carriage
// return bytes) disappears, so a value broken over lines is joined; from the
// bytes "<text>" to the next "</" every byte is kept, so a text keeps its own
// tabs and line breaks. Spaces always stay.

#include <cstddef>

namespace Scenewright {

/// Zero bytes the buffer must hold after the raw bytes: the pass (and the
/// reader after it) look a few bytes ahead without checking the end.
constexpr size_t kDataTextPadding = 32;

/// Cleans bytes[0, rawLength) in place (the result is never longer) and
/// returns the cleaned length; the bytes after it, up to rawLength plus the
/// padding, are zeroed.
size_t CleanDataText(char* bytes, size_t rawLength);

/// The same, one byte at a time: the rule as stated, which the fast form
/// must match.
size_t CleanDataTextPlain(char* bytes, size_t rawLength);

} // namespace Scenewright
