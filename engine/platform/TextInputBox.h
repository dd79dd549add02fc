#pragma once
// The engine-drawn box in which the user types a line of text: its editing
// state and the per-frame editing driven by the key and character tables.
//
// What this object does not own:
// - the key and character tables of the input family: each frame's view of
//   them arrives as a TextInputFrame;
// - the drawing: the box's sprites and text object belong to the sprite and
//   text families, which draw it through a TextInputDrawer (see
//   TextInputLayout.h for the geometry they use);
// - the edit boxes: Escape takes the focus from one through a hook.

#include <cstdint>

#include "engine/base/Utf8String.h"

/// One frame of the input tables as the box reads them. Key codes are the
/// engine's virtual key codes (0-255).
struct TextInputFrame {
    bool keyDown[256] = {};          // down now
    bool keyDownBefore[256] = {};    // down in the previous frame
    std::uint32_t lastChar = 0;      // the last character typed
    std::uint32_t lastCharBefore = 0;
    float frameSeconds = 0;          // the last frame's duration

    bool Pressed(int key) const { return keyDown[key] && !keyDownBefore[key]; }
};

class cTextInputBox {
public:
    static constexpr int kKeyBackspace = 8;
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyEscape = 27;
    static constexpr int kKeyEnd = 35;
    static constexpr int kKeyHome = 36;
    static constexpr int kKeyLeft = 37;
    static constexpr int kKeyRight = 39;
    static constexpr int kKeyDelete = 46;
    static constexpr float kFirstRepeat = 0.5f;
    static constexpr float kRepeatPeriod = 0.05f;

    /// Asked when Escape cancels the input: takes the focus from the edit
    /// box that has it, if any. Null: no edit boxes in this build.
    using DropEditBoxFocus = void (*)();

    // The text input state (active, cancelled, entered text, maximum
    // character count, blink period).
    bool active = false;
    bool cancelled = false;
    Utf8String text;
    int maxChars = 0;            // 0: no maximum
    float blinkPeriod = 0.6f;

    // The box's own editing state.
    std::int32_t cursor = 0;     // character index in the text
    std::int32_t cursorVisible = 1;
    float blinkTimer = 0;

    /// Opens the box with a text unless it is already open; the cursor goes
    /// to the end. Returns false when it was open already.
    bool Start(const char* initial);
    /// Replaces the entered text; the cursor stays where it was, or at the
    /// new end when the text became shorter.
    void Change(const char* replacement);
    /// Closes the box from outside, keeping the text.
    void Stop();
    /// One frame of editing; nothing unless active.
    void Update(const TextInputFrame& frame, DropEditBoxFocus dropFocus = nullptr);
    /// The drawing's blink step: counts the timer down and flips the cursor
    /// when it runs out.
    void AdvanceBlink(float frameSeconds);

    float RepeatTimer(int key) const;

private:
    void ResetBlink();
    void TypeCharacter(std::uint32_t character);
    // The key repeat of one key; true when the key acts this frame.
    bool KeyActs(const TextInputFrame& frame, int key, float& timer);
    void ClampCursor();

    float backspaceTimer = 0;
    float deleteTimer = 0;
    float leftTimer = 0;
    float rightTimer = 0;
};
