// The setters of a text and of its characters: look the text up, report a
// missing one, hand the values over.
#include "engine/core/EngineCommands.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextCommandSupport.h"

using TextCommandSupport::WithText;

// Null is turned into an empty string and still set, so it replaces the old string. CreateText
// differs: there a null string skips SetString altogether.
void EngineCommands::SetTextString(std::uint32_t textID, const char* text)
{
    WithText(textID, [&](cTextBlock& t) { t.SetString(text ? text : ""); });
}

// The lambda captures the arguments by reference. That holds because WithText runs it before
// returning and keeps no copy; the setters below rely on the same thing.
void EngineCommands::SetTextPosition(std::uint32_t textID, float x, float y)
{
    WithText(textID, [&](cTextBlock& t) { t.SetPosition(x, y); });
}

void EngineCommands::SetTextX(std::uint32_t textID, float x)
{
    WithText(textID, [&](cTextBlock& t) { t.SetX(x); });
}

void EngineCommands::SetTextY(std::uint32_t textID, float y)
{
    WithText(textID, [&](cTextBlock& t) { t.SetY(y); });
}

// Takes degrees, so a half turn is 180; SetTextAngleRad takes about 3.14159 for the same turn.
void EngineCommands::SetTextAngle(std::uint32_t textID, float degrees)
{
    WithText(textID, [&](cTextBlock& t) { t.SetAngle(degrees); });
}

void EngineCommands::SetTextAngleRad(std::uint32_t textID, float radians)
{
    WithText(textID, [&](cTextBlock& t) { t.SetAngleRad(radians); });
}

// For a text with a font face, PrepareForDrawing calls SetSize again with the requested size
// whenever the display scale changes, so callers need not repeat this command then.
void EngineCommands::SetTextSize(std::uint32_t textID, float size)
{
    WithText(textID, [&](cTextBlock& t) { t.SetSize(size); });
}

void EngineCommands::SetTextSpacing(std::uint32_t textID, float spacing)
{
    WithText(textID, [&](cTextBlock& t) { t.SetSpacing(spacing); });
}

void EngineCommands::SetTextLineSpacing(std::uint32_t textID, float spacing)
{
    WithText(textID, [&](cTextBlock& t) { t.SetLineSpacing(spacing); });
}

void EngineCommands::SetTextDepth(std::uint32_t textID, int depth)
{
    WithText(textID, [&](cTextBlock& t) { t.SetDepth(depth); });
}

// Only values above 0 show the text, so -1 hides it. The bold and fix-to-screen commands test for
// nonzero instead, and there -1 switches the setting on.
void EngineCommands::SetTextVisible(std::uint32_t textID, int visible)
{
    WithText(textID, [&](cTextBlock& t) { t.SetVisible(visible > 0); });
}

// HitTest shows how the modes place the text: with 1 its X is the middle of the box, with 2 the
// right edge, and with other values the left edge.
void EngineCommands::SetTextAlignment(std::uint32_t textID, int mode)
{
    WithText(textID, [&](cTextBlock& t) { t.SetAlignment(mode); });
}

// The channels are passed on as full 32-bit numbers; this command neither clamps nor masks them,
// so limiting them is left to cTextBlock.
void EngineCommands::SetTextColor(std::uint32_t textID, std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    WithText(textID, [&](cTextBlock& t) { t.SetColor(red, green, blue, alpha); });
}

void EngineCommands::SetTextColorRed(std::uint32_t textID, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetRed(value); });
}

void EngineCommands::SetTextColorGreen(std::uint32_t textID, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetGreen(value); });
}

void EngineCommands::SetTextColorBlue(std::uint32_t textID, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetBlue(value); });
}

void EngineCommands::SetTextColorAlpha(std::uint32_t textID, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetAlpha(value); });
}

// This also changes how other values are read: the scissor corners of a fixed text are taken as
// screen coordinates, those of other texts as world coordinates that are converted at each draw.
void EngineCommands::FixTextToScreen(std::uint32_t textID, int fixed)
{
    WithText(textID, [&](cTextBlock& t) { t.FixToScreen(fixed != 0); });
}

void EngineCommands::SetTextMaxWidth(std::uint32_t textID, float width)
{
    WithText(textID, [&](cTextBlock& t) { t.SetMaxWidth(width); });
}

// The corners are left, top, right, bottom, and HitTest expects x1 below x2 and y1 below y2. Equal
// X values or equal Y values mean no scissor, so 0, 0, 0, 0 switches it off.
void EngineCommands::SetTextScissor(std::uint32_t textID, float x1, float y1, float x2, float y2)
{
    WithText(textID, [&](cTextBlock& t) { t.SetScissor(x1, y1, x2, y2); });
}

// One mode serves the whole text: it is applied with each batch of quads, not per character.
void EngineCommands::SetTextTransparency(std::uint32_t textID, int mode)
{
    WithText(textID, [&](cTextBlock& t) { t.SetTransparency(mode); });
}

void EngineCommands::SetTextBold(std::uint32_t textID, int bold)
{
    WithText(textID, [&](cTextBlock& t) { t.SetBold(bold != 0); });
}

// The index is handed on unchanged, as in the other character setters, so its range is the
// business of cTextBlock.
void EngineCommands::SetTextCharPosition(std::uint32_t textID, std::uint32_t index, float x, float y)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharPosition(index, x, y); });
}

void EngineCommands::SetTextCharX(std::uint32_t textID, std::uint32_t index, float x)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharX(index, x); });
}

void EngineCommands::SetTextCharY(std::uint32_t textID, std::uint32_t index, float y)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharY(index, y); });
}

// In degrees, like SetTextAngle, but for a single character.
void EngineCommands::SetTextCharAngle(std::uint32_t textID, std::uint32_t index, float degrees)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharAngle(index, degrees); });
}

void EngineCommands::SetTextCharAngleRad(std::uint32_t textID, std::uint32_t index, float radians)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharAngleRad(index, radians); });
}

// Sets all four channels of one character in one lookup; calling the single-channel commands
// instead would look the text up, and report a missing one, four times.
void EngineCommands::SetTextCharColor(std::uint32_t textID, std::uint32_t index, std::uint32_t red, std::uint32_t green,
                                      std::uint32_t blue, std::uint32_t alpha)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharColor(index, red, green, blue, alpha); });
}

void EngineCommands::SetTextCharColorRed(std::uint32_t textID, std::uint32_t index, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharRed(index, value); });
}

void EngineCommands::SetTextCharColorGreen(std::uint32_t textID, std::uint32_t index, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharGreen(index, value); });
}

void EngineCommands::SetTextCharColorBlue(std::uint32_t textID, std::uint32_t index, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharBlue(index, value); });
}

void EngineCommands::SetTextCharColorAlpha(std::uint32_t textID, std::uint32_t index, std::uint32_t value)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharAlpha(index, value); });
}

// Any nonzero value means bold, negative ones included, as in SetTextBold.
void EngineCommands::SetTextCharBold(std::uint32_t textID, std::uint32_t index, int bold)
{
    WithText(textID, [&](cTextBlock& t) { t.SetCharBold(index, bold != 0); });
}
