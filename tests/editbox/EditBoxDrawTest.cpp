// Edit boxes drawn by the engine's render pass on the EGL host, checked by
// the pixels read back: border, background, text clipped to the box, the
// scrolled line, the cursor and its blink.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"
#include "tests/editbox/EditBoxFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// The box at (40, 40), 150 x 18, so its border spans 39..191 x 39..59.
constexpr int kBoxLeft = 40;
constexpr int kBoxTop = 40;
constexpr int kBoxRight = 190;
constexpr int kBoxBottom = 58;

constexpr Rgba kClear{0, 120, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBorderGrey{190, 190, 190, 255};
constexpr Rgba kCursorBlue{102, 213, 255, 255};

class EditBoxDrawing : public zntest::EditBoxOnHost {
protected:
    void SetUp() override
    {
        EditBoxOnHost::SetUp();
        E::SetClearColor(0, 120, 0);
    }

    // A focused box with a 2-unit cursor, typed into so that its cursor is
    // shown.
    uint32_t TypedBox(const char* text)
    {
        const uint32_t id = FocusedBox();
        E::SetEditBoxPosition(id, float(kBoxLeft), float(kBoxTop));
        E::SetEditBoxCursorWidth(id, 2.0f);
        Type(text);
        return id;
    }

    void DrawFrame()
    {
        E::ClearScreen();
        E::RenderScene();
        pixels_ = std::make_unique<zntest::PixelReadback>(kWidth, kHeight);
    }

    Rgba At(int x, int y) const { return pixels_->colourAt(x, y); }

    bool Is(int x, int y, Rgba expected) const { return zntest::Near(At(x, y), expected, 3); }

    // Dark pixels (the text's ink) in [x1, x2) x [y1, y2).
    int Ink(int x1, int y1, int x2, int y2) const
    {
        return pixels_->count(x1, y1, x2, y2, [](Rgba c) { return c.r < 100 && c.g < 100 && c.b < 100; });
    }

    // Cursor-blue pixels in a row between two columns.
    int CursorPixels(int x1, int x2, int y) const
    {
        return pixels_->count(x1, y, x2, y + 1, [](Rgba c) { return zntest::Near(c, kCursorBlue, 3); });
    }

    std::unique_ptr<zntest::PixelReadback> pixels_;
};

TEST_F(EditBoxDrawing, BorderBackgroundTextAndCursor)
{
    const uint32_t id = TypedBox("HHHH");
    DrawFrame();
    EXPECT_TRUE(Is(20, 20, kClear));
    EXPECT_TRUE(Is(39, 50, kBorderGrey));
    EXPECT_TRUE(Is(190, 50, kBorderGrey));
    EXPECT_TRUE(Is(100, 39, kBorderGrey));
    EXPECT_TRUE(Is(185, 50, kWhite));
    EXPECT_TRUE(Is(193, 50, kClear));

    const cEditBoxWidget* box = Box(id);
    const cTextBlock* text = box->GetTextBlock();
    const int cursorX = int(box->GetCursorSprite()->GetX());
    EXPECT_NEAR(box->GetCursorSprite()->GetX(), text->GetX() + text->GetCharX(3) + text->GetCharWidth(3), 0.01f);
    EXPECT_GT(Ink(kBoxLeft, kBoxTop, cursorX, kBoxBottom), 20) << "black letters before the cursor";
    EXPECT_EQ(Ink(cursorX + 3, kBoxTop, kBoxRight, kBoxBottom), 0);
    EXPECT_GT(CursorPixels(cursorX - 1, cursorX + 3, 50), 0);
}

TEST_F(EditBoxDrawing, PasswordShowsOneStarPerCharacter)
{
    const uint32_t id = TypedBox("abc");
    E::SetEditBoxIsPassword(id, 1);
    DrawFrame();
    EXPECT_STREQ(Box(id)->GetTextBlock()->GetString().GetStr(), "***");
    EXPECT_EQ(Text(id), "abc");
    EXPECT_GT(Ink(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 5);
    E::SetEditBoxText(id, "");
    DrawFrame();
    EXPECT_STREQ(Box(id)->GetTextBlock()->GetString().GetStr(), "");
}

TEST_F(EditBoxDrawing, InactiveBoxesShowNoCursorAndInvisibleOnesNothing)
{
    const uint32_t id = TypedBox("HH");
    E::SetEditBoxActive(id, 0);
    DrawFrame();
    EXPECT_TRUE(Is(39, 50, kBorderGrey));
    EXPECT_GT(Ink(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 10);
    EXPECT_EQ(CursorPixels(kBoxLeft, kBoxRight, 50), 0);

    E::SetEditBoxActive(id, 1);
    E::SetEditBoxVisible(id, 0);
    DrawFrame();
    EXPECT_TRUE(Is(39, 50, kClear));
    EXPECT_TRUE(Is(100, 50, kClear));
}

// A line longer than the box scrolls left until the cursor stands a fifth
// of the text size inside the right edge, and nothing of it is drawn
// outside the box.
TEST_F(EditBoxDrawing, LongLineScrollsAndIsClippedToTheBox)
{
    const uint32_t id = TypedBox(std::string(40, 'M').c_str());
    DrawFrame();
    const cEditBoxWidget* box = Box(id);
    const float size = box->GetTextSize();
    EXPECT_LT(box->GetTextBlock()->GetX(), float(kBoxLeft));
    EXPECT_NEAR(box->GetCursorSprite()->GetX(), float(kBoxRight) - size / 5.0f, 0.05f);
    EXPECT_GT(Ink(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 100);
    EXPECT_EQ(Ink(0, kBoxTop, kBoxLeft - 1, kBoxBottom), 0);
    EXPECT_TRUE(Is(39, 50, kBorderGrey));

    // Home brings the start back, but no further right than a tenth of the
    // text size inside the box.
    Tap(kHome);
    DrawFrame();
    EXPECT_NEAR(box->GetTextBlock()->GetX(), kBoxLeft + size / 10.0f, 0.01f);
}

TEST_F(EditBoxDrawing, MultiLineTextScrollsUpToTheCursorLine)
{
    const uint32_t id = TypedBox("");
    E::SetEditBoxMultiLine(id, 1);
    E::SetEditBoxText(id, "a\nb\nc\nd");
    Frame();
    DrawFrame();
    const cEditBoxWidget* box = Box(id);
    const cTextBlock* text = box->GetTextBlock();
    const float lastTop = text->GetY() + text->GetCharY(6);
    EXPECT_LE(lastTop + box->GetTextSize(), float(kBoxBottom) + 0.01f) << "the cursor line is in view";
    EXPECT_LT(text->GetY(), float(kBoxTop));
}

TEST_F(EditBoxDrawing, AScissorOutsideTheBoxLeavesOnlyBorderAndBackground)
{
    const uint32_t id = TypedBox("HHHH");
    E::SetEditBoxScissor(id, 0.0f, 0.0f, 30.0f, 30.0f);
    DrawFrame();
    EXPECT_EQ(Ink(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 0);
    EXPECT_EQ(CursorPixels(kBoxLeft, kBoxRight, 50), 0);
    // The border and background are clipped by the scissor itself.
    EXPECT_TRUE(Is(100, 50, kClear));

    // A scissor over the left half clips everything at its edge.
    E::SetEditBoxScissor(id, 0.0f, 0.0f, 100.0f, 240.0f);
    DrawFrame();
    EXPECT_TRUE(Is(39, 50, kBorderGrey));
    EXPECT_TRUE(Is(98, 50, kWhite) || Ink(95, kBoxTop, 100, kBoxBottom) > 0);
    EXPECT_TRUE(Is(102, 50, kClear));
    EXPECT_GT(Ink(kBoxLeft, kBoxTop, 100, kBoxBottom), 10);
}

TEST_F(EditBoxDrawing, CursorBlinksWithTheFrameTime)
{
    const uint32_t id = TypedBox("HH");
    DrawFrame();
    const int column = int(Box(id)->GetCursorSprite()->GetX());
    EXPECT_GT(CursorPixels(column - 1, column + 3, 50), 0);
    E::frameTime = 0.7f;
    DrawFrame();
    EXPECT_EQ(CursorPixels(column - 1, column + 3, 50), 0);
    EXPECT_FALSE(Box(id)->GetCursorShown());
    DrawFrame();
    EXPECT_GT(CursorPixels(column - 1, column + 3, 50), 0);
}

TEST_F(EditBoxDrawing, ColoursFromTheCommands)
{
    const uint32_t id = TypedBox("");
    E::SetEditBoxBorderColor(id, 255, 0, 0, 255);
    E::SetEditBoxBackgroundColor(id, 0, 0, 255, 255);
    E::SetEditBoxBorderSize(id, 3.0f);
    DrawFrame();
    EXPECT_TRUE(Is(37, 50, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Is(150, 50, Rgba{0, 0, 255, 255}));
}

} // namespace
