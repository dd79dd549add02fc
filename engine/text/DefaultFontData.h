#pragma once
// The built-in TrueType font, embedded at build time by tools/default-font
// as one zlib stream (DefaultFontData.cpp in the generated sources).

#include <cstdint>

extern const unsigned char kDefaultFontCompressed[];
extern const uint32_t kDefaultFontCompressedSize;
/// The length of the font file the stream inflates to.
extern const uint32_t kDefaultFontSize;
