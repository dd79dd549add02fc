#pragma once
// Numbers in the project data file. Reading takes what the C library's atol
// and atof take (leading white space, a sign, decimal digits, a point and an
// exponent; anything else ends the number, and no number reads as 0) but
// never depends on the locale and never overflows. Writing gives the
// shortest text that reads back as the same value.

#include <cstdint>
#include <string>
#include <string_view>

namespace Scenewright {

/// An integer as atol reads it, held to the 32-bit range.
int32_t ParseInteger(std::string_view text);

/// A real as atof reads it, rounded once to a float.
float ParseReal(std::string_view text);

/// A real cut toward zero to an integer, held to the 32-bit range; not a
/// number gives 0.
int32_t RealToInteger(float value);

void AppendInteger(std::string& out, int32_t value);

/// The shortest decimal text that ParseReal reads back as exactly value.
void AppendReal(std::string& out, float value);

} // namespace Scenewright
