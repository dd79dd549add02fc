// Drawing an edit box: border and background, then the text and the cursor
// clipped to the box and scrolled so that the cursor stays in view; and the
// box's entry in the sprite manager's draw list.
#include <algorithm>

#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/renderer/RendererGL.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteDrawEntry.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "engine/text/TextBlock.h"

namespace {

using E = EngineCommands;

constexpr uint32_t kNewLine = 10;
// Edit boxes always draw with alpha blending.
constexpr int32_t kEditBoxTransparency = 1;

// A rectangle of the box's coordinates as the renderer's scissor: device
// pixels from the bottom edge, or from the top while drawing into an image.
void SetDeviceScissor(float x1, float y1, float x2, float y2, bool fixedToScreen)
{
    if (!fixedToScreen) {
        x1 = E::WorldToScreenX(x1);
        x2 = E::WorldToScreenX(x2);
        y1 = E::WorldToScreenY(y1);
        y2 = E::WorldToScreenY(y2);
    }
    const bool intoImage = E::renderToImageActive != 0;
    const int left = E::VirtualToPixelX(x1);
    const int right = E::VirtualToPixelX(x2);
    const int first = E::VirtualToPixelY(intoImage ? y1 : y2);
    const int last = E::VirtualToPixelY(intoImage ? y2 : y1);
    RendererGL::SetScissor(left, first, right - left, last - first);
}

void TeachManagerAboutEditBoxes()
{
    static bool taught = false;
    if (taught)
        return;
    taught = true;
    SpriteDrawKindCalls calls;
    calls.getDepth = [](const void* box) { return static_cast<const cEditBoxWidget*>(box)->GetDepth(); };
    calls.getTransparency = [](const void*) { return kEditBoxTransparency; };
    calls.draw = [](void* box) { static_cast<cEditBoxWidget*>(box)->Draw(); };
    SpriteDrawEntry::SetKindCalls(kDrawKindEditBox, calls);
}

} // namespace

void cEditBoxWidget::AddToManager()
{
    TeachManagerAboutEditBoxes();
    if (inManager)
        return;
    E::spriteManager.AddEditBox(this);
    inManager = true;
}

void cEditBoxWidget::RemoveFromManager()
{
    if (!inManager)
        return;
    E::spriteManager.RemoveEditBox(this);
    inManager = false;
}

void cEditBoxWidget::Draw()
{
    if (!visible)
        return;

    // A sprite's draw sets the renderer's scissor from its own (the
    // engine's when it has none); border and background carry the box's
    // scissor (SetScissor), converted to device pixels as the box would.
    borderSprite->Draw();
    backgroundSprite->Draw();

    // The cursor blinks only while the box is drawn.
    blinkTimer -= E::frameTime;
    if (blinkTimer <= 0.0f) {
        cursorShown = 1 - cursorShown;
        blinkTimer = blinkTime;
    }

    // Text and cursor stay inside the box; the border lies outside it.
    float clipX1 = x, clipY1 = y, clipX2 = x + width, clipY2 = y + height;
    if (HasScissor()) {
        if (x > scissorMaxX || scissorMinX > x + width || y > scissorMaxY || scissorMinY > y + height) {
            E::ApplyScissorRect();
            return;
        }
        clipX1 = std::max(clipX1, scissorMinX);
        clipY1 = std::max(clipY1, scissorMinY);
        clipX2 = std::min(clipX2, scissorMaxX);
        clipY2 = std::min(clipY2, scissorMaxY);
    }
    SetDeviceScissor(clipX1, clipY1, clipX2, clipY2, fixedToScreen);

    ScrollToCursor();
    if (password) {
        Utf8String stars;
        for (int32_t i = 0; i < text.CharCount(); ++i)
            stars.AppendAscii('*');
        textBlock->SetString(stars);
    } else {
        textBlock->SetString(text);
    }
    textBlock->Draw();

    if (cursorShown && hasFocus && active) {
        cursorSprite->SetScissor(clipX1, clipY1, clipX2, clipY2);
        DrawCursor();
    }
    E::ApplyScissorRect();
}

// Where the cursor stands by the text block's characters: before the
// character at the cursor, or after the last one. After a closing new line
// it starts the next line, extraLineSpacing further down. False when the
// text block has no characters (the point is then the text's position).
bool cEditBoxWidget::CursorPoint(float extraLineSpacing, float xNudge, float& outX, float& outY) const
{
    const cTextBlock& block = *textBlock;
    const int32_t count = int32_t(block.GetLength());
    outX = block.GetX();
    outY = block.GetY();
    if (cursor < 0)
        return count > 0;
    if (cursor < count) {
        outX += block.GetCharX(uint32_t(cursor)) + xNudge;
        outY += block.GetCharY(uint32_t(cursor));
        return true;
    }
    const uint32_t last = uint32_t(count - 1);
    outX += block.GetCharX(last) + block.GetCharWidth(last);
    outY += block.GetCharY(last);
    if (count > 0 && text.CharCount() > 0 && text.CharAtConst(text.CharCount() - 1) == kNewLine) {
        outX = block.GetX();
        outY += extraLineSpacing + textSize;
    }
    return count > 0;
}

void cEditBoxWidget::ScrollToCursor()
{
    float cursorX = 0.0f, cursorY = 0.0f;
    CursorPoint(0.0f, 0.0f, cursorX, cursorY);
    cTextBlock& block = *textBlock;
    float textX = block.GetX();
    float textY = block.GetY();

    if (!multiLine && wrapMode != 1) {
        const float margin = textSize / 5.0f;
        if (cursorX + margin > x + width)
            textX -= (cursorX + margin) - (x + width);
        else if (cursorX < x + textSize)
            textX = std::min(textX + (x + textSize - cursorX), x + margin / 2.0f);
    } else {
        if (cursorY + textSize > y + height)
            textY -= (cursorY + textSize - (y + height)) + textSize / 10.0f;
        else if (cursorY < y)
            textY += (y - cursorY) + textSize / 10.0f;
    }
    if (textX != block.GetX() || textY != block.GetY())
        block.SetPosition(textX, textY);
}

void cEditBoxWidget::DrawCursor()
{
    float cursorX = 0.0f, cursorY = 0.0f;
    CursorPoint(textBlock->GetLineSpacing(), -textSize / 20.0f, cursorX, cursorY);
    cursorSprite->SetPosition(cursorX, cursorY);
    cursorSprite->Draw();
}
