#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextInputPieces.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// One virtual unit per device pixel: the box is 250 x 22 at (35, 80), its
// border 258 x 30 at (31, 76), the text starts at (38, 82).
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kBoxLeft = 35;
constexpr int kBoxRight = 285;
constexpr int kBoxTop = 80;
constexpr int kBoxBottom = 102;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kDimmedWhite{128, 128, 128, 255};
constexpr Rgba kBorderGrey{190, 190, 190, 255};
constexpr Rgba kCursorBlue{102, 213, 255, 255};

class TextInputOnHost : public zntest::EngineOnHost {
protected:
    void SetUp() override
    {
        zntest::EngineOnHost::SetUp();
        Start(kWidth, kHeight);
        E::SetVirtualResolution(kWidth, kHeight);
        E::SetClearColor(255, 255, 255);
    }

    // One frame of the overlay: the screen cleared, the box drawn over it.
    void DrawFrame()
    {
        E::ClearScreen();
        E::PlatformDrawTextInput();
        pixels_ = std::make_unique<zntest::PixelReadback>(kWidth, kHeight);
    }

    Rgba At(int x, int y) const { return pixels_->colourAt(x, y); }

    bool Is(int x, int y, Rgba expected) const { return zntest::Near(At(x, y), expected, 3); }

    // Pixels inside the rectangle that are dark enough to be ink.
    int InkPixels(int x1, int y1, int x2, int y2) const
    {
        return pixels_->count(x1, y1, x2, y2, [](Rgba c) { return c.r < 100 && c.b < 100; });
    }

    // The column of the cursor sprite as the drawing placed it.
    int CursorColumn() const { return static_cast<int>(TextInputPieces::Cursor()->GetX()); }

    std::unique_ptr<zntest::PixelReadback> pixels_;
};

TEST_F(TextInputOnHost, ClosedBoxDrawsNothing)
{
    ASSERT_NE(TextInputPieces::Text(), nullptr) << "the platform start makes the pieces";
    DrawFrame();
    EXPECT_TRUE(Is(5, 5, kWhite));
    EXPECT_TRUE(Is(150, 90, kWhite));
    EXPECT_TRUE(Is(33, 90, kWhite));
}

TEST_F(TextInputOnHost, EmptyBoxDimsTheScreenAndShowsBorderBoxAndCursor)
{
    E::StartTextInputWithText("");
    DrawFrame();
    EXPECT_TRUE(Is(5, 5, kDimmedWhite)) << int(At(5, 5).r);
    EXPECT_TRUE(Is(kWidth - 2, kHeight - 2, kDimmedWhite));
    EXPECT_TRUE(Is(32, 78, kBorderGrey));
    EXPECT_TRUE(Is(287, 100, kBorderGrey));
    EXPECT_TRUE(Is(150, 90, kWhite));
    EXPECT_TRUE(Is(kBoxRight - 3, kBoxBottom - 2, kWhite));
    // The cursor stands at the text's start: 2 x 18 from (38, 82).
    EXPECT_TRUE(Is(38, 83, kCursorBlue)) << int(At(38, 83).r) << " " << int(At(38, 83).g);
    EXPECT_TRUE(Is(39, 98, kCursorBlue));
    EXPECT_TRUE(Is(41, 90, kWhite));
    EXPECT_EQ(InkPixels(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 0);
}

TEST_F(TextInputOnHost, TypedTextIsDrawnInBlackWithTheCursorAfterIt)
{
    E::StartTextInputWithText("HHHH");
    DrawFrame();
    cTextBlock* text = TextInputPieces::Text();
    ASSERT_EQ(text->GetLength(), 4u);
    const float end = text->GetX() + text->GetCharX(3) + text->GetCharWidth(3);
    EXPECT_NEAR(TextInputPieces::Cursor()->GetX(), end, 0.01f);
    EXPECT_NEAR(text->GetX(), 38.0f, 0.01f) << "a short text does not scroll";
    EXPECT_GT(InkPixels(38, kBoxTop, CursorColumn(), kBoxBottom), 20);
    EXPECT_EQ(InkPixels(CursorColumn() + 3, kBoxTop, kBoxRight, kBoxBottom), 0);
    EXPECT_TRUE(Is(CursorColumn(), 90, kCursorBlue));
}

TEST_F(TextInputOnHost, CursorInsideTheTextStandsAtItsCharacter)
{
    E::StartTextInputWithText("HHHH");
    TheTextInputBox().cursor = 2;
    DrawFrame();
    cTextBlock* text = TextInputPieces::Text();
    EXPECT_NEAR(TextInputPieces::Cursor()->GetX(), text->GetX() + text->GetCharX(2), 0.01f);
    EXPECT_NEAR(TextInputPieces::Cursor()->GetY(), text->GetY() + text->GetCharY(2), 0.01f);
    EXPECT_TRUE(Is(CursorColumn(), 90, kCursorBlue));
}

TEST_F(TextInputOnHost, LongTextScrollsLeftAndIsClippedToTheBox)
{
    E::StartTextInputWithText("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    DrawFrame();
    cTextBlock* text = TextInputPieces::Text();
    EXPECT_LT(text->GetX(), 0.0f) << "the start has scrolled out of the box";
    // The cursor keeps 2 units inside the right edge.
    EXPECT_NEAR(TextInputPieces::Cursor()->GetX() + 2.0f, static_cast<float>(kBoxRight), 0.01f);
    EXPECT_TRUE(Is(CursorColumn(), 90, kCursorBlue));
    EXPECT_GT(InkPixels(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 100);
    // Nothing of the text outside the box: the border and the dimming keep
    // their colours beside it.
    EXPECT_EQ(InkPixels(0, kBoxTop, kBoxLeft, kBoxBottom), 0);
    EXPECT_TRUE(Is(33, 90, kBorderGrey));
    EXPECT_TRUE(Is(10, 90, kDimmedWhite));

    // Back at the start the text returns, but never further right than the
    // box's left edge + 1.
    TheTextInputBox().cursor = 0;
    DrawFrame();
    EXPECT_NEAR(text->GetX(), kBoxLeft + 1.0f, 0.01f);
}

TEST_F(TextInputOnHost, CursorBlinksWithTheFrameTime)
{
    E::StartTextInputWithText("HH");
    DrawFrame();
    const int column = CursorColumn();
    EXPECT_TRUE(Is(column, 90, kCursorBlue));
    E::frameTime = 0.7f;  // longer than the blink period
    DrawFrame();
    EXPECT_FALSE(Is(column, 90, kCursorBlue));
    EXPECT_EQ(TheTextInputBox().cursorVisible, 0);
    DrawFrame();
    EXPECT_TRUE(Is(column, 90, kCursorBlue));
}

TEST_F(TextInputOnHost, OpeningAgainPlacesThePiecesForTheNewResolution)
{
    E::StartTextInputWithText("x");
    E::StopTextInput();
    E::SetVirtualResolution(kWidth / 2, kHeight / 2);  // now 2 device pixels a unit
    E::StartTextInputWithText("");
    DrawFrame();
    // sx = sy = 0.5: the box is 125 x 11 units, still 250 x 22 pixels.
    EXPECT_NEAR(TextInputPieces::Box()->GetWidth(), 125.0f, 0.01f);
    EXPECT_NEAR(TextInputPieces::Text()->GetSize(), 10.0f, 0.5f);
    EXPECT_TRUE(Is(150, 90, kWhite));
    EXPECT_TRUE(Is(32, 78, kBorderGrey));
    EXPECT_TRUE(Is(38, 90, kCursorBlue));
}

TEST_F(TextInputOnHost, BoxStillDrawsAfterAnEngineReset)
{
    E::StartTextInputWithText("HH");
    E::StopTextInput();
    E::ResetEngine();
    E::SetVirtualResolution(kWidth, kHeight);
    E::SetClearColor(255, 255, 255);
    E::StartTextInputWithText("HHHH");
    DrawFrame();
    EXPECT_TRUE(Is(150, 90, kWhite));
    EXPECT_TRUE(Is(32, 78, kBorderGrey));
    EXPECT_GT(InkPixels(38, kBoxTop, CursorColumn(), kBoxBottom), 20);
    EXPECT_TRUE(Is(CursorColumn(), 90, kCursorBlue));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Drawn into an image, rows count from the image's top, so the clip takes
// the box's corners the other way round: the text still shows in the box and
// nowhere else.
TEST_F(TextInputOnHost, BoxDrawnIntoAnImageClipsTheTextToTheBox)
{
    constexpr std::uint32_t kImage = 5;
    E::CreateRenderImage(kImage, kWidth, kHeight, 0, 0);
    E::StartTextInputWithText("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    E::SetRenderToImage(kImage, 0);
    RendererGL::ClearColorBuffer(1.0f, 1.0f, 1.0f, 1.0f);
    E::PlatformDrawTextInput();
    E::EndRenderToImage();

    cImageTexture* image = E::FindImageByID(kImage);
    ASSERT_NE(image, nullptr);
    unsigned char* raw = nullptr;
    const int size = image->GetRawData(&raw);
    ASSERT_EQ(size, kWidth * kHeight * 4);
    const std::vector<unsigned char> pixels(raw, raw + size);
    delete[] raw;
    auto ink = [&](int x1, int y1, int x2, int y2) {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const unsigned char* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
                if (p[0] < 100 && p[2] < 100)
                    ++count;
            }
        return count;
    };
    EXPECT_GT(ink(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 100);
    EXPECT_EQ(ink(0, kBoxTop, kBoxLeft, kBoxBottom), 0);
    EXPECT_EQ(ink(0, 0, kWidth, kBoxTop), 0);
    EXPECT_EQ(ink(0, kBoxBottom, kWidth, kHeight), 0);
    const unsigned char* border = &pixels[(size_t(78) * kWidth + 32) * 4];
    EXPECT_NEAR(border[0], 190, 3);
}

} // namespace
