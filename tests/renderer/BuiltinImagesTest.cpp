/*
 * Checks the pictures built into the engine against tables of what each should be. A picture is
 * found by name, its PNG header is read, and it is decoded to RGBA so that the tests can look at
 * single pixels, mostly through AlphaAt and CellHasInk. The fixed-width fonts are tested as
 * regular grids of cells, the proportional ones through the glyph tables stored beside their PNG
 * data. Decoding comes first in the pixel tests and is asserted, since the loops after it index
 * the decoded buffer directly.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <set>
#include <string>

#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/ImageDecoder.h"
#include "tests/renderer/ImageFixtures.h"

namespace {

struct Expected {
    const char* name;
    uint32_t width, height;
    int colorType;
    int bitDepth;
    // True when the PNG carries a separate transparency chunk. The grey-and-alpha fonts have false
    // here because their alpha is stored with each pixel.
    bool transparency;
};

const Expected kExpected[] = {
    {"/ascii.png", 160, 96, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    {"/asciiExt.png", 160, 128, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    {"/Arial.png", 512, 512, PNG_COLOR_TYPE_PALETTE, 4, true},
    {"/Avenir.png", 256, 256, PNG_COLOR_TYPE_PALETTE, 4, true},
    {"/Missing.png", 64, 64, PNG_COLOR_TYPE_PALETTE, 2, false},
    {"/Button.png", 64, 64, PNG_COLOR_TYPE_PALETTE, 8, true},
    {"/ButtonDown.png", 64, 64, PNG_COLOR_TYPE_PALETTE, 8, true},
    {"/JoystickOuter.png", 128, 128, PNG_COLOR_TYPE_PALETTE, 8, true},
    {"/JoystickInner.png", 80, 80, PNG_COLOR_TYPE_PALETTE, 8, true},
    {"/interpreter-logo.png", 512, 512, PNG_COLOR_TYPE_PALETTE, 8, true},
    {"/interpreter-spinner.png", 512, 512, PNG_COLOR_TYPE_PALETTE, 8, true},
    {"/interpreter-power.png", 128, 128, PNG_COLOR_TYPE_PALETTE, 8, true},
    {"/interpreter-backdrop.png", 1024, 1024, PNG_COLOR_TYPE_PALETTE, 1, false},
    {"/ZNT-Help-Icon.png", 128, 128, PNG_COLOR_TYPE_PALETTE, 1, true},
    {"/ZNT-Help.png", 640, 960, PNG_COLOR_TYPE_PALETTE, 8, true},
};

// GoogleTest finds this overload by the argument's type and prints the picture's name for a
// parameter, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

class BuiltinImageTest : public testing::TestWithParam<Expected> {};

TEST_P(BuiltinImageTest, HasItsSizeAndKindAndDecodes)
{
    const Expected& want = GetParam();
    const BuiltinImage* image = FindBuiltinImage(want.name);
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->name, want.name);

    const auto header = imagefixtures::ReadPngHeader(image->png, image->pngSize);
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.width, want.width);
    EXPECT_EQ(header.height, want.height);
    EXPECT_EQ(header.colorType, want.colorType);
    EXPECT_EQ(header.bitDepth, want.bitDepth);
    EXPECT_EQ(header.transparencyChunk, want.transparency);
    EXPECT_EQ(header.interlace, 0);

    DecodedImage pixels;
    ASSERT_TRUE(DecodeBuiltinImage(*image, pixels));
    EXPECT_EQ(pixels.width, want.width);
    EXPECT_EQ(pixels.height, want.height);
    // Holds for palette pictures without a transparency chunk too, such as /Missing.png: the
    // decoded form is RGBA for each table entry.
    EXPECT_EQ(pixels.hasAlpha, 1);
    // Not blank: every picture shows something.
    bool visible = false;
    // Byte 3 of each four-byte pixel is alpha. The loop ends at the first pixel that is not fully
    // transparent.
    for (size_t i = 0; i < size_t(pixels.width) * pixels.height && !visible; ++i)
        visible = pixels.pixels[i * 4 + 3] != 0;
    EXPECT_TRUE(visible);
    // The name without its '/' is the same picture.
    EXPECT_EQ(FindBuiltinImage(std::string(want.name).substr(1)), image);
}

INSTANTIATE_TEST_SUITE_P(All, BuiltinImageTest, testing::ValuesIn(kExpected),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // leading '/' is skipped and other characters are replaced:
                             // "/ZNT-Help.png" becomes "ZNT_Help_png". The cast matters because
                             // isalnum is undefined for negative char values.
                             std::string name = info.param.name + 1;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(BuiltinImages, ThereAreFifteenAndNamesMatchExactly)
{
    // The same number as the rows of kExpected, so a picture added to the engine without a row
    // there fails here.
    EXPECT_EQ(BuiltinImages().size(), 15u);
    EXPECT_EQ(FindBuiltinImage("ascii.png"), FindBuiltinImage("/ascii.png"));
    // Lookup is case-sensitive and forgives just one missing '/'. A doubled slash, a trailing
    // space, a folder or a dropped extension each give null, as do the empty name and a bare "/".
    for (const char* other : {"/ASCII.png", "ASCII.png", "//ascii.png", "ascii.png ", "/ascii",
                              "media/ascii.png", "", "/"})
        EXPECT_EQ(FindBuiltinImage(other), nullptr) << other;
    EXPECT_STREQ(MissingPicture().name, "/Missing.png");
}

TEST(BuiltinImages, MissingPictureIsOpaque)
{
    DecodedImage pixels;
    ASSERT_TRUE(DecodeBuiltinImage(MissingPicture(), pixels));
    ASSERT_EQ(pixels.width, 64u);
    for (size_t i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(pixels.pixels[i * 4 + 3], 255) << i;
}

// Alpha of the pixel (x, y) of a decoded RGBA picture.
uint8_t AlphaAt(const DecodedImage& image, uint32_t x, uint32_t y)
{
    // Rows are stored without padding, top to bottom. In a picture 160 wide, pixel (10, 16) has
    // its alpha at (16 * 160 + 10) * 4 + 3 = 10283. The caller must keep x and y inside the
    // picture.
    return image.pixels[(size_t(y) * image.width + x) * 4 + 3];
}

// True as soon as one pixel of the rectangle has non-zero alpha, however faint; a rectangle of
// zero width or height gives false. There is no clipping, so the rectangle must lie inside the
// picture.
bool CellHasInk(const DecodedImage& image, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h)
{
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x)
            if (AlphaAt(image, x, y) != 0)
                return true;
    return false;
}

TEST(BuiltinImages, FixedWidthFontsAreGridsOfTenBySixteen)
{
    // A sheet has 16 cells to a row, so 6 rows from code 32 reach 127 and 8 rows from 128 reach
    // 255.
    struct Grid {
        const char* name;
        uint32_t firstCode, rows;
        std::set<uint32_t> blank;  // codes whose cell is empty
    } grids[] = {
        {"/ascii.png", 32, 6, {32, 127}},
        // Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; 0xA0
        // is a no-break space.
        {"/asciiExt.png", 128, 8, {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0}},
    };
    for (const Grid& grid : grids) {
        DecodedImage image;
        ASSERT_TRUE(DecodeBuiltinImage(*FindBuiltinImage(grid.name), image));
        ASSERT_EQ(image.width, 16u * 10);
        ASSERT_EQ(image.height, grid.rows * 16);
        for (uint32_t i = 0; i < 16 * grid.rows; ++i) {
            const uint32_t code = grid.firstCode + i;
            if (code == 0xAD)
                continue;  // the soft hyphen may or may not be drawn
            // Cell i sits at column i % 16 and row i / 16. Code 65 is i = 33, so column 1, row 2,
            // with its corner at (10, 32). The comparison works both ways: a letter without ink
            // fails, and so does a blank code with ink.
            EXPECT_EQ(CellHasInk(image, (i % 16) * 10, (i / 16) * 16, 10, 16),
                      grid.blank.count(code) == 0)
                << grid.name << " code " << code;
        }
        // White letters: the colour of every visible pixel is white.
        for (size_t p = 0; p < size_t(image.width) * image.height; ++p)
            if (image.pixels[p * 4 + 3] != 0) {
                // Only the red byte is compared, as both sheets are stored with a single grey
                // value a pixel.
                ASSERT_EQ(image.pixels[p * 4], 255) << grid.name << " pixel " << p;
            }
    }
}

TEST(BuiltinImages, FixedWidthLettersSitOnOneBaseline)
{
    // An underscore inks only the lower half of its cell, a capital T
    // reaches its upper half: the letters share a baseline inside the cells.
    DecodedImage image;
    ASSERT_TRUE(DecodeBuiltinImage(*FindBuiltinImage("/ascii.png"), image));
    // Top left corner of a character's cell, for codes from 32 up. '_' is 95 - 32 = 63, giving
    // (150, 48); 'T' is 84 - 32 = 52, giving (40, 48).
    auto cell = [](char c) { return std::pair<uint32_t, uint32_t>{(c - 32) % 16 * 10, (c - 32) / 16 * 16}; };
    const auto [ux, uy] = cell('_');
    EXPECT_TRUE(CellHasInk(image, ux, uy + 8, 10, 8));
    EXPECT_FALSE(CellHasInk(image, ux, uy, 10, 8));
    const auto [tx, ty] = cell('T');
    EXPECT_TRUE(CellHasInk(image, tx, ty, 10, 6));
}

struct GlyphSheet {
    const char* name;
    uint32_t size;
    uint32_t cellHeight;
};

void PrintTo(const GlyphSheet& s, std::ostream* os) { *os << s.name; }

class GlyphTableTest : public testing::TestWithParam<GlyphSheet> {};

TEST_P(GlyphTableTest, CoversCodes32To126InsideThePicture)
{
    const GlyphSheet& sheet = GetParam();
    const BuiltinImage* image = FindBuiltinImage(sheet.name);
    ASSERT_NE(image, nullptr);
    // Asserted because the loop below reads glyphs[0] to glyphs[94].
    ASSERT_EQ(image->glyphCount, 95u);
    DecodedImage pixels;
    ASSERT_TRUE(DecodeBuiltinImage(*image, pixels));

    // One flag a pixel, set when a glyph's cell claims it. It serves twice: to catch a second cell
    // claiming the same pixel, and afterwards to catch ink that no cell claimed.
    std::vector<bool> owned(size_t(sheet.size) * sheet.size, false);
    for (uint32_t i = 0; i < 95; ++i) {
        const BuiltinGlyph& g = image->glyphs[i];
        EXPECT_EQ(g.code, 32 + i);
        EXPECT_EQ(g.height, sheet.cellHeight) << g.code;
        EXPECT_GT(g.width, 0u) << g.code;
        // These two stop the test rather than just record a failure, since a cell reaching past
        // the edge would index beyond the end of owned.
        ASSERT_LE(g.x + g.width, sheet.size) << g.code;
        ASSERT_LE(g.y + g.height, sheet.size) << g.code;
        // Cells never overlap.
        for (uint32_t y = g.y; y < g.y + g.height; ++y)
            for (uint32_t x = g.x; x < g.x + g.width; ++x) {
                ASSERT_FALSE(owned[size_t(y) * sheet.size + x]) << "code " << g.code;
                owned[size_t(y) * sheet.size + x] = true;
            }
        // The space, code 32, is the one glyph that must be empty.
        EXPECT_EQ(CellHasInk(pixels, g.x, g.y, g.width, g.height), g.code != 32) << g.code;
    }
    // All ink belongs to some letter's cell.
    for (uint32_t y = 0; y < sheet.size; ++y)
        for (uint32_t x = 0; x < sheet.size; ++x)
            if (AlphaAt(pixels, x, y) != 0) {
                ASSERT_TRUE(owned[size_t(y) * sheet.size + x]) << x << "," << y;
            }
}

TEST_P(GlyphTableTest, BecomesSubImagesNamedByCode)
{
    const GlyphSheet& sheet = GetParam();
    const BuiltinImage* image = FindBuiltinImage(sheet.name);
    SubImageReadRules rules;
    // The clamp limits equal the full picture, so they cut nothing off and the rectangles match
    // the glyph table unchanged.
    rules.clampWidth = float(sheet.size);
    rules.clampHeight = float(sheet.size);
    const auto rects = BuiltinGlyphRects(*image, rules);
    ASSERT_EQ(rects.size(), 95u);
    for (uint32_t i = 0; i < 95; ++i) {
        EXPECT_EQ(rects[i].name, std::to_string(32 + i));
        EXPECT_FLOAT_EQ(rects[i].x, float(image->glyphs[i].x));
        EXPECT_FLOAT_EQ(rects[i].height, float(sheet.cellHeight));
    }
    // The 'A' is the entry named 65.
    EXPECT_EQ(rects['A' - 32].name, "65");

    // An image shrunk to half on load gets half-size letters.
    rules.scaleX = rules.scaleY = 0.5f;
    // The limits shrink with the scale, as they describe the picture after loading. For /Arial.png
    // the limit goes from 512 to 256 and a cell's height from 64 to 32.
    rules.clampWidth = rules.clampHeight = float(sheet.size) / 2;
    const auto half = BuiltinGlyphRects(*image, rules);
    ASSERT_EQ(half.size(), 95u);
    for (uint32_t i = 0; i < 95; ++i) {
        EXPECT_FLOAT_EQ(half[i].y, image->glyphs[i].y * 0.5f);
        EXPECT_FLOAT_EQ(half[i].height, sheet.cellHeight * 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(ProportionalFonts, GlyphTableTest,
                         testing::Values(GlyphSheet{"/Arial.png", 512, 64},
                                         GlyphSheet{"/Avenir.png", 256, 32}),
                         [](const auto& info) {
                             // Takes five characters after the '/': "Arial" matches, while
                             // "/Avenir.png" yields "Aveni" and so falls to the other name.
                             return std::string(info.param.name + 1, 0, 5) == "Arial" ? "Arial"
                                                                                       : "Avenir";
                         });

TEST(BuiltinImages, OnlyTheProportionalFontsHaveGlyphTables)
{
    // Walks the whole collection instead of a list of names, so the pictures without a table are
    // checked to have both a null pointer and a count of zero.
    for (const BuiltinImage& image : BuiltinImages()) {
        const std::string name = image.name;
        const bool font = name == "/Arial.png" || name == "/Avenir.png";
        EXPECT_EQ(image.glyphs != nullptr, font) << name;
        EXPECT_EQ(image.glyphCount, font ? 95u : 0u) << name;
    }
}

}  // namespace
