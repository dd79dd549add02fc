/*
 * Edits one line of text from per-frame snapshots of the keyboard. Start opens the box, Update
 * applies a typed character and then the keys, and Enter, Escape or Stop closes it. The cursor is
 * a character index kept between 0 and the text's length, while the blink runs separately through
 * AdvanceBlink.
 */
#include "engine/platform/TextInputBox.h"

#include <algorithm>

bool cTextInputBox::Start(const char* initial)
{
    if (active)
        return false;
    active = true;
    cancelled = false;
    text.SetStr(initial ? initial : "");
    cursor = text.CharCount();
    backspaceTimer = deleteTimer = leftTimer = rightTimer = 0;
    ResetBlink();
    return true;
}

// The maximum length is not applied here; it limits typing only.
void cTextInputBox::Change(const char* replacement)
{
    text.SetStr(replacement ? replacement : "");
    // A cursor past the end would address characters that are gone.
    ClampCursor();
}

void cTextInputBox::Stop()
{
    active = false;
}

void cTextInputBox::ResetBlink()
{
    cursorVisible = 1;
    blinkTimer = blinkPeriod;
}

void cTextInputBox::ClampCursor()
{
    cursor = std::clamp(cursor, 0, text.CharCount());
}

void cTextInputBox::TypeCharacter(std::uint32_t character)
{
    // Control characters (the Backspace, Enter and Escape keys also arrive
    // as characters on some systems) are keys, never text.
    if (character < 0x20 || character == 0x7f || character > 0x10ffff ||
        (character >= 0xd800 && character <= 0xdfff))
        return;
    // A full box drops the character but still shows the cursor.
    if (maxChars > 0 && text.CharCount() >= maxChars) {
        ResetBlink();
        return;
    }
    if (cursor >= text.CharCount())
        text.AppendUnicode(character);
    else
        text.InsertUnicodeAt(cursor, character);
    cursor = std::min(text.CharCount(), cursor + 1);
}

// A press acts at once and sets the timer to 0.5 s; when that runs out, the held key repeats every
// 0.05 s. It acts at most once per frame, so longer frames mean fewer repeats. Release zeroes the
// timer.
bool cTextInputBox::KeyActs(const TextInputFrame& frame, int key, float& timer)
{
    bool repeats = false;
    if (frame.keyDown[key]) {
        if (timer > 0) {
            timer -= frame.frameSeconds;
            if (timer <= 0) {
                timer = kRepeatPeriod;
                repeats = true;
            }
        }
    } else {
        timer = 0;
    }
    const bool acts = frame.Pressed(key) || repeats;
    if (acts && timer <= 0)
        timer = kFirstRepeat;
    return acts;
}

void cTextInputBox::Update(const TextInputFrame& frame, DropEditBoxFocus dropFocus)
{
    if (!active)
        return;
    // The text is a public field and may have become shorter since the last frame, so the cursor
    // is checked before it is used as an index.
    ClampCursor();

    // Runs before the Enter test, so a character arriving in the same frame is kept. A change to 0
    // is dropped as a control character.
    if (frame.lastChar != frame.lastCharBefore)
        TypeCharacter(frame.lastChar);

    if (frame.Pressed(kKeyEnter)) {
        active = false;
        cancelled = false;
        return;  // the entered text is final: no later key of this frame edits it
    }
    if (frame.Pressed(kKeyEscape)) {
        text.SetStr("");
        cursor = 0;
        cancelled = true;
        active = false;
        // Called last, so the hook finds the box already closed and emptied.
        if (dropFocus)
            dropFocus();
        return;
    }

    if (KeyActs(frame, kKeyBackspace, backspaceTimer)) {
        if (cursor > 0) {
            // With "abc" and the cursor at 2, this removes the 'b' and leaves the cursor at 1.
            text.DeleteCharAt(cursor - 1);
            --cursor;
        }
        ResetBlink();
    }
    if (KeyActs(frame, kKeyDelete, deleteTimer)) {
        if (cursor < text.CharCount())
            text.DeleteCharAt(cursor);
    }
    if (KeyActs(frame, kKeyLeft, leftTimer)) {
        cursor = std::max(0, cursor - 1);
        ResetBlink();
    }
    if (KeyActs(frame, kKeyRight, rightTimer)) {
        cursor = std::min(text.CharCount(), cursor + 1);
        ResetBlink();
    }

    if (frame.Pressed(kKeyEnd)) {
        cursor = text.CharCount();
        ResetBlink();
    }
    if (frame.Pressed(kKeyHome)) {
        cursor = 0;
        ResetBlink();
    }
}

void cTextInputBox::AdvanceBlink(float frameSeconds)
{
    blinkTimer -= frameSeconds;
    if (blinkTimer <= 0) {
        cursorVisible = cursorVisible ? 0 : 1;
        // The timer restarts in full, so a long frame flips the cursor only once.
        blinkTimer = blinkPeriod;
    }
}

// Keys without a repeat give 0, as does a repeating key that is not held.
float cTextInputBox::RepeatTimer(int key) const
{
    switch (key) {
    case kKeyBackspace: return backspaceTimer;
    case kKeyDelete: return deleteTimer;
    case kKeyLeft: return leftTimer;
    case kKeyRight: return rightTimer;
    default: return 0;
    }
}
