// The text object's rules: clamped setters, capacity and length, tabs,
// TrueType sizing, and what happens when its images and fonts are deleted.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"
#include "tests/text/TextHostFixture.h"

namespace {

using E = EngineCommands;

// Drives cTextBlock objects on a started engine and reads back their sizes, character offsets,
// sprites and letter images, in one test also the drawn pixels. Each test starts the engine before
// it makes a text. Setters act on the text at once, while a new default font image reaches
// existing texts only when they are drawn or laid out again. Deleting an image or font acts at
// once on the texts built from it, because they would otherwise keep pointers to destroyed letters
// or faces. The default images, the registries and the error list are shared state that the tests
// set up themselves.
class TextObjectOnHost : public zntest::TextOnHost {
protected:
    bool Reported(const std::string& text) const
    {
        for (const std::string& error : errors)
            if (error.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(TextObjectOnHost, SettersClampTheirValues)
{
    StartAtScaleOne();
    cTextBlock text(0);
    EXPECT_FLOAT_EQ(text.GetSize(), 4.0f);
    EXPECT_EQ(text.GetDepth(), 9);
    text.SetSize(-5.0f);
    EXPECT_FLOAT_EQ(text.GetSize(), 0.0f);
    text.SetAlignment(7);
    EXPECT_EQ(text.GetAlignment(), 2);
    text.SetAlignment(-1);
    EXPECT_EQ(text.GetAlignment(), 0);
    // The channels are unsigned, so -1 arrives as 4294967295 and is clamped to 255, not to 0.
    text.SetColor(300, uint32_t(-1), 0, 0);
    EXPECT_EQ(text.GetRed(), 255u);
    EXPECT_EQ(text.GetGreen(), 255u);
    EXPECT_EQ(text.GetBlue(), 0u);
    EXPECT_EQ(text.GetAlpha(), 0u);
}

TEST_F(TextObjectOnHost, ShorterStringsHideSlotsThatStayAddressable)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetSize(10.0f);
    text.SetString("abcdef");
    EXPECT_EQ(text.GetCapacity(), 6u);
    const float fifthX = text.GetCharX(4);
    EXPECT_GT(fifthX, 0.0f);

    // Capacity does not shrink with the string: slots 2 to 5 stay allocated and are only hidden.
    text.SetString("ab");
    EXPECT_EQ(text.GetLength(), 2u);
    EXPECT_EQ(text.GetCapacity(), 6u);
    for (uint32_t i = 2; i < 6; ++i)
        EXPECT_FALSE(text.GetCharSprite(i)->GetVisible()) << i;
    EXPECT_TRUE(text.GetCharSprite(1)->GetVisible());
    // A hidden slot keeps its offset and takes per-character changes.
    EXPECT_FLOAT_EQ(text.GetCharX(4), fifthX);
    text.SetCharColor(5, 1, 2, 3, 4);
    EXPECT_EQ(text.GetCharGreen(5), 2u);
    // Index 6 is the first one past the capacity. Reads out there return 0 instead of failing,
    // even for the largest index.
    EXPECT_FLOAT_EQ(text.GetCharX(6), 0.0f);
    EXPECT_EQ(text.GetCharRed(uint32_t(-1)), 0u);
    // GetChar goes by the length, not the capacity: slot 2 still exists but no longer holds a
    // character of the string.
    EXPECT_EQ(text.GetChar(2), 0u);
    EXPECT_EQ(text.GetChar(0), uint32_t('a'));

    // The two bytes are one UTF-8 character, 0x10A, and 0x10A & 0xFF = 10.
    text.SetString("\xC4\x8A");  // U+010A reads as its low byte
    EXPECT_EQ(text.GetChar(0), 10u);
}

TEST_F(TextObjectOnHost, TabIsFourSpacesInTrueTypeAndNothingInBitmapFonts)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetSize(20.0f);
    text.SetString("a\tb");
    EXPECT_NEAR(text.GetCharWidth(1), 0.0f, 0.0001f);

    // A null font does not mean a bitmap font: it selects TrueType with the default face, which is
    // why a size face must exist afterwards.
    text.SetFont(nullptr);
    ASSERT_NE(text.GetSizeFace(), nullptr);
    text.SetString(" ");
    // The space is measured at the same size first, so the expected tab width does not depend on
    // the font's own metrics.
    const float space = text.GetCharWidth(0);
    ASSERT_GT(space, 0.0f);
    text.SetString("a\tb");
    EXPECT_FLOAT_EQ(text.GetCharWidth(1), 4.0f * space);
    EXPECT_FLOAT_EQ(text.GetCharX(2), text.GetCharWidth(0) + 4.0f * space);
}

TEST_F(TextObjectOnHost, TrueTypeSizeSnapsToWholeDevicePixels)
{
    // 80 virtual units over 160 device pixels: 0.5 units a pixel.
    StartScaled(80, 32);
    ASSERT_FLOAT_EQ(E::GetVirtualPerPixelY(), 0.5f);
    cTextBlock text(0);
    text.SetFont(nullptr);
    text.SetSize(10.3f);
    // 10.3 / 0.5 = 20.6 pixels, rounded to 21, and 21 * 0.5 = 10.5 units. The size asked for is
    // kept beside the snapped one.
    EXPECT_FLOAT_EQ(text.GetSize(), 10.5f);
    EXPECT_FLOAT_EQ(text.GetRequestedSize(), 10.3f);
    ASSERT_NE(text.GetSizeFace(), nullptr);
    EXPECT_EQ(text.GetSizeFace()->GetPixelSize(), 21);
    EXPECT_FLOAT_EQ(text.GetGlyphScale(), 1.0f);
}

TEST_F(TextObjectOnHost, SizesAboveTheLargestFaceScaleItsGlyphs)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetFont(nullptr);
    text.SetString("H");
    text.SetSize(100.0f);
    const float width100 = text.GetCharWidth(0);
    text.SetSize(300.0f);
    ASSERT_NE(text.GetSizeFace(), nullptr);
    EXPECT_EQ(text.GetSizeFace()->GetPixelSize(), 200);
    // The face stops at 200 pixels, so the remaining factor goes into the glyph scale: 300 / 200 =
    // 1.5.
    EXPECT_FLOAT_EQ(text.GetGlyphScale(), 1.5f);
    // The two widths come from different faces, 100 and 200 pixels, which need not be in exact
    // proportion, hence the wide tolerance.
    EXPECT_NEAR(text.GetCharWidth(0), 3.0f * width100, 3.0f);

    // Sizes no display can show still choose a face, and NaN is no size.
    text.SetSize(1.0e30f);
    ASSERT_NE(text.GetSizeFace(), nullptr);
    EXPECT_EQ(text.GetSizeFace()->GetPixelSize(), 200);
    // Comparisons with NaN are false, so an ordinary clamp can let it through; the expected result
    // is size 0.
    text.SetSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(text.GetRequestedSize(), 0.0f);
}

TEST_F(TextObjectOnHost, DeletingItsOwnFontImageFallsBackToTheDefaultAtOnce)
{
    StartAtScaleOne();
    auto picture = CodePicture(false);
    cTextBlock text(0);
    text.SetFontImage(picture.get());
    text.SetString("AB");
    // The letter table starts at the space, code 32, so 'A' (65) is entry 33.
    cImageTexture* letterA = picture->GetFontLetters()['A' - 32];
    EXPECT_EQ(text.GetCharSprite(0)->GetImage(), letterA);

    // The text still uses this image, so its destruction has to move the text to other letters
    // before they go. From here on letterA dangles and must not be used.
    picture.reset();
    EXPECT_EQ(text.GetFontImage(), nullptr);
    cImageTexture* defaultA = cTextBlock::GetDefaultFontImage()->GetFontLetters()['A' - 32];
    EXPECT_EQ(text.GetCharSprite(0)->GetImage(), defaultA);
    E::ClearScreen();
    text.Draw();
}

TEST_F(TextObjectOnHost, DeletingADefaultFontImageReturnsTextsToTheBuiltInOne)
{
    StartAtScaleOne();
    // The smart pointer gives up ownership here, since the image is later deleted through its ID
    // by DeleteImage.
    cImageTexture* picture = CodePicture(false).release();
    const uint32_t imageID = 50;
    picture->SetID(imageID);
    E::imageRegistry.AddItem(picture, imageID);
    E::SetTextDefaultFontImage(imageID);
    cTextBlock text(0);
    text.SetString("A");
    EXPECT_EQ(text.GetCharSprite(0)->GetImage(), picture->GetFontLetters()['A' - 32]);

    E::DeleteImage(imageID);
    EXPECT_EQ(cTextBlock::GetDefaultFontImage(), cTextBlock::GetBuiltinFontImage());
    EXPECT_EQ(text.GetCharSprite(0)->GetImage(), cTextBlock::GetBuiltinFontImage()->GetFontLetters()['A' - 32]);
    E::ClearScreen();
    text.Draw();
}

TEST_F(TextObjectOnHost, DeletingADefaultFontImageRebuildsExactlyTheTextsBuiltFromIt)
{
    StartAtScaleOne();
    auto registered = [](uint32_t id) {
        cImageTexture* picture = CodePicture(false).release();
        picture->SetID(id);
        E::imageRegistry.AddItem(picture, id);
        return picture;
    };
    cImageTexture* first = registered(50);
    cImageTexture* second = registered(51);
    cImageTexture* unrelated = registered(52);
    auto own = CodePicture(false);
    auto letterA = [](cImageTexture* image) { return image->GetFontLetters()['A' - 32]; };
    // Needs a text that still exists: entries 1, 4 and 6 are emptied below and must not be passed
    // in.
    auto shown = [](const std::unique_ptr<cTextBlock>& text) { return text->GetCharSprite(0)->GetImage(); };

    // Texts built from the first default, some deleted again, one with its
    // own font image, one rebuilt and one made after the default changed.
    E::SetTextDefaultFontImage(50);
    std::vector<std::unique_ptr<cTextBlock>> texts;
    for (int i = 0; i < 8; ++i) {
        texts.push_back(std::make_unique<cTextBlock>(0));
        texts.back()->SetString("A");
        ASSERT_EQ(shown(texts.back()), letterA(first));
    }
    // Texts destroyed before their image must also be forgotten by it, or deleting the image would
    // reach into freed objects.
    texts[1].reset();
    texts[6].reset();
    texts[3]->SetFontImage(own.get());
    // From here the entries differ: 0, 4, 5 and 7 still show the first image, 3 its own, and 2
    // moves to the second once its string is set again. Entry 8, made later, starts on the second.
    E::SetTextDefaultFontImage(51);
    texts[2]->SetString("A");
    ASSERT_EQ(shown(texts[2]), letterA(second));
    texts.push_back(std::make_unique<cTextBlock>(0));
    texts.back()->SetString("A");
    texts[4].reset();

    // An image no text was built from changes nothing.
    E::DeleteImage(52);
    (void)unrelated;
    for (int i : {0, 5, 7})
        EXPECT_EQ(shown(texts[i]), letterA(first)) << i;

    // The texts still built from the first image take the current default
    // at once; the others keep what they show.
    E::DeleteImage(50);
    // 0, 5 and 7 have just moved over from the first image; 2 and 8 were on the second already.
    for (int i : {0, 2, 5, 7, 8})
        EXPECT_EQ(shown(texts[i]), letterA(second)) << i;
    EXPECT_EQ(shown(texts[3]), letterA(own.get()));

    // Then the second: everything without its own image is on the built-in font.
    E::DeleteImage(51);
    // Image 51 was the default itself, so no chosen default is left and the built-in image takes
    // its place.
    cImageTexture* builtin = cTextBlock::GetBuiltinFontImage();
    for (int i : {0, 2, 5, 7, 8})
        EXPECT_EQ(shown(texts[i]), letterA(builtin)) << i;
    EXPECT_EQ(shown(texts[3]), letterA(own.get()));
    E::ClearScreen();
    for (const auto& text : texts)
        if (text)
            text->Draw();
}

TEST_F(TextObjectOnHost, DeletingAFontStillShownMovesItsTextsToTheDefaultFont)
{
    StartAtScaleOne();
    E::LoadFont(7, "raw:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    cFontFace* face = E::fontRegistry.GetItem(7);
    ASSERT_NE(face, nullptr);
    cTextBlock outside(0);
    outside.SetFont(face);
    outside.SetSize(20.0f);
    outside.SetString("abc");
    ASSERT_NE(outside.GetSizeFace(), nullptr);
    ASSERT_EQ(outside.GetSizeFace()->GetFontFace(), face);

    // Messages from loading the font must not count: the check below is about the deletion alone.
    errors.clear();
    E::DeleteFont(7);
    EXPECT_EQ(E::GetFontExists(7), 0);
    EXPECT_EQ(outside.GetFont(), cFontFace::GetDefault());
    ASSERT_NE(outside.GetSizeFace(), nullptr);
    // The size face belongs to one font, so it has to be replaced together with the font, not just
    // the font pointer.
    EXPECT_EQ(outside.GetSizeFace()->GetFontFace(), cFontFace::GetDefault());
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The d was not in the earlier string, so its glyph has to come from the new face, in a slot
    // that is new as well.
    outside.SetString("abcd");
    E::ClearScreen();
    outside.Draw();
}

TEST_F(TextObjectOnHost, StringsAreCutToTheLongestText)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetString(std::string(cTextBlock::kMaxCharacters + 50, 'a').c_str());
    EXPECT_EQ(text.GetLength(), cTextBlock::kMaxCharacters);
    // The cut comes before slots are made, so the 50 extra characters leave no spare capacity.
    EXPECT_EQ(text.GetCapacity(), cTextBlock::kMaxCharacters);
}

TEST_F(TextObjectOnHost, MovingShiftsCharactersWithoutANewLayout)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetSize(10.0f);
    text.SetString("ab");
    // The offset set by hand is a marker: a layout would reset it to 0, so finding 5 after the
    // move shows that none ran.
    text.SetCharY(1, 5.0f);
    text.SetPosition(30.0f, 40.0f);
    EXPECT_FLOAT_EQ(text.GetCharY(1), 5.0f);
    // The sprite holds the absolute position: 40 for the text plus the character's offset of 5.
    EXPECT_FLOAT_EQ(text.GetCharSprite(1)->GetY(), 45.0f);
    text.SetSpacing(0.0f);  // a layout puts it back on the line
    EXPECT_FLOAT_EQ(text.GetCharY(1), 0.0f);
}

TEST_F(TextObjectOnHost, HitTestIsStrictAtTheEdgesAndFollowsAlignment)
{
    StartAtScaleOne();
    auto picture = CodePicture(false);
    cTextBlock text(0);
    text.SetFontImage(picture.get());
    text.SetSize(16.0f);
    text.SetString("AB");
    text.SetPosition(50.0f, 10.0f);
    EXPECT_TRUE(text.HitTest(51.0f, 11.0f));
    // x = 50 and y = 10 are the box's own left and top edges, and a point on an edge misses.
    EXPECT_FALSE(text.HitTest(50.0f, 11.0f));
    EXPECT_FALSE(text.HitTest(51.0f, 10.0f));
    EXPECT_FALSE(text.HitTest(70.0f, 11.0f));
    // Centring moves the box left by half its width, so 41, left of the anchor, now hits, and 61,
    // inside the box before, misses.
    text.SetAlignment(1);
    EXPECT_TRUE(text.HitTest(41.0f, 11.0f));
    EXPECT_FALSE(text.HitTest(61.0f, 11.0f));
}

TEST_F(TextObjectOnHost, BoldWidensTrueTypeGlyphsAndNewStringsDropCharacterBold)
{
    StartAtScaleOne();
    cTextBlock text(0);
    text.SetFont(nullptr);
    text.SetSize(40.0f);
    text.SetString("HH");
    const float regular = text.GetCharWidth(0);
    text.SetCharBold(1, true);
    EXPECT_FLOAT_EQ(text.GetCharWidth(0), regular);
    EXPECT_FLOAT_EQ(text.GetCharWidth(1), regular + 2.0f);  // ceil(40 / 30) extra pixels
    text.SetCharBold(5, true);                              // past the length: ignored

    // Even the same string counts as new and clears the bold flags of single characters. SetBold
    // below applies to the whole text instead.
    text.SetString("HH");
    EXPECT_FLOAT_EQ(text.GetCharWidth(1), regular);
    text.SetBold(true);
    EXPECT_FLOAT_EQ(text.GetCharWidth(0), regular + 2.0f);
    EXPECT_FLOAT_EQ(text.GetTotalWidth(), 2.0f * (regular + 2.0f));
}

TEST_F(TextObjectOnHost, TrueTypeDefaultSettingGivesNewTextsTheBuiltInFont)
{
    StartAtScaleOne();
    E::SetTrueTypeDefaultFonts(1);
    // The setting switches the engine's own print text at once, not just texts made later.
    EXPECT_TRUE(E::printText->UsesTrueType());
    cTextBlock text(3);
    EXPECT_EQ(text.GetFont(), cFontFace::GetDefault());
    ASSERT_NE(text.GetSizeFace(), nullptr);
    // A new text has size 4, and at scale one that is a face of 4 pixels.
    EXPECT_EQ(text.GetSizeFace()->GetPixelSize(), 4);
    E::SetTrueTypeDefaultFonts(0);
    EXPECT_FALSE(E::printText->UsesTrueType());
    cTextBlock bitmap(0);
    EXPECT_EQ(bitmap.GetFont(), nullptr);
}

TEST_F(TextObjectOnHost, TurnedTextPlacesItsCharactersAlongTheAngle)
{
    StartAtScaleOne();
    auto picture = CodePicture(false);
    cTextBlock text(0);
    text.SetFontImage(picture.get());
    text.SetSize(16.0f);
    text.SetString("AB");
    text.SetPosition(50.0f, 10.0f);
    text.SetAngle(90.0f);
    // Character 1's offset point (its centre) sits 15 units down from the
    // anchor and 8 units to the left of it.
    const cSprite2D* b = text.GetCharSprite(1);
    // Before turning, the centre of B lies 15 right and 8 down from the anchor. A quarter turn
    // maps (x, y) to (-y, x), so it lands at (-8, 15), which is (42, 25) on the screen.
    EXPECT_NEAR(b->GetXByOffset(), 50.0f - 8.0f, 0.01f);
    EXPECT_NEAR(b->GetYByOffset(), 10.0f + 15.0f, 0.01f);
    EXPECT_NEAR(b->GetAngle(), 90.0f, 0.01f);
    EXPECT_NEAR(text.GetAngle(), 90.0f, 0.001f);
}

TEST_F(TextObjectOnHost, NewDefaultImagesReachTextsAtTheirNextDraw)
{
    StartAtScaleOne();
    auto picture = CodePicture(false);
    cTextBlock text(0);
    text.SetSize(16.0f);
    text.SetString("A");
    // The default is held as a plain pointer while picture keeps ownership, so the reset below
    // really destroys an image in use.
    cTextBlock::SetDefaultFontImage(picture.get());
    EXPECT_NE(text.GetCharSprite(0)->GetImage(), picture->GetFontLetters()['A' - 32]);

    E::ClearScreen();
    text.Draw();
    EXPECT_EQ(text.GetCharSprite(0)->GetImage(), picture->GetFontLetters()['A' - 32]);
    ReadBack();
    ExpectPixel(5, 8, CellColor('A'));

    // Null brings back the built-in image. The text is not drawn in between, so it still shows the
    // picture's letters when the picture is destroyed.
    cTextBlock::SetDefaultFontImage(nullptr);
    EXPECT_EQ(cTextBlock::GetDefaultFontImage(), cTextBlock::GetBuiltinFontImage());
    picture.reset();  // the text still shows its letters until its next draw: rebuilt now
    EXPECT_EQ(text.GetCharSprite(0)->GetImage(), cTextBlock::GetBuiltinFontImage()->GetFontLetters()['A' - 32]);
}

} // namespace
