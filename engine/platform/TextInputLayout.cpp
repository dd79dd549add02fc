/*
 * Turns display metrics into the rectangles of the box's pieces, and works out the cursor's offset
 * and the text's scroll from character positions. No state is kept between calls; the offset from
 * TextInputCursorOffset has the form ScrollTextInputX takes.
 */
#include "engine/platform/TextInputLayout.h"

#include <algorithm>

TextInputLayout ComputeTextInputLayout(const TextInputMetrics& m)
{
    TextInputLayout layout;
    layout.sx = m.viewportWidth > 0 ? m.virtualWidth / m.viewportWidth : 1.0f;
    layout.sy = m.viewportHeight > 0 ? m.virtualHeight / m.viewportHeight : 1.0f;
    const float sx = layout.sx;
    const float sy = layout.sy;
    // A viewport 200 pixels wide would give 1.25 times the virtual width, so the box is capped
    // there.
    layout.boxWidth = std::min(250 * sx, m.virtualWidth);
    layout.boxHeight = 22 * sy;
    const float w = layout.boxWidth;
    const float h = layout.boxHeight;

    layout.homeX = (m.virtualWidth - w) / 2 + 3 * sx;
    layout.homeY = m.virtualHeight / 3 + 2 * sy;
    layout.textSize = 20 * sy;
    layout.cursor = {layout.homeX, layout.homeY, 2 * sx, 18 * sy};
    layout.box = {(m.virtualWidth - w) / 2, m.virtualHeight / 3, w, h};
    layout.border = {(m.virtualWidth - (w + 8 * sx)) / 2, m.virtualHeight / 3 - 4 * sy, w + 8 * sx, h + 8 * sy};
    // Starts at minus the border and adds it twice, so the letterbox bars are dimmed too.
    layout.dimming = {-m.borderX, -m.borderY, m.virtualWidth + 2 * m.borderX, m.virtualHeight + 2 * m.borderY};
    return layout;
}

float TextInputCursorOffset(int index, int count, const float* charX, const float* charWidth)
{
    if (count <= 0)
        return 0;
    if (index >= 0 && index < count)
        return charX[index];
    return charX[count - 1] + charWidth[count - 1];
}

float ScrollTextInputX(float textX, float cursorOffset, const TextInputRect& box, float sy)
{
    const float cursorX = textX + cursorOffset;
    const float right = box.x + box.width;
    // With sy 1, a right edge at 350, text at 103 and offset 260, the cursor is at 363; the text
    // moves to 88 and the cursor to 348.
    if (cursorX + 2 * sy > right)
        return textX - (cursorX + 2 * sy - right);
    if (cursorX < box.x + 2 * sy)
        return std::min(textX + (box.x + 2 * sy - cursorX), box.x + 1);
    return textX;
}
