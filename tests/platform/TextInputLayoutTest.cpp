#include <gtest/gtest.h>

#include "engine/platform/TextInputLayout.h"

namespace {

TEST(TextInputLayout, PiecesForAVirtualResolution)
{
    TextInputMetrics m;
    m.virtualWidth = 100;
    m.virtualHeight = 75;
    m.viewportWidth = 800;
    m.viewportHeight = 600;
    m.borderX = 5;
    m.borderY = 2;
    const TextInputLayout l = ComputeTextInputLayout(m);
    EXPECT_FLOAT_EQ(l.sx, 0.125f);
    EXPECT_FLOAT_EQ(l.sy, 0.125f);
    EXPECT_FLOAT_EQ(l.boxWidth, 31.25f);
    EXPECT_FLOAT_EQ(l.boxHeight, 2.75f);
    EXPECT_FLOAT_EQ(l.box.x, (100 - 31.25f) / 2);
    EXPECT_FLOAT_EQ(l.box.y, 25);
    EXPECT_FLOAT_EQ(l.homeX, (100 - 31.25f) / 2 + 0.375f);
    EXPECT_FLOAT_EQ(l.homeY, 25.25f);
    EXPECT_FLOAT_EQ(l.cursor.width, 0.25f);
    EXPECT_FLOAT_EQ(l.cursor.height, 2.25f);
    EXPECT_FLOAT_EQ(l.border.width, 32.25f);
    EXPECT_FLOAT_EQ(l.border.height, 3.75f);
    EXPECT_FLOAT_EQ(l.border.x, (100 - 32.25f) / 2);
    EXPECT_FLOAT_EQ(l.border.y, 24.5f);
    EXPECT_FLOAT_EQ(l.textSize, 2.5f);
    EXPECT_FLOAT_EQ(l.dimming.x, -5);
    EXPECT_FLOAT_EQ(l.dimming.y, -2);
    EXPECT_FLOAT_EQ(l.dimming.width, 110);
    EXPECT_FLOAT_EQ(l.dimming.height, 79);
}

TEST(TextInputLayout, NarrowScreensAndAnEmptyViewport)
{
    TextInputMetrics m;
    m.virtualWidth = 200;
    m.virtualHeight = 300;
    m.viewportWidth = 0;  // not known yet: one unit per pixel
    m.viewportHeight = 0;
    const TextInputLayout l = ComputeTextInputLayout(m);
    EXPECT_FLOAT_EQ(l.sx, 1);
    EXPECT_FLOAT_EQ(l.sy, 1);
    EXPECT_FLOAT_EQ(l.boxWidth, 200);  // never wider than the screen
    EXPECT_FLOAT_EQ(l.box.x, 0);
}

TEST(TextInputLayout, CursorSitsAtItsCharacterOrAfterTheLast)
{
    const float x[] = {0, 10, 18};
    const float w[] = {10, 8, 12};
    EXPECT_FLOAT_EQ(TextInputCursorOffset(0, 3, x, w), 0);
    EXPECT_FLOAT_EQ(TextInputCursorOffset(2, 3, x, w), 18);
    EXPECT_FLOAT_EQ(TextInputCursorOffset(3, 3, x, w), 30);
    EXPECT_FLOAT_EQ(TextInputCursorOffset(0, 0, nullptr, nullptr), 0);
}

TEST(TextInputLayout, LongTextScrollsToKeepTheCursorInside)
{
    const TextInputRect box{100, 50, 250, 22};
    const float sy = 1;
    // Cursor 400 units into the text: the text moves left so the cursor is
    // 2 inside the right edge.
    const float scrolled = ScrollTextInputX(103, 400, box, sy);
    EXPECT_FLOAT_EQ(scrolled + 400, 350 - 2);
    // Home: the cursor at the text's start comes back into the box, but
    // the text never starts right of box.x + 1.
    EXPECT_FLOAT_EQ(ScrollTextInputX(scrolled, 0, box, sy), 101);
    // Inside already: unchanged.
    EXPECT_FLOAT_EQ(ScrollTextInputX(103, 50, box, sy), 103);
}

} // namespace
