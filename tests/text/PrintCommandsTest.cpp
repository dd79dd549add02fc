// The print overlay: what the print commands add shows for one frame.
#include <gtest/gtest.h>

#include "engine/core/EngineCommands.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"
#include "tests/text/TextHostFixture.h"

namespace {

using E = EngineCommands;

// Follows printed text through its two stages. Print appends to printBuffer, and StepFrame moves
// that buffer into printText and leaves it empty, so text not printed again is gone a frame later.
// Each test calls StartAtScaleOne before it touches printText. The later tests cover the size,
// font and colour that printText keeps between prints.
class PrintOnHost : public zntest::TextOnHost {};

TEST_F(PrintOnHost, PrintedLinesShowForOneFrame)
{
    StartAtScaleOne();
    ASSERT_NE(E::printText, nullptr);
    E::Print(5);
    E::Print(2.5f);
    E::Print("abc");
    EXPECT_STREQ(E::printBuffer.GetStr(), "5\n2.500000\nabc\n");

    E::StepFrame();
    EXPECT_STREQ(E::printText->GetString().GetStr(), "5\n2.500000\nabc\n");
    EXPECT_EQ(E::printText->GetLineCount(), 3);
    EXPECT_STREQ(E::printBuffer.GetStr(), "");

    // Nothing was printed since the last step, so the empty buffer replaces the three lines.
    E::StepFrame();
    EXPECT_EQ(E::printText->GetLength(), 0u);
}

TEST_F(PrintOnHost, EmptyTextsAddOnlyTheLineFeed)
{
    StartAtScaleOne();
    E::Print("");
    E::PrintNoNewline("");
    E::PrintNoNewline(nullptr);
    E::PrintNoNewline(7u);
    E::PrintNoNewline(-3);
    // Only Print ends a line: the leading feed is from Print(""), the empty and null texts add
    // nothing, and 7 and -3 join without a separator.
    EXPECT_STREQ(E::printBuffer.GetStr(), "\n7-3");
}

TEST_F(PrintOnHost, PrintedTextIsDrawnOverTheScene)
{
    StartAtScaleOne();
    E::SetPrintSize(16.0f);
    E::Print("MMM");
    E::ClearScreen();
    E::DrawOverlays();
    ReadBack();
    EXPECT_GT(LitPixels(0, 0, 40, 16), 10);
    EXPECT_EQ(LitPixels(0, 20, kWidth, kHeight), 0);
}

TEST_F(PrintOnHost, FontCommandsSwitchThePrintText)
{
    StartAtScaleOne();
    EXPECT_FALSE(E::printText->UsesTrueType());
    E::SetPrintFont(0);
    EXPECT_TRUE(E::printText->UsesTrueType());
    E::SetPrintFont(12);
    EXPECT_EQ(errors.back(), "Failed to set Print font, font 12 does not exist");
    // The refused font 12 leaves the font set by the call before it in place.
    EXPECT_EQ(E::printText->GetFont(), cFontFace::GetDefault());

    E::SetPrintColor(10, 20, 30);
    EXPECT_EQ(E::printText->GetAlpha(), 255u);
    EXPECT_EQ(E::printText->GetGreen(), 20u);
}

TEST_F(PrintOnHost, AChosenPrintSizeSurvivesAResolutionChange)
{
    StartAtScaleOne();
    EXPECT_FLOAT_EQ(E::printText->GetRequestedSize(), float(kWidth) / 30.0f);
    E::SetVirtualResolution(300, 120);
    // The unchosen size follows the virtual width, 300 / 30 = 10, until SetPrintSize fixes it.
    EXPECT_FLOAT_EQ(E::printText->GetRequestedSize(), 10.0f);
    E::SetPrintSize(7.0f);
    E::SetVirtualResolution(600, 240);
    EXPECT_FLOAT_EQ(E::printText->GetRequestedSize(), 7.0f);
}

TEST_F(PrintOnHost, DeletingThePrintFontLeavesThePrintTextOnTheBuiltInFont)
{
    StartAtScaleOne();
    E::LoadFont(3, "raw:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    E::SetPrintFont(3);
    EXPECT_EQ(E::printText->GetFont(), E::fontRegistry.GetItem(3));
    E::Print("abc");
    E::StepFrame();
    errors.clear();
    // printText still shows "abc" in font 3 here, so the delete must take it off that font without
    // raising an error.
    E::DeleteFont(3);
    EXPECT_EQ(E::printText->GetFont(), cFontFace::GetDefault());
    EXPECT_TRUE(errors.empty());
    E::Print("abcd");
    E::StepFrame();
    EXPECT_STREQ(E::printText->GetString().GetStr(), "abcd\n");

    // The reset deletes every font; the print text goes back to its images.
    E::LoadFont(4, "raw:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    E::SetPrintFont(4);
    E::ResetEngine();
    EXPECT_FALSE(E::printText->UsesTrueType());
    E::Print("x");
    E::StepFrame();
}

} // namespace
