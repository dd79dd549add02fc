/*
 * Builds, places and draws the text input box from one shared set of four sprites and a text.
 * Install only hands the functions to the platform's hooks; the pieces come into being when the
 * creation hook runs, and placing or drawing before that does nothing. Placing stores the layout,
 * and each later draw clips and scrolls by that stored copy. The typed string is owned by the
 * input box and copied into the text object on placing and again on every draw.
 */
#include "engine/text/TextInputPieces.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/renderer/RendererGL.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"

namespace {

// The text object holds this many characters before it has to grow.
constexpr uint32_t kTextCapacity = 30;

struct Pieces {
    cSprite2D* cursor = nullptr;
    cSprite2D* box = nullptr;
    cSprite2D* border = nullptr;
    cSprite2D* dimming = nullptr;
    cTextBlock* text = nullptr;
    TextInputLayout layout;
};

// The set is constructed on the first call, so no order of static initialisation between source
// files matters. Its pointers stay null until CreatePieces fills them.
Pieces& ThePieces()
{
    static Pieces pieces;
    return pieces;
}

bool ReadMetrics(TextInputMetrics& metrics)
{
    using E = EngineCommands;
    metrics.virtualWidth = static_cast<float>(E::GetVirtualWidth());
    metrics.virtualHeight = static_cast<float>(E::GetVirtualHeight());
    metrics.viewportWidth = static_cast<float>(E::viewportWidth);
    metrics.viewportHeight = static_cast<float>(E::viewportHeight);
    metrics.borderX = E::borderX;
    metrics.borderY = E::borderY;
    return true;
}

void Paint(cSprite2D* sprite, const std::uint8_t (&colour)[4])
{
    sprite->SetColor(colour[0], colour[1], colour[2], colour[3]);
}

void Put(cSprite2D* sprite, const TextInputRect& rect)
{
    sprite->SetSize(rect.width, rect.height);
    sprite->SetPosition(rect.x, rect.y);
}

cSprite2D* MakeSprite(const std::uint8_t (&colour)[4])
{
    cSprite2D* sprite = new cSprite2D();
    sprite->FixToScreen(true);
    Paint(sprite, colour);
    return sprite;
}

// Cursor, box and border for the current display.
void PlaceSprites(Pieces& pieces, const TextInputLayout& layout)
{
    // DrawBox reads the clip rectangle and the scroll scale from this copy, so it has to change
    // together with the sprites or the text would be clipped to a box drawn elsewhere.
    pieces.layout = layout;
    Put(pieces.cursor, layout.cursor);
    Put(pieces.box, layout.box);
    Put(pieces.border, layout.border);
}

void CreatePieces()
{
    Pieces& pieces = ThePieces();
    // The text pointer doubles as the "already made" flag. Without this test a second call would
    // overwrite the pointers and leak all five objects.
    if (pieces.text)
        return;
    TextInputMetrics metrics;
    ReadMetrics(metrics);
    const TextInputLayout layout = ComputeTextInputLayout(metrics);

    pieces.cursor = MakeSprite(TextInputColours::cursor);
    pieces.box = MakeSprite(TextInputColours::box);
    pieces.border = MakeSprite(TextInputColours::border);
    PlaceSprites(pieces, layout);

    pieces.text = new cTextBlock(kTextCapacity);
    pieces.text->FixToScreen(true);
    pieces.text->SetPosition(layout.homeX, layout.homeY);
    const std::uint8_t (&ink)[4] = TextInputColours::text;
    pieces.text->SetColor(ink[0], ink[1], ink[2], ink[3]);
    pieces.text->SetSpacing(0);
    // The box clips the text itself while drawing it.
    pieces.text->SetExternalScissor(true);

    pieces.dimming = MakeSprite(TextInputColours::dimming);
    Put(pieces.dimming, layout.dimming);
}

// Opening the box: the display may have changed since the pieces were made.
void PlacePieces(const TextInputLayout& layout)
{
    Pieces& pieces = ThePieces();
    if (!pieces.text)
        return;
    // The dimming is left out here because DrawBox places it anew each time.
    PlaceSprites(pieces, layout);
    cTextBlock* text = pieces.text;
    text->SetString(TheTextInputBox().text);
    // Going back to the home position also discards any scrolling left from the previous time the
    // box was open.
    text->SetPosition(layout.homeX, layout.homeY);
    const std::uint8_t (&ink)[4] = TextInputColours::text;
    text->SetColor(ink[0], ink[1], ink[2], ink[3]);
    text->SetSpacing(0);
    text->SetSize(layout.textSize);
}

// The character whose place the cursor takes: the one at the cursor, or the
// last one when the cursor is at the end; -1 for an empty text.
int CursorCharacter(const cTextInputBox& box, int count)
{
    if (count <= 0)
        return -1;
    // With 5 characters, cursor 2 gives 2, while cursor 5 (behind the last one) gives 4.
    return (box.cursor >= 0 && box.cursor < count) ? box.cursor : count - 1;
}

// The cursor's x relative to the text's x.
float CursorOffset(const cTextBlock& text, int index, int count)
{
    if (count <= 0)
        return 0;
    const uint32_t at = static_cast<uint32_t>(index);
    // A cursor on a character takes that character's left edge; any other index takes the right
    // edge of the last one. With 5 characters, index 2 gives the x of character 2, and index 5
    // gives the x of character 4 plus its width.
    if (index >= 0 && index < count)
        return text.GetCharX(at);
    const uint32_t last = static_cast<uint32_t>(count - 1);
    return text.GetCharX(last) + text.GetCharWidth(last);
}

// The box's rectangle in device pixels as the renderer's scissor wants it:
// from the bottom on screen, from the top of an image being drawn into.
void ClipToBox(const TextInputRect& box)
{
    using E = EngineCommands;
    const float top = box.y;
    const float bottom = box.y + box.height;
    const float firstY = E::renderToImageActive ? top : bottom;
    const float lastY = E::renderToImageActive ? bottom : top;
    const int left = E::VirtualToPixelX(box.x);
    const int right = E::VirtualToPixelX(box.x + box.width);
    const int first = E::VirtualToPixelY(firstY);
    const int last = E::VirtualToPixelY(lastY);
    // Both edges are converted to pixels before subtracting, so the size agrees with the rounded
    // edges instead of being rounded on its own.
    RendererGL::SetScissor(left, first, right - left, last - first);
}

void DrawBox(cTextInputBox& box)
{
    Pieces& pieces = ThePieces();
    if (!pieces.text)
        return;
    using E = EngineCommands;
    // With the depth test off, the drawing order alone decides what is on top: dimming, border,
    // box, text, then cursor. It is set to 1 at the end, whatever it was before.
    RendererGL::SetDepthTest(0);

    TextInputMetrics metrics;
    ReadMetrics(metrics);
    // Recomputed from the current display on every draw, whereas the other sprites keep the layout
    // of the last placing.
    Put(pieces.dimming, ComputeTextInputLayout(metrics).dimming);
    pieces.dimming->Draw();
    pieces.border->Draw();
    pieces.box->Draw();

    const TextInputRect& rect = pieces.layout.box;
    // Has to come before the text is drawn, since the text was created with an external scissor
    // and relies on this one.
    ClipToBox(rect);

    cTextBlock& text = *pieces.text;
    // The string goes in before anything is measured, because the length and character positions
    // below must describe what is typed now.
    text.SetString(box.text);
    const int count = static_cast<int>(text.GetLength());
    const int index = box.cursor;
    // The scrolled x stays in the text object, so each frame scrolls on from where the last one
    // ended, not from the home position.
    const float scrolled = ScrollTextInputX(text.GetX(), CursorOffset(text, index, count), rect, pieces.layout.sy);
    if (scrolled != text.GetX())
        text.SetPosition(scrolled, text.GetY());
    text.Draw();

    // Blinking advances before the visibility test, so this frame's time already counts for the
    // cursor drawn below.
    box.AdvanceBlink(E::frameTime);
    if (box.cursorVisible) {
        // At the end of the text the cursor takes its height from the last character and its x
        // from that character's right edge. For an empty text the index is -1 and both offsets are
        // 0, which puts the cursor at the text's own position.
        const int at = CursorCharacter(box, count);
        const float cursorX = text.GetX() + CursorOffset(text, index, count);
        const float cursorY = text.GetY() + (at >= 0 ? text.GetCharY(static_cast<uint32_t>(at)) : 0.0f);
        pieces.cursor->SetPosition(cursorX, cursorY);
        pieces.cursor->Draw();
    }
    RendererGL::SetDepthTest(1);
}

} // namespace

namespace TextInputPieces {

void Install()
{
    // Storing function pointers creates no sprite or text, so this can run during static
    // initialisation, before there is anything to draw with.
    GetPlatformStartHooks().createTextInput = &CreatePieces;
    TextInputHooks& hooks = GetTextInputHooks();
    hooks.readMetrics = &ReadMetrics;
    hooks.placePieces = &PlacePieces;
    hooks.draw = &DrawBox;
}

cTextBlock* Text() { return ThePieces().text; }
cSprite2D* Cursor() { return ThePieces().cursor; }
cSprite2D* Box() { return ThePieces().box; }
cSprite2D* Border() { return ThePieces().border; }
cSprite2D* Dimming() { return ThePieces().dimming; }

} // namespace TextInputPieces
