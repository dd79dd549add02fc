/*
 * Maps one code point to its folded, upper-case or lower-case form. ASCII is answered by
 * arithmetic; other code points go through Lookup, a binary search over the table's ranges. Fold
 * and upper-case entries may pack several code points, which Unpack separates.
 */
#include "engine/base/UnicodeCase.h"

namespace {

// The table entry of a code point; 0 when it is in no range.
uint32_t Lookup(const UnicodeCaseTable& table, uint32_t codePoint)
{
    // Halving search for the last range starting at or before the code point.
    int32_t low = 0;
    // An empty table makes high -1, so the loop is skipped and found stays -1.
    int32_t high = table.count - 1;
    int32_t found = -1;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;
        if (table.ranges[mid].first <= codePoint) {
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    // The range found may end before the code point, which then lies in a gap and maps to itself.
    if (found < 0 || codePoint > table.ranges[found].last)
        return 0;
    const UnicodeCaseRange& range = table.ranges[found];
    return range.entries[codePoint - range.first];
}

int32_t Unpack(uint32_t codePoint, uint32_t entry, uint32_t out[3])
{
    // The top two bits choose the layout: 0x40298053 has tag 1 and gives 0x53 twice.
    switch (entry >> 30) {
    case 1:
        out[0] = entry & 0x7FFF;
        out[1] = (entry >> 15) & 0x7FFF;
        return 2;
    case 2:
        out[0] = entry & 0x3FF;
        out[1] = (entry >> 10) & 0x3FF;
        out[2] = (entry >> 20) & 0x3FF;
        return 3;
    default:
        out[0] = entry == 0 ? codePoint : entry;
        return 1;
    }
}

}  // namespace

int32_t UnicodeFoldCase(uint32_t codePoint, uint32_t out[3])
{
    if (codePoint < 128) {
        out[0] = codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
        return 1;
    }
    return Unpack(codePoint, Lookup(kUnicodeFoldTable, codePoint), out);
}

int32_t UnicodeToUpperFull(uint32_t codePoint, uint32_t out[3])
{
    if (codePoint < 128) {
        out[0] = codePoint >= 'a' && codePoint <= 'z' ? codePoint - 32 : codePoint;
        return 1;
    }
    return Unpack(codePoint, Lookup(kUnicodeUpperTable, codePoint), out);
}

uint32_t UnicodeToLowerSimple(uint32_t codePoint)
{
    if (codePoint < 128)
        return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
    // Lower-case entries are plain code points, so Unpack is not needed.
    const uint32_t entry = Lookup(kUnicodeLowerTable, codePoint);
    return entry == 0 ? codePoint : entry;
}
