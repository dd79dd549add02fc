// What texts draw, read back from the headless host: bitmap letters from the
// right cells of the font images, TrueType glyphs inside the text's box, and
// the scissor.
#include <gtest/gtest.h>

#include "engine/core/EngineCommands.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"
#include "tests/text/TextHostFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// Builds text blocks directly instead of through the commands, so each one shows only when its own
// Draw is called. A picture check runs in a fixed order: ClearScreen, Draw, ReadBack, then pixel
// tests on the copy that ReadBack took. Font images are declared before the blocks that point to
// them, so they are destroyed after them. Positions and sizes equal pixels until a test changes
// the virtual resolution or the view offset.
constexpr Rgba kBlack{0, 0, 0, 255};

class TextDrawOnHost : public zntest::TextOnHost {};

TEST_F(TextDrawOnHost, BitmapLettersShowTheirCellsSideBySide)
{
    StartAtScaleOne();
    auto main = CodePicture(false);
    auto extended = CodePicture(true);
    {
        cTextBlock text(0);
        text.SetFontImage(main.get());
        text.SetExtendedFontImage(extended.get());
        text.SetSize(16.0f);
        // A, ~, U+00E9, U+20AC (cell 128), U+2122 (cell 153), U+4E2D ('?').
        text.SetString("A~\xC3\xA9\xE2\x82\xAC\xE2\x84\xA2\xE4\xB8\xAD");
        text.SetPosition(10.0f, 20.0f);
        // The length counts characters, not bytes: these 13 bytes of UTF-8 hold six.
        ASSERT_EQ(text.GetLength(), 6u);
        EXPECT_FLOAT_EQ(text.GetTotalWidth(), 60.0f);
        EXPECT_FLOAT_EQ(text.GetTotalHeight(), 16.0f);

        E::ClearScreen();
        text.Draw();
        ReadBack();
        const uint32_t cells[] = {'A', '~', 233, 128, 153, '?'};
        for (int i = 0; i < 6; ++i) {
            // Letter i starts at x = 10 + 10 * i, so the euro sign at i = 3 is sampled at x 45 and
            // must show cell 128. The second point, near the cell's corner, catches a shifted or
            // scaled cell.
            ExpectPixel(10 + 10 * i + 5, 28, CellColor(cells[i]));
            ExpectPixel(10 + 10 * i + 2, 22, CellColor(cells[i]));
        }
        ExpectPixel(5, 28, kBlack);
        ExpectPixel(75, 28, kBlack);
        ExpectPixel(30, 17, kBlack);
        ExpectPixel(30, 38, kBlack);
    }
}

TEST_F(TextDrawOnHost, TextColourTintsTheLettersAndHiddenTextsDrawNothing)
{
    StartAtScaleOne();
    auto main = CodePicture(false);
    cTextBlock text(0);
    text.SetFontImage(main.get());
    text.SetSize(16.0f);
    text.SetString("AB");
    text.SetColor(255, 0, 255, 255);

    E::ClearScreen();
    text.Draw();
    ReadBack();
    const Rgba a = CellColor('A');
    // The tint multiplies the cell colour: 255 keeps red and blue, 0 removes green.
    ExpectPixel(5, 8, Rgba{a.r, 0, a.b, 255});

    text.SetVisible(false);
    E::ClearScreen();
    text.Draw();
    ReadBack();
    EXPECT_EQ(LitPixels(0, 0, kWidth, kHeight), 0);
}

TEST_F(TextDrawOnHost, ScissorClipsTheCharacters)
{
    StartAtScaleOne();
    auto main = CodePicture(false);
    cTextBlock text(0);
    text.SetFontImage(main.get());
    text.SetSize(16.0f);
    text.SetString("ABCDEF");
    text.SetScissor(40.0f, 0.0f, 15.0f, 64.0f);  // corners in any order
    int x = 0, y = 0, width = 0, height = 0;
    // The corners at x 40 and 15 are sorted, which gives a left edge of 15 and a width of 40 - 15
    // = 25.
    ASSERT_TRUE(text.ComputeScissor(x, y, width, height));
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 25);
    EXPECT_EQ(height, 64);

    E::ClearScreen();
    text.Draw();
    ReadBack();
    ExpectPixel(5, 8, kBlack);
    // B spans x 10 to 20 and is cut at 15, so it is black here and coloured at 17.
    ExpectPixel(12, 8, kBlack);
    ExpectPixel(17, 8, CellColor('B'));
    ExpectPixel(25, 8, CellColor('C'));
    ExpectPixel(35, 8, CellColor('D'));
    ExpectPixel(45, 8, kBlack);
    EXPECT_TRUE(text.HitTest(20.0f, 8.0f));
    // The text reaches x 60, yet a point outside the scissor is no hit.
    EXPECT_FALSE(text.HitTest(45.0f, 8.0f));
    EXPECT_FALSE(text.HitTest(5.0f, 8.0f));
}

TEST_F(TextDrawOnHost, TrueTypeGlyphsDrawInsideTheTextBox)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetFont(nullptr);
    ASSERT_TRUE(text.UsesTrueType());
    ASSERT_NE(text.GetSizeFace(), nullptr);
    text.SetSize(32.0f);
    text.SetString("HI");
    text.SetPosition(20.0f, 10.0f);
    EXPECT_FLOAT_EQ(text.GetSize(), 32.0f);
    EXPECT_EQ(text.GetSizeFace()->GetPixelSize(), 32);
    ASSERT_GT(text.GetTotalWidth(), 10.0f);

    E::ClearScreen();
    text.Draw();
    ReadBack();
    // The width is rounded up by a pixel, and the dark checks below leave a column or row free
    // beside the box, such as column 19, for soft glyph edges.
    const int right = 20 + int(text.GetTotalWidth()) + 1;
    EXPECT_GT(LitPixels(20, 10, right, 42), 40);
    EXPECT_EQ(LitPixels(0, 0, 19, kHeight), 0);
    EXPECT_EQ(LitPixels(right + 1, 0, kWidth, kHeight), 0);
    EXPECT_EQ(LitPixels(0, 43, kWidth, kHeight), 0);
}

TEST_F(TextDrawOnHost, TrueTypeFullBlockCoversItsAdvance)
{
    StartAtScaleOne();
    E::LoadFont(1, "raw:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    cTextBlock text(0);
    text.SetFont(E::fontRegistry.GetItem(1));
    text.SetSize(32.0f);
    text.SetString("\xE2\x96\x88\xE2\x96\x88");  // two U+2588 full blocks
    text.SetPosition(10.0f, 10.0f);
    const float advance = text.GetCharWidth(0);
    ASSERT_GT(advance, 8.0f);
    // Full blocks have no gap between them, so the second starts exactly one advance along and the
    // text is two advances wide.
    EXPECT_FLOAT_EQ(text.GetCharX(1), advance);
    EXPECT_FLOAT_EQ(text.GetTotalWidth(), 2.0f * advance);

    E::ClearScreen();
    text.Draw();
    ReadBack();
    const Rgba white{255, 255, 255, 255};
    // Row 26 is the middle of the 32-high line that starts at 10; the two points are the centres
    // of the blocks.
    ExpectPixel(10 + int(advance / 2), 26, white);
    ExpectPixel(10 + int(advance * 1.5f), 26, white);
    ExpectPixel(10 + int(advance * 2) + 4, 26, kBlack);
    ExpectPixel(5, 26, kBlack);
}

TEST_F(TextDrawOnHost, TextsFollowTheViewUnlessFixedToTheScreen)
{
    StartAtScaleOne();
    auto main = CodePicture(false);
    cTextBlock world(0);
    world.SetFontImage(main.get());
    world.SetSize(16.0f);
    world.SetString("A");
    world.SetPosition(40.0f, 0.0f);
    cTextBlock fixed(0);
    fixed.SetFontImage(main.get());
    fixed.SetSize(16.0f);
    fixed.SetString("B");
    fixed.SetPosition(40.0f, 30.0f);
    fixed.FixToScreen(true);
    // The view moves 20 to the right, so the world text at x 40 shows at 20 to 30 while the fixed
    // one stays at 40 to 50.
    E::SetViewOffset(20.0f, 0.0f);

    E::ClearScreen();
    world.Draw();
    fixed.Draw();
    ReadBack();
    ExpectPixel(25, 8, CellColor('A'));
    ExpectPixel(45, 8, kBlack);
    ExpectPixel(45, 38, CellColor('B'));
    // The fixed text is hit where it shows, at world x = screen x + 20.
    EXPECT_TRUE(fixed.HitTest(65.0f, 38.0f));
    EXPECT_FALSE(fixed.HitTest(45.0f, 38.0f));
    EXPECT_TRUE(world.HitTest(45.0f, 8.0f));
}

TEST_F(TextDrawOnHost, ANewDisplayScaleRasterisesGlyphsAgainAtTheNextDraw)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetFont(nullptr);
    text.SetSize(20.0f);
    text.SetString("ab");
    ASSERT_NE(text.GetSizeFace(), nullptr);
    EXPECT_EQ(text.GetSizeFace()->GetPixelSize(), 20);

    E::SetVirtualResolution(80, 32);  // half a unit a pixel
    E::ClearScreen();
    text.Draw();
    ASSERT_NE(text.GetSizeFace(), nullptr);
    // 160 pixels over 80 units is 2 pixels a unit, so 20 units now need a 40 pixel face, while the
    // size in units stays 20.
    EXPECT_EQ(text.GetSizeFace()->GetPixelSize(), 40);
    EXPECT_FLOAT_EQ(text.GetSize(), 20.0f);
}

} // namespace
