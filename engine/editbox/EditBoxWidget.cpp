// Construction, setters, sizes, layout and focus of an edit box.
#include "engine/editbox/EditBoxWidget.h"

#include <algorithm>

#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/PrintTextSettings.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"

namespace {

// Room the text starts with before it has to grow.
constexpr uint32_t kTextCapacity = 30;

// Every piece starts opaque at depth 10, the box's own default depth, so the parts agree before
// SetDepth is first called.
std::unique_ptr<cSprite2D> MakePiece(uint32_t red, uint32_t green, uint32_t blue)
{
    auto sprite = std::make_unique<cSprite2D>();
    sprite->SetColor(red, green, blue, 255);
    sprite->SetDepth(10);
    return sprite;
}

// The thinnest cursor still covers one device pixel.
float OneDevicePixel()
{
    return EngineCommands::GetVirtualPerPixelX();
}

} // namespace

cEditBoxWidget::cEditBoxWidget()
{
    // The new box goes in at the head of the list of live boxes, so walking from FirstBox meets
    // the newest first.
    listNext = listHead;
    if (listHead)
        listHead->listPrevious = this;
    listHead = this;

    // The first box constructed loads the default font image; later boxes share it and no box's
    // destructor frees it.
    if (!defaultFontImage)
        defaultFontImage = new cImageTexture("/Arial.png");

    cursorSprite = MakePiece(102, 213, 255);
    borderSprite = MakePiece(190, 190, 190);
    backgroundSprite = MakePiece(255, 255, 255);
    textBlock = std::make_unique<cTextBlock>(kTextCapacity);
    textBlock->SetColor(0, 0, 0, 255);
    textBlock->SetDepth(depth);
    // The box clips its text to itself while drawing it.
    textBlock->SetExternalScissor(true);
    textBlock->SetSize(textSize);
    SizeCursor();

    // The flag has to be settled before UpdateLayout runs, because the text's inset and letter
    // spacing depend on it.
    if (PrintTextSettings::Current().usesTrueType) {
        fontFlags |= kFontFlagDefaultTrueType;
        textBlock->SetFont(nullptr);
    } else {
        textBlock->SetFontImage(defaultFontImage);
    }
    UpdateLayout();
}

// The focus goes first so that focusedBox never points at a dead box, then the draw list entry,
// then the link in the list of live boxes. A box that was never entered in the manager passes
// RemoveFromManager without effect.
cEditBoxWidget::~cEditBoxWidget()
{
    if (focusedBox == this)
        SetFocus(false);
    RemoveFromManager();
    if (listPrevious)
        listPrevious->listNext = listNext;
    else
        listHead = listNext;
    if (listNext)
        listNext->listPrevious = listPrevious;
}

// ---- placing and sizing ----

void cEditBoxWidget::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    UpdateLayout();
}

void cEditBoxWidget::SetSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    // The box must be at least 1.2 times as high as its text. Height 10 with text size 14.4 needs
    // 17.28, so the text shrinks to 8, which needs only 9.6. SetTextSize does the layout and wrap
    // width itself, hence the early return.
    if (newHeight < textSize / 5.0f + textSize) {
        SetTextSize(newHeight - newHeight / 5.0f);
        return;
    }
    UpdateLayout();
    ApplyWrapWidth();
}

void cEditBoxWidget::SetTextSize(float size)
{
    if (size < 0.0f)
        size = 0.0f;
    // The same limit seen from the text's side: size 20 in a box 18 high would need 24, so it is
    // cut to 14.4.
    if (size * 1.2f > height)
        size = height * 0.8f;
    textSize = size;
    textBlock->SetSize(size);
    SizeCursor();
    UpdateLayout();
    ApplyWrapWidth();
}

void cEditBoxWidget::SetDepth(int32_t newDepth)
{
    depth = newDepth;
    // Depth 10 gives 0.001, the value z starts with.
    z = float(newDepth) / 10000.0f;
    cursorSprite->SetDepth(newDepth);
    borderSprite->SetDepth(newDepth);
    backgroundSprite->SetDepth(newDepth);
    textBlock->SetDepth(newDepth);
}

void cEditBoxWidget::SetBorderSize(float size)
{
    borderSize = size < 0.0f ? 0.0f : size;
    UpdateLayout();
}

void cEditBoxWidget::UpdateLayout()
{
    // Bitmap fonts have no margin of their own, so their text sits a tenth
    // of its size inside the box and its letters are spread by as much.
    const float inset = (fontFlags & kFontFlagDefaultTrueType) ? 0.0f : textSize / 10.0f;
    // The border is a full rectangle drawn before the background, which covers all but its rim. A
    // box 150 by 18 with border 1 gets a border sprite of 152 by 20, placed one unit up and left.
    borderSprite->SetSize(width + 2.0f * borderSize, height + 2.0f * borderSize);
    borderSprite->SetPosition(x - borderSize, y - borderSize);
    backgroundSprite->SetSize(width, height);
    backgroundSprite->SetPosition(x, y);
    // This puts the text back at its unscrolled place; ScrollToCursor shifts it again at the next
    // draw if the cursor would be out of view.
    textBlock->SetPosition(x + inset, y + inset);
    textBlock->SetSpacing(inset);
}

void cEditBoxWidget::ApplyWrapWidth()
{
    if (multiLine || wrapMode == 1)
        textBlock->SetMaxWidth(width - textSize / 5.0f);
    else
        textBlock->SetMaxWidth(0.0f);
}

void cEditBoxWidget::SizeCursor()
{
    // Size 14.4 gives a width of 0.576, raised to one device pixel where that is larger.
    cursorSprite->SetSize(std::max(textSize / 25.0f, OneDevicePixel()), textSize);
}

// The width lasts until the text size next changes, since SizeCursor then works it out afresh.
void cEditBoxWidget::SetCursorWidth(float cursorWidth)
{
    cursorSprite->SetSize(cursorWidth < 0.0f ? 0.0f : cursorWidth, cursorSprite->GetHeight());
}

// ---- look ----

void cEditBoxWidget::SetBorderColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    borderSprite->SetColor(red, green, blue, alpha);
}

void cEditBoxWidget::SetBackgroundColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    backgroundSprite->SetColor(red, green, blue, alpha);
}

void cEditBoxWidget::SetTextColor(uint32_t red, uint32_t green, uint32_t blue)
{
    textBlock->SetColor(red, green, blue, 255);
}

void cEditBoxWidget::SetCursorColor(uint32_t red, uint32_t green, uint32_t blue)
{
    cursorSprite->SetColor(red, green, blue, 255);
}

void cEditBoxWidget::SetBorderImage(cImageTexture* image)
{
    borderSprite->SetImage(image);
}

void cEditBoxWidget::SetBackgroundImage(cImageTexture* image)
{
    backgroundSprite->SetImage(image);
}

void cEditBoxWidget::SetFontImage(cImageTexture* image)
{
    textBlock->SetFontImage(image ? image : defaultFontImage);
}

void cEditBoxWidget::SetExtendedFontImage(cImageTexture* image)
{
    // Without an image of its own for extended characters, a box not using the default TrueType
    // font has non-ASCII characters stripped in Update.
    hasExtendedImage = image != nullptr;
    textBlock->SetExtendedFontImage(image ? image : defaultFontImage);
}

void cEditBoxWidget::SetFont(cFontFace* face)
{
    textBlock->SetFont(face);
}

void cEditBoxWidget::SetCursorBlinkTime(float seconds)
{
    // With a blink time of zero the cursor flips at every draw of a visible box.
    blinkTime = seconds < 0.0f ? 0.0f : seconds;
}

void cEditBoxWidget::FixToScreen(bool fixed)
{
    fixedToScreen = fixed;
    cursorSprite->FixToScreen(fixed);
    borderSprite->FixToScreen(fixed);
    backgroundSprite->FixToScreen(fixed);
    textBlock->FixToScreen(fixed);
}

void cEditBoxWidget::SetScissor(float x1, float y1, float x2, float y2)
{
    if (x1 == 0.0f && y1 == 0.0f && x2 == 0.0f && y2 == 0.0f) {
        scissorMinX = scissorMinY = scissorMaxX = scissorMaxY = 0.0f;
    } else {
        // Corners may come in any order: (100, 50, 20, 10) is kept as minimum 20, 10 and maximum
        // 100, 50.
        scissorMinX = std::min(x1, x2);
        scissorMaxX = std::max(x1, x2);
        scissorMinY = std::min(y1, y2);
        scissorMaxY = std::max(y1, y2);
    }
    // Border and background draw through their own scissor, which is the
    // box's (none unless it has one on both axes).
    if (HasScissor()) {
        borderSprite->SetScissor(scissorMinX, scissorMinY, scissorMaxX, scissorMaxY);
        backgroundSprite->SetScissor(scissorMinX, scissorMinY, scissorMaxX, scissorMaxY);
    } else {
        borderSprite->SetScissor(0.0f, 0.0f, 0.0f, 0.0f);
        backgroundSprite->SetScissor(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// ---- text and lines ----

void cEditBoxWidget::SetText(const char* newText)
{
    // Null counts as empty text. The character limit is not applied here; it only holds back typed
    // characters and new lines.
    text.SetStr(newText ? newText : "");
    cursor = text.CharCount();
    if (hasFocus)
        EngineCommands::PlatformChangeTextInput(text.GetStr());
}

void cEditBoxWidget::SetCursorPosition(int32_t position)
{
    // Positions count characters, not bytes, and the character count itself is valid: it stands
    // after the last one.
    cursor = std::clamp(position, 0, text.CharCount());
}

void cEditBoxWidget::SetMultiLine(bool multi)
{
    multiLine = multi;
    ApplyWrapWidth();
    // The same string again, so that the text lays out for the new mode.
    const Utf8String shown(textBlock->GetString());
    // In a password box this is the row of stars last drawn, so the change of mode does not put
    // the real text on show.
    textBlock->SetString(shown);
}

void cEditBoxWidget::SetWrapMode(int32_t mode)
{
    wrapMode = mode;
    ApplyWrapWidth();
}

char* cEditBoxWidget::GetText() const
{
    // The length is in bytes because one UTF-8 character can take several.
    return ReturnedText::Copy(text.GetStr(), size_t(text.ByteLength()));
}

int cEditBoxWidget::GetLineCount() const
{
    return textBlock->GetLineCount();
}

// ---- focus ----

bool cEditBoxWidget::SetFocus(bool focus)
{
    // Only a real loss of focus marks the box as changed, so RemoveFocusExcept can call this on
    // boxes that never had it without marking them.
    if (hasFocus && !focus)
        changed = true;
    hasFocus = focus;
    // The platform's focus hooks have nothing to do here: the box reads the
    // key tables itself.
    if (focus)
        focusedBox = this;
    else if (focusedBox == this)
        focusedBox = nullptr;
    // A box losing the focus clears focusedBox only if it is still the one named there, so a newer
    // holder is left alone.
    return focus;
}

void cEditBoxWidget::LoseFocus()
{
    SetFocus(false);
}

void cEditBoxWidget::RestartBlink()
{
    // The cursor stays visible for a full blink period after each restart, so it does not vanish
    // while the user types or moves it.
    cursorShown = 1;
    blinkTimer = blinkTime;
}
