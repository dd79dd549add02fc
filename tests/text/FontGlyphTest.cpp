// Rendering glyphs at a size face: metrics, bold, glyph keys and the atlas
// width of a pixel size.

#include <algorithm>

#include "tests/text/FontTestFixture.h"

namespace fonttest {
namespace {

using FontGlyphTest = FontTest;

TEST_F(FontGlyphTest, AtlasWidthIs1024BelowThirtyPixelsElse2048)
{
    struct Case {
        int pixelSize, atlasWidth;
    } cases[] = {{3, 1024}, {29, 1024}, {30, 2048}, {200, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelSize);
        cFontSizeFace* size = cFontFace::GetDefault()->GetSize(c.pixelSize);
        ASSERT_NE(size, nullptr);
        size->AddReference();
        EXPECT_EQ(size->GetAtlasWidth(), c.atlasWidth);
        EXPECT_EQ(size->GetAtlasCount(), 1u);
        EXPECT_EQ(size->GetCurrentAtlas()->GetWidth(), 0);
        ASSERT_NE(size->GetGlyph('M', 0), nullptr);
        EXPECT_EQ(size->GetCurrentAtlas()->GetWidth(), c.atlasWidth);
        // The first shelf leaves room for a glyph of the whole pixel size.
        EXPECT_GE(size->GetCurrentAtlas()->GetHeight(), c.pixelSize + 7);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontGlyphTest, GlyphsSitOnTheBaselineInsideTheLine)
{
    for (int pixelSize : {8, 16, 29, 30, 64, 200}) {
        SCOPED_TRACE(pixelSize);
        cFontSizeFace* size = cFontFace::GetDefault()->GetSize(pixelSize);
        ASSERT_NE(size, nullptr);
        size->AddReference();
        EXPECT_GT(size->GetFreeTypePixelSize(), 0);
        EXPECT_LE(size->GetFreeTypePixelSize(), pixelSize * 2);
        EXPECT_GT(size->GetAscent(), 0);
        EXPECT_LE(size->GetAscent(), pixelSize);

        // A flat-bottomed capital ends on the baseline.
        cFontGlyphImage* h = size->GetGlyph('H', 0);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->GetPixelTop() + h->GetHeight(), size->GetAscent());
        EXPECT_GT(h->GetPixelAdvance(), h->GetWidth() / 2);

        // The font's whole box fits the line, so no glyph leaves it by more
        // than FreeType's rounding of its own edges.
        for (uint32_t code = 33; code < 127; ++code) {
            cFontGlyphImage* glyph = size->GetGlyph(code, 0);
            ASSERT_NE(glyph, nullptr) << code;
            EXPECT_GE(glyph->GetPixelTop(), -1) << code;
            EXPECT_LE(glyph->GetPixelTop() + glyph->GetHeight(), pixelSize + 1) << code;
        }
        size->Release();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontGlyphTest, BoldSmearsTheRegularBitmapToTheRight)
{
    struct Case {
        int pixelSize, extra;
    } cases[] = {{3, 1}, {29, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {200, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelSize);
        cFontSizeFace* size = cFontFace::GetDefault()->GetSize(c.pixelSize);
        ASSERT_NE(size, nullptr);
        size->AddReference();
        for (uint32_t code : {uint32_t('H'), uint32_t('o'), 0x416u /* Cyrillic Zhe */}) {
            cFontGlyphImage* regular = size->GetGlyph(code, 0);
            cFontGlyphImage* bold = size->GetGlyph(code, cFontSizeFace::kStyleBold);
            ASSERT_NE(regular, nullptr);
            ASSERT_NE(bold, nullptr);
            ASSERT_NE(regular, bold);
            EXPECT_EQ(bold->GetWidth(), regular->GetWidth() + c.extra);
            EXPECT_EQ(bold->GetHeight(), regular->GetHeight());
            EXPECT_EQ(bold->GetPixelAdvance(), regular->GetPixelAdvance() + c.extra);
            EXPECT_EQ(bold->GetPixelLeft(), regular->GetPixelLeft());
            EXPECT_EQ(bold->GetPixelTop(), regular->GetPixelTop());
            // Each bold pixel is the saturated sum of the regular pixels
            // extra .. 0 columns to its left.
            int mismatches = 0;
            for (int y = 0; y < regular->GetHeight(); ++y)
                for (int x = 0; x < bold->GetWidth(); ++x) {
                    int sum = 0;
                    for (int j = 0; j <= c.extra; ++j)
                        if (x - j >= 0 && x - j < regular->GetWidth())
                            sum += regular->GetPixels()[y * regular->GetWidth() + x - j];
                    mismatches += bold->GetPixels()[y * bold->GetWidth() + x] != std::min(255, sum);
                }
            EXPECT_EQ(mismatches, 0) << "code " << code;
        }
        // A blank glyph gets the extra columns too, blank.
        cFontGlyphImage* space = size->GetGlyph(' ', cFontSizeFace::kStyleBold);
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->GetHeight(), 0);
        EXPECT_EQ(space->GetPixelAdvance(), size->GetGlyph(' ', 0)->GetPixelAdvance() + c.extra);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontGlyphTest, StylesMakeDistinctGlyphsUnderDistinctKeys)
{
    cFontSizeFace* size = cFontFace::GetDefault()->GetSize(24);
    ASSERT_NE(size, nullptr);
    size->AddReference();
    cFontGlyphImage* regular = size->GetGlyph('a', 0);
    cFontGlyphImage* bold = size->GetGlyph('a', 1);
    cFontGlyphImage* marked = size->GetGlyph('a', 2);
    cFontGlyphImage* boldMarked = size->GetGlyph('a', 3);
    ASSERT_TRUE(regular && bold && marked && boldMarked);
    EXPECT_EQ(regular->GetKey(), uint32_t('a'));
    EXPECT_EQ(bold->GetKey(), uint32_t('a') | (1u << 21));
    EXPECT_EQ(marked->GetKey(), uint32_t('a') | (2u << 21));
    EXPECT_EQ(boldMarked->GetKey(), uint32_t('a') | (3u << 21));
    EXPECT_EQ(size->GetGlyphCount(), 4u);
    for (cFontGlyphImage* glyph : {regular, bold, marked, boldMarked})
        EXPECT_EQ(glyph->GetCode(), uint32_t('a'));
    // Bit 1 only tells glyphs apart: it renders as regular.
    EXPECT_EQ(marked->GetWidth(), regular->GetWidth());
    EXPECT_EQ(boldMarked->GetWidth(), bold->GetWidth());

    // Asked again, the same glyph objects; only the low two style bits count.
    EXPECT_EQ(size->GetGlyph('a', 0), regular);
    EXPECT_EQ(size->GetGlyph('a', 1), bold);
    EXPECT_EQ(size->GetGlyph('a', 4), regular);
    EXPECT_EQ(size->GetGlyph('a', 5), bold);
    EXPECT_EQ(size->GetGlyphCount(), 4u);
    EXPECT_EQ(size->FindGlyph(cFontSizeFace::MakeKey('a', 1)), bold);
}

TEST_F(FontGlyphTest, CodesBeyondUnicodeGiveNoGlyph)
{
    cFontFace face(("raw:" + std::string(kDejaVuSans)).c_str());
    cFontSizeFace* size = face.GetSize(16);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetGlyph(0x110000, 0), nullptr);
    EXPECT_EQ(size->GetGlyph(0xFFFFFFFFu, 1), nullptr);
    EXPECT_EQ(size->GetGlyphCount(), 0u);
    // The last code point is a code like any other (the font's missing-glyph
    // box when it lacks it).
    EXPECT_NE(size->GetGlyph(0x10FFFF, 0), nullptr);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace fonttest
