/*
 * Checks how code points map to bitmap font cells, first with chosen pairs and then with a sweep
 * for results that no character may have.
 */
#include <gtest/gtest.h>

#include "engine/text/TextCellCode.h"

namespace {

struct CellCase {
    uint32_t codePoint;
    uint32_t cell;
};

class TextCellCodeCases : public ::testing::TestWithParam<CellCase> {};

TEST_P(TextCellCodeCases, MapsToItsBitmapCell)
{
    EXPECT_EQ(TextCellCode::ForCodePoint(GetParam().codePoint), GetParam().cell);
}

// Latin-1 codes keep their value, the euro sign 0x20AC goes to 128 as in Windows-1252, tab and
// line feed become the space cell, and the rest fall back to '?'.
INSTANTIATE_TEST_SUITE_P(Cases, TextCellCodeCases,
                         ::testing::Values(CellCase{'A', 'A'}, CellCase{0x7F, 0x7F}, CellCase{0xE9, 233},
                                           CellCase{0x20AC, 128}, CellCase{0x2122, 153}, CellCase{0x0178, 159},
                                           CellCase{0x201A, 130}, CellCase{0x4E2D, '?'}, CellCase{0xFFFD, '?'},
                                           CellCase{0x0100, '?'}, CellCase{9, 32}, CellCase{10, 32}));

TEST(TextCellCode, NoCharacterMapsToAnUnassignedWindows1252Cell)
{
    // The sweep starts at 256 because lower codes such as 0xE9 may map outside 0x80 to 0x9F.
    for (uint32_t code = 256; code < 0x30000; ++code) {
        const uint32_t cell = TextCellCode::ForCodePoint(code);
        EXPECT_TRUE(cell == '?' || (cell >= 0x80 && cell <= 0x9F)) << code;
        EXPECT_NE(cell, 0x81u);
        EXPECT_NE(cell, 0x8Du);
        EXPECT_NE(cell, 0x8Fu);
        EXPECT_NE(cell, 0x90u);
        EXPECT_NE(cell, 0x9Du);
    }
}

} // namespace
