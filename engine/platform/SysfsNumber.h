#pragma once
// Numbers as the kernel's sysfs files print them ("-1234\n", "0.000598550"),
// and the sensor channel arithmetic built on them. Kept apart from the file
// reading so that the parser can be checked on any text.

#include <string_view>

namespace SysfsNumber {

/// Longest text taken as a number; a file holding more is not one value.
constexpr std::size_t kMaxLength = 64;

/// A decimal number: optional blanks, an optional sign, digits with an
/// optional fraction (at least one digit in all), an optional exponent,
/// then optional blanks or line ends. Anything else (hex, inf, nan, a
/// comma, a second number, a NUL) is refused, as is a value too large or
/// too small for a double. Independent of the C locale.
bool Parse(std::string_view text, double& value);

/// One channel's reading in the engine's unit: (raw + offset) x scale x
/// unitFactor; false unless the result is a finite float.
bool ChannelValue(double raw, double offset, double scale, double unitFactor, float& value);

} // namespace SysfsNumber
