// The text and font commands: IDs, messages, and the font switches.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"
#include "tests/text/TextHostFixture.h"

namespace {

using E = EngineCommands;

// Calls the text and font commands by ID and checks the registries, the blocks behind the IDs and
// the last message in errors. Failing calls leave existing items as they were and add a message,
// while getters on a missing text read as zero or an empty string. Tests clear errors before they
// count messages or expect none, because the list keeps growing across calls. The last test goes
// on to the picture, through the same passes a frame uses.
class TextCommandsOnHost : public zntest::TextOnHost {
protected:
    cTextBlock* Text(uint32_t id) { return E::textRegistry.GetItem(id); }
    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }
};

TEST_F(TextCommandsOnHost, CreationRefusesUsedIdsAndZero)
{
    StartAtScaleOne();
    E::CreateText(5, "first");
    ASSERT_EQ(E::GetTextExists(5), 1);
    E::CreateText(5, "second");
    EXPECT_EQ(LastError(), "Failed to add text 5 - ID already exists");
    char* kept = E::GetTextString(5);
    EXPECT_STREQ(kept, "first");
    // The returned string belongs to the caller and goes back through FreeMemory, even when it is
    // the empty one for a missing text.
    E::FreeMemory(kept);

    errors.clear();
    E::CreateText(0, "zero");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(E::GetTextExists(0), 0);

    const uint32_t automatic = E::CreateText("");
    // Automatic IDs start at 100001 here, well above the small IDs the tests pick themselves.
    EXPECT_EQ(automatic, 100001u);
    EXPECT_EQ(E::GetTextLength(automatic), 0u);
    EXPECT_TRUE(Text(automatic)->IsRegistered());

    E::DeleteText(5);
    E::DeleteText(5);  // silent
    EXPECT_EQ(E::GetTextExists(5), 0);
}

TEST_F(TextCommandsOnHost, MissingTextsAreReportedAndReadAsZero)
{
    StartAtScaleOne();
    E::SetTextSize(42, 3.0f);
    EXPECT_EQ(LastError(), "Text 42 does not exist");
    EXPECT_FLOAT_EQ(E::GetTextTotalWidth(42), 0.0f);
    E::SetTextPosition(uint32_t(-1), 1.0f, 1.0f);
    // Text IDs are printed unsigned, so -1 reads 4294967295, whereas the image message below
    // prints its ID signed, as -2.
    EXPECT_EQ(LastError(), "Text 4294967295 does not exist");
    char* empty = E::GetTextString(42);
    EXPECT_STREQ(empty, "");
    E::FreeMemory(empty);
    E::SetTextFontImage(42, 3);
    EXPECT_EQ(LastError(), "Failed to set text font image - Text 42 does not exist");
    E::SetTextFont(42, 0);
    EXPECT_EQ(LastError(), "Failed to set text font - Text 42 does not exist");

    E::CreateText(1, "a");
    E::SetTextFontImage(1, 3);
    EXPECT_EQ(LastError(), "Failed to set text font image - Image 3 does not exist");
    E::SetTextExtendedFontImage(1, uint32_t(-2));
    EXPECT_EQ(LastError(), "Failed to set text extended font image - Image -2 does not exist");
    E::SetTextFont(1, 9);
    EXPECT_EQ(LastError(), "Failed to set text font - Font 9 does not exist");
    E::SetTextDefaultFontImage(8);
    EXPECT_EQ(LastError(), "Failed to set text default font image - Image 8 does not exist");

    // A bad character index is no error.
    errors.clear();
    // The text "a" has only index 0, so index 99 is ignored by the setter and reads 0 from the
    // getter.
    E::SetTextCharAngle(1, 99, 45.0f);
    EXPECT_FLOAT_EQ(E::GetTextCharX(1, 99), 0.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextCommandsOnHost, FontZeroMeansTheBuiltInTrueTypeFontImageZeroTheBitmapDefaults)
{
    StartAtScaleOne();
    E::CreateText(1, "abc");
    EXPECT_FALSE(Text(1)->UsesTrueType());
    E::SetTextFont(1, 0);
    EXPECT_TRUE(Text(1)->UsesTrueType());
    EXPECT_EQ(Text(1)->GetFont(), cFontFace::GetDefault());
    E::SetTextFontImage(1, 0);
    EXPECT_FALSE(Text(1)->UsesTrueType());
    EXPECT_EQ(Text(1)->GetFontImage(), nullptr);

    E::SetTextVisible(1, -1);
    // A visibility of -1 counts as hidden, not as true.
    EXPECT_EQ(E::GetTextVisible(1), 0);
}

TEST_F(TextCommandsOnHost, TrueTypeTextReportsItsSnappedSize)
{
    StartScaled(80, 32);
    E::CreateText(1, "abc");
    E::SetTextFont(1, 0);
    E::SetTextSize(1, 10.3f);
    // 160 pixels over 80 units is 2 pixels a unit: 10.3 units are 20.6 pixels, which snap to 21
    // and read back as 21 / 2 = 10.5.
    EXPECT_FLOAT_EQ(E::GetTextSize(1), 10.5f);
}

TEST_F(TextCommandsOnHost, FontsNotFoundStillGetAnIdAndTextsFallBackToBitmaps)
{
    StartAtScaleOne();
    errors.clear();
    const uint32_t font = E::LoadFont("no-such-font.ttf");
    EXPECT_EQ(font, 100001u);
    EXPECT_EQ(E::GetFontExists(font), 1);
    EXPECT_FALSE(errors.empty());

    E::CreateText(1, "abc");
    E::SetTextSize(1, 12.0f);
    E::SetTextFont(1, font);
    // Without a size face the width and the character sprites come from the bitmap font images.
    EXPECT_EQ(Text(1)->GetSizeFace(), nullptr);
    EXPECT_GT(E::GetTextTotalWidth(1), 0.0f);
    EXPECT_NE(Text(1)->GetCharSprite(0)->GetImage(), nullptr);

    errors.clear();
    E::LoadFont(0, "x.ttf");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(E::GetFontExists(0), 0);
    // The failed load still holds its ID, so loading into it again is refused until DeleteFont
    // frees it.
    E::LoadFont(font, "x.ttf");
    EXPECT_EQ(LastError(), "Failed to load font 100001 - ID already exists");
    E::DeleteFont(font);
    E::DeleteFont(font);
    EXPECT_EQ(E::GetFontExists(font), 0);
}

TEST_F(TextCommandsOnHost, RegisteredTextsDrawThroughTheFramePasses)
{
    StartAtScaleOne();
    auto picture = CodePicture(false);
    // release() stops the unique_ptr from destroying the image at the end of the test while the
    // registry still points to it.
    cImageTexture* image = picture.release();
    image->SetID(20);
    E::imageRegistry.AddItem(image, 20);
    E::CreateText(1, "AB");
    E::SetTextFontImage(1, 20);
    E::SetTextSize(1, 16.0f);
    E::SetTextPosition(1, 30.0f, 20.0f);
    // At size 16 each 10 x 16 cell is 10 wide, so A covers x 30 to 40 and B 40 to 50; the pixels
    // below are taken at their centres.
    EXPECT_FLOAT_EQ(E::GetTextTotalWidth(1), 20.0f);
    EXPECT_EQ(E::GetTextHitTest(1, 35.0f, 25.0f), 1);

    E::ClearScreen();
    E::DrawBackSprites();
    E::DrawOverlays();
    ReadBack();
    ExpectPixel(35, 28, CellColor('A'));
    ExpectPixel(45, 28, CellColor('B'));

    // Deleting the text must also take it out of the draw passes, which leaves its place black.
    E::DeleteText(1);
    E::ClearScreen();
    E::DrawBackSprites();
    E::DrawOverlays();
    ReadBack();
    ExpectPixel(35, 28, zntest::Rgba{0, 0, 0, 255});
}

} // namespace
