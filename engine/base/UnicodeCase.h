#pragma once
// Case mapping of single code points with the engine's own Unicode 9.0
// tables (generated at build time from the character database).

#include <cstdint>

/// One run of code points and its table entries, one per code point from
/// first to last. An entry of 0 maps the code point to itself. In the folding
/// and upper-case tables an entry below 2^30 is one code point, top bits 01
/// hold two 15-bit code points (bits 0-14, then 15-29) and top bits 10 three
/// 10-bit ones (bits 0-9, 10-19, 20-29); lower-case entries are code points.
struct UnicodeCaseRange {
    uint32_t first;
    uint32_t last;
    const uint32_t* entries;
};

/// Ranges sorted by first code point.
struct UnicodeCaseTable {
    const UnicodeCaseRange* ranges;
    int32_t count;
};

extern const UnicodeCaseTable kUnicodeFoldTable;
extern const UnicodeCaseTable kUnicodeUpperTable;
extern const UnicodeCaseTable kUnicodeLowerTable;

/// Full case folding (statuses C and F): writes one to three code points to
/// out and returns how many.
int32_t UnicodeFoldCase(uint32_t codePoint, uint32_t out[3]);
/// Full upper case, unconditional special casings included (U+00DF gives
/// "SS"): one to three code points.
int32_t UnicodeToUpperFull(uint32_t codePoint, uint32_t out[3]);
/// Simple lower case: exactly one code point (U+0130 gives U+0069).
uint32_t UnicodeToLowerSimple(uint32_t codePoint);
