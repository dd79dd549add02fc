#pragma once
// The geometry of the text input box, in virtual units: where its sprites
// go for a display, where the cursor sits in the text, and how far the text
// scrolls so that the cursor stays inside the box. The sprite and text
// families draw the box with these values.

#include <cstdint>

struct TextInputMetrics {
    float virtualWidth = 0;
    float virtualHeight = 0;
    float viewportWidth = 0;   // device pixels
    float viewportHeight = 0;
    float borderX = 0;         // letterbox borders, virtual units
    float borderY = 0;
};

struct TextInputRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextInputLayout {
    float sx = 1, sy = 1;       // virtual units per device pixel
    float boxWidth = 0, boxHeight = 0;
    float homeX = 0, homeY = 0; // the text's home position
    float textSize = 20;
    TextInputRect cursor, box, border, dimming;
};

// Colours of the pieces (packed red, green, blue, alpha bytes).
struct TextInputColours {
    static constexpr std::uint8_t cursor[4] = {102, 213, 255, 255};
    static constexpr std::uint8_t box[4] = {255, 255, 255, 255};
    static constexpr std::uint8_t border[4] = {190, 190, 190, 255};
    static constexpr std::uint8_t dimming[4] = {0, 0, 0, 128};
    static constexpr std::uint8_t text[4] = {0, 0, 0, 255};
};

TextInputLayout ComputeTextInputLayout(const TextInputMetrics& metrics);

/// The cursor's x relative to the text's x: the x of the character at the
/// index when it is before the end, else the last character's x plus its
/// width (0 for an empty text). charX and charWidth hold count values.
float TextInputCursorOffset(int index, int count, const float* charX, const float* charWidth);

/// The text's new x so that the cursor (textX + cursorOffset) stays 2 sy
/// inside the box's right edge, or 2 sy inside its left edge without the
/// text's start ever going right of the box's x + 1.
float ScrollTextInputX(float textX, float cursorOffset, const TextInputRect& box, float sy);
