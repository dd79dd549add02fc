#pragma once
// The engine's edit box: a text entry field made of a border, a background,
// a text and a blinking cursor, which takes the keyboard while it has the
// focus. The three sprites and the text are owned by the box, never entered
// in the sprite manager's list: the box itself is the list entry and draws
// its pieces.
//
// The object is spread over several files by concern:
//   EditBoxWidget.cpp   construction, setters, sizes, layout, focus
//   EditBoxInput.cpp    the per-frame keyboard update, cursor placing by a
//                       point, hit test
//   EditBoxDraw.cpp     drawing, clipping, scrolling, blinking, and the
//                       box's entry in the sprite manager's draw list
//   EditBoxCommands.cpp the commands that address boxes by ID

#include <cstdint>
#include <memory>

#include "engine/base/Utf8String.h"

class cFontFace;
class cImageTexture;
class cSprite2D;
class cTextBlock;

class cEditBoxWidget {
public:
    /// The one message a box without extended characters shows, once.
    static constexpr const char* kExtendedCharsMessage =
        "This edit box does not support extended characters, use SetEditBoxExtendedFontImage to add this";

    cEditBoxWidget();
    ~cEditBoxWidget();
    cEditBoxWidget(const cEditBoxWidget&) = delete;
    cEditBoxWidget& operator=(const cEditBoxWidget&) = delete;

    // ---- setters (EditBoxWidget.cpp) ----

    void SetID(uint32_t newId) { id = newId; }
    void SetPosition(float newX, float newY);
    void SetSize(float newWidth, float newHeight);
    void SetDepth(int32_t newDepth);
    void SetBorderSize(float size);
    void SetBorderColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    void SetBackgroundColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    void SetTextColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetCursorColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetFontImage(cImageTexture* image);
    void SetExtendedFontImage(cImageTexture* image);
    void SetFont(cFontFace* face);
    void SetTextSize(float size);
    void SetActive(bool value) { active = value; }
    void SetVisible(bool value) { visible = value; }
    /// Returns the value given.
    bool SetFocus(bool focus);
    void SetCursorPosition(int32_t position);
    void SetBorderImage(cImageTexture* image);
    void SetBackgroundImage(cImageTexture* image);
    void SetCursorBlinkTime(float seconds);
    void SetCursorWidth(float cursorWidth);
    void SetText(const char* newText);
    void SetMaxChars(uint32_t count) { maxChars = count; }
    void SetMaxLines(uint32_t count) { maxLines = count; }
    void SetMultiLine(bool multi);
    void SetWrapMode(int32_t mode);
    void SetScissor(float x1, float y1, float x2, float y2);
    void FixToScreen(bool fixed);
    void SetPassword(bool value) { password = value; }
    void SetOptionFlag(bool value) { optionFlag = value; }
    /// Border, background and text placed for the position, size, border
    /// and text size.
    void UpdateLayout();

    // ---- input (EditBoxInput.cpp) ----

    /// Places the cursor at the character nearest a point given in world
    /// coordinates (a pointer press), and restarts the blink.
    void SetCursorFromPoint(float pointX, float pointY);
    /// Whether a world point lies on the box, border included.
    bool HitTest(float pointX, float pointY);
    /// One frame of keyboard input; only a focused, active, visible box
    /// does anything.
    void Update();

    // ---- drawing (EditBoxDraw.cpp) ----

    void Draw();
    /// Enters the box in the engine's sprite manager as a kind-4 entry, or
    /// takes it out again.
    void AddToManager();
    void RemoveFromManager();

    // ---- queries ----

    /// A new NUL-terminated copy of the text, freed with
    /// EngineCommands::FreeMemory.
    char* GetText() const;
    const Utf8String& GetTextString() const { return text; }
    uint32_t GetID() const { return id; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetZ() const { return z; }
    int32_t GetDepth() const { return depth; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    float GetBorderSize() const { return borderSize; }
    float GetTextSize() const { return textSize; }
    bool HasFocus() const { return hasFocus; }
    bool GetActive() const { return active; }
    bool GetVisible() const { return visible; }
    bool GetChanged() const { return changed; }
    void ClearChanged() { changed = false; }
    bool GetMultiLine() const { return multiLine; }
    bool GetFixedToScreen() const { return fixedToScreen; }
    bool GetPassword() const { return password; }
    bool GetOptionFlag() const { return optionFlag; }
    bool HasExtendedFontImage() const { return hasExtendedImage; }
    bool GetExtendedMessageShown() const { return extendedMessageShown; }
    int32_t GetWrapMode() const { return wrapMode; }
    uint32_t GetFontFlags() const { return fontFlags; }
    int32_t GetCursorPosition() const { return cursor; }
    float GetBlinkTime() const { return blinkTime; }
    bool GetCursorShown() const { return cursorShown != 0; }
    uint32_t GetMaxChars() const { return maxChars; }
    uint32_t GetMaxLines() const { return maxLines; }
    int GetLineCount() const;
    bool HasScissor() const { return scissorMinX != scissorMaxX && scissorMinY != scissorMaxY; }
    /// The owned pieces, for drawing tests; never to be kept.
    cSprite2D* GetCursorSprite() const { return cursorSprite.get(); }
    cSprite2D* GetBorderSprite() const { return borderSprite.get(); }
    cSprite2D* GetBackgroundSprite() const { return backgroundSprite.get(); }
    cTextBlock* GetTextBlock() const { return textBlock.get(); }

    /// The box that last took the focus; null when none.
    static cEditBoxWidget* GetFocusedBox() { return focusedBox; }
    /// The font image of boxes without one of their own ("/Arial.png").
    static cImageTexture* GetDefaultFontImage() { return defaultFontImage; }

    static constexpr uint32_t kFontFlagDefaultTrueType = 0x1;

    /// Every live box, newest first (as for sprites and texts: a box stays
    /// reachable for as long as it lives, whoever owns it).
    static cEditBoxWidget* FirstBox() { return listHead; }
    cEditBoxWidget* NextBox() const { return listNext; }

private:
    // EditBoxWidget.cpp
    void ApplyWrapWidth();
    void SizeCursor();
    void RestartBlink();
    void LoseFocus();

    // EditBoxInput.cpp
    void PlaceCursorAt(float pointX, float pointY);
    void TypeCharacter(uint32_t code);
    void PressEnter();
    void RunRepeatingKeys();
    void RunKeyAction(int key);
    void RunHomeAndEnd();
    /// True when the box should now tell that it dropped characters.
    bool StripExtendedCharacters();
    void ClampCursor();
    bool HasRoomForCharacter() const;

    // EditBoxDraw.cpp
    void ScrollToCursor();
    void DrawCursor();
    bool CursorPoint(float extraLineSpacing, float xNudge, float& outX, float& outY) const;

    uint32_t id = 0;
    float x = 0.0f, y = 0.0f;
    float z = 0.001f;
    int32_t depth = 10;
    float width = 150.0f, height = 18.0f;
    float borderSize = 1.0f;
    bool hasFocus = false;
    Utf8String text;
    bool active = true;
    bool visible = true;
    float textSize = 14.4f;
    bool multiLine = false;
    bool fixedToScreen = false;
    bool password = false;
    bool optionFlag = true;
    bool hasExtendedImage = false;
    bool extendedMessageShown = false;
    int32_t wrapMode = 0;
    bool changed = false;
    uint32_t fontFlags = 0;
    int32_t cursor = 0;
    float blinkTimer = 0.0f;
    float blinkTime = 0.6f;
    int32_t cursorShown = 1;
    uint32_t maxChars = 0;
    uint32_t maxLines = 0;
    float scissorMinX = 0.0f, scissorMinY = 0.0f, scissorMaxX = 0.0f, scissorMaxY = 0.0f;
    std::unique_ptr<cSprite2D> cursorSprite;
    std::unique_ptr<cSprite2D> borderSprite;
    std::unique_ptr<cSprite2D> backgroundSprite;
    std::unique_ptr<cTextBlock> textBlock;
    bool inManager = false;
    cEditBoxWidget* listPrevious = nullptr;
    cEditBoxWidget* listNext = nullptr;

    static inline cEditBoxWidget* listHead = nullptr;
    static inline cEditBoxWidget* focusedBox = nullptr;
    static inline cImageTexture* defaultFontImage = nullptr;
};
