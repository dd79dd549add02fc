// The per-frame keyboard update of an edit box, cursor placing by a point,
// and the hit test.
#include <algorithm>

#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"

namespace {

using E = EngineCommands;

enum Key : int {
    kBackspace = 8,
    kEnter = 13,
    kEscape = 27,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kDelete = 46,
};

constexpr uint32_t kNewLine = 10;

// A held key acts at once, again after this delay, then at every repeat
// interval (at most once a frame).
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.05f;
// How far past the line's ends Home and End aim.
constexpr float kFarAway = 10000.0f;

// The keys that repeat while held, in the order they are handled; their
// timers are shared by every box.
constexpr int kRepeatingKeys[] = {kBackspace, kDelete, kLeft, kRight, kUp, kDown};
float repeatTimers[std::size(kRepeatingKeys)] = {};

bool Pressed(int key)
{
    return E::GetRawKeyPressed(key) != 0;
}

bool Down(int key)
{
    return E::GetRawKeyState(key) != 0;
}

} // namespace

// ---- cursor by a point ----

void cEditBoxWidget::SetCursorFromPoint(float pointX, float pointY)
{
    if (fixedToScreen) {
        pointX = E::WorldToScreenX(pointX);
        pointY = E::WorldToScreenY(pointY);
    }
    PlaceCursorAt(pointX, pointY);
}

// The point is in the box's own coordinates (screen units for a box fixed
// to the screen). The keys aim from the cursor sprite, which is already in
// them.
void cEditBoxWidget::PlaceCursorAt(float pointX, float pointY)
{
    cTextBlock& block = *textBlock;
    const float textX = block.GetX();
    const float textY = block.GetY();
    const float lineHeight = block.GetLineSpacing() + block.GetSize();
    const int32_t count = int32_t(block.GetLength());

    // Find the first character of the line that holds the point.
    int32_t i = 0;
    float lineBottom = lineHeight;
    if (pointY > textY + lineHeight && count > 0) {
        for (; i < count; ++i) {
            if (block.GetCharY(uint32_t(i)) > lineBottom - 0.1f * lineHeight) {
                lineBottom += lineHeight;
                if (textY + lineBottom > pointY)
                    break;
            }
        }
    }

    // Then along that line to the character under the point.
    while (i < count) {
        const uint32_t at = uint32_t(i);
        // The whole code point: a character whose low byte is 10 is no
        // line break.
        if (block.GetString().CharAtConst(i) == kNewLine)
            break;
        if (block.GetCharY(at) > lineBottom - 0.1f * lineHeight) {
            --i;
            break;
        }
        const float charX = block.GetCharX(at);
        const float charWidth = block.GetCharWidth(at);
        if (textX + charX + charWidth > pointX) {
            if (pointX - textX - charX > charWidth / 2.0f)
                ++i;
            break;
        }
        ++i;
    }

    cursor = std::clamp(i, 0, count);
    RestartBlink();
}

// ---- hit test ----

bool cEditBoxWidget::HitTest(float pointX, float pointY)
{
    if (HasScissor()) {
        float sx = pointX, sy = pointY;
        if (fixedToScreen) {
            sx = E::WorldToScreenX(pointX);
            sy = E::WorldToScreenY(pointY);
        }
        if (sx < scissorMinX || sx > scissorMaxX || sy < scissorMinY || sy > scissorMaxY)
            return false;
    }
    return borderSprite->GetHitTest(pointX, pointY);
}

// ---- keyboard ----

void cEditBoxWidget::Update()
{
    // This platform has no native text entry: the box reads the key and
    // character tables itself.
    if (!hasFocus || !active || !visible)
        return;
    ClampCursor();

    const uint32_t typed = E::GetLastChar();
    if (typed != uint32_t(E::GetLastCharPreviousFrame())) {
        TypeCharacter(typed);
        RestartBlink();
    }
    if (Pressed(kEnter))
        PressEnter();
    if (Pressed(kEscape))
        LoseFocus();
    RunRepeatingKeys();
    RunHomeAndEnd();
    const bool tellAboutExtended = StripExtendedCharacters();

    textBlock->SetString(text);
    // Too many lines: the text loses characters from its end until it fits.
    while (maxLines > 0 && textBlock->GetLineCount() > int(maxLines) && text.CharCount() > 0) {
        text.RemoveLastChars(1);
        textBlock->SetString(text);
    }
    ClampCursor();

    // Last of all: a host's modal box may run frames, or delete this box,
    // before it returns.
    if (tellAboutExtended)
        E::ShowMessageBox(kExtendedCharsMessage);
}

bool cEditBoxWidget::HasRoomForCharacter() const
{
    return maxChars == 0 || uint32_t(text.CharCount()) < maxChars;
}

void cEditBoxWidget::TypeCharacter(uint32_t code)
{
    if (!HasRoomForCharacter())
        return;
    if (maxLines > 0 && textBlock->GetLineCount() > int(maxLines))
        return;
    text.InsertUnicodeAt(cursor, code);
    cursor = std::min(cursor + 1, text.CharCount());
}

void cEditBoxWidget::PressEnter()
{
    if (!multiLine) {
        LoseFocus();
        return;
    }
    if (HasRoomForCharacter() && (maxLines == 0 || textBlock->GetLineCount() < int(maxLines))) {
        text.InsertUnicodeAt(cursor, kNewLine);
        cursor = std::min(cursor + 1, text.CharCount());
    }
    RestartBlink();
}

void cEditBoxWidget::RunRepeatingKeys()
{
    for (size_t k = 0; k < std::size(kRepeatingKeys); ++k) {
        const int key = kRepeatingKeys[k];
        float& timer = repeatTimers[k];
        bool repeats = false;
        if (!Down(key)) {
            timer = 0.0f;
        } else if (timer > 0.0f) {
            timer -= E::frameTime;
            if (timer <= 0.0f) {
                timer = kRepeatInterval;
                repeats = true;
            }
        }
        if (Pressed(key) || repeats) {
            RunKeyAction(key);
            if (timer <= 0.0f)
                timer = kRepeatDelay;
        }
    }
}

void cEditBoxWidget::RunKeyAction(int key)
{
    const int32_t count = text.CharCount();
    switch (key) {
    case kBackspace:
        if (cursor > 0) {
            text.DeleteCharAt(cursor - 1);
            --cursor;
        }
        RestartBlink();
        break;
    case kDelete:
        if (cursor < count)
            text.DeleteCharAt(cursor);
        break;
    case kLeft:
        cursor = std::max(cursor - 1, 0);
        RestartBlink();
        break;
    case kRight:
        cursor = std::min(cursor + 1, count);
        RestartBlink();
        break;
    case kUp:
        PlaceCursorAt(cursorSprite->GetX(),
                      cursorSprite->GetY() - textBlock->GetSize() * 0.5f - textBlock->GetLineSpacing());
        break;
    case kDown:
        PlaceCursorAt(cursorSprite->GetX(),
                      cursorSprite->GetY() + textBlock->GetSize() * 1.5f + textBlock->GetLineSpacing());
        break;
    default:
        break;
    }
}

void cEditBoxWidget::RunHomeAndEnd()
{
    const float midLine = cursorSprite->GetY() + textBlock->GetSize() * 0.5f;
    if (Pressed(kEnd)) {
        if (multiLine)
            PlaceCursorAt(cursorSprite->GetX() + kFarAway, midLine);
        else
            cursor = text.CharCount();
        RestartBlink();
    }
    if (Pressed(kHome)) {
        if (multiLine)
            PlaceCursorAt(cursorSprite->GetX() - kFarAway, midLine);
        else
            cursor = 0;
        RestartBlink();
    }
}

bool cEditBoxWidget::StripExtendedCharacters()
{
    if (hasExtendedImage || (fontFlags & kFontFlagDefaultTrueType) || text.IsAscii())
        return false;
    text.StripNonAscii();
    ClampCursor();
    if (extendedMessageShown)
        return false;
    extendedMessageShown = true;
    return true;
}

// Removals at the end of the text can leave the cursor past it.
void cEditBoxWidget::ClampCursor()
{
    cursor = std::clamp(cursor, 0, text.CharCount());
}
