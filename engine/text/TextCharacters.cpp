// Per-character setters and getters. Indices are unsigned, so a negative
// index from a caller is out of range as well; the limit is the capacity
// except for bold and the character code, which look at the string.
#include "engine/sprites/Sprite2D.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

} // namespace

// Takes coordinates relative to the text's origin. GlyphLeft and GlyphTop shift the sprite from
// the character's place to its glyph image: with the text at x 100, charX 20 and a GlyphLeft of 3,
// the sprite goes to 123.
void cTextBlock::SetCharPosition(uint32_t index, float charX, float charY)
{
    if (index >= capacity)
        return;
    sprites[index]->SetPosition(x + charX + GlyphLeft(index), y + charY + GlyphTop(index));
}

void cTextBlock::SetCharX(uint32_t index, float charX)
{
    if (index >= capacity)
        return;
    sprites[index]->SetX(x + charX + GlyphLeft(index));
}

void cTextBlock::SetCharY(uint32_t index, float charY)
{
    if (index >= capacity)
        return;
    sprites[index]->SetY(y + charY + GlyphTop(index));
}

void cTextBlock::SetCharAngle(uint32_t index, float degrees)
{
    // The index check is left to the radians version.
    SetCharAngleRad(index, degrees * kDegreesToRadians);
}

void cTextBlock::SetCharAngleRad(uint32_t index, float radians)
{
    if (index >= capacity)
        return;
    sprites[index]->SetAngleRad(radians);
}

void cTextBlock::SetCharColor(uint32_t index, uint32_t newRed, uint32_t newGreen, uint32_t newBlue,
                              uint32_t newAlpha)
{
    if (index >= capacity)
        return;
    // Writes to the sprite alone; the text's own red, green, blue and alpha fields stay as they
    // are.
    sprites[index]->SetColor(newRed, newGreen, newBlue, newAlpha);
}

void cTextBlock::SetCharRed(uint32_t index, uint32_t value)
{
    if (index < capacity)
        sprites[index]->SetRed(value);
}

void cTextBlock::SetCharGreen(uint32_t index, uint32_t value)
{
    if (index < capacity)
        sprites[index]->SetGreen(value);
}

void cTextBlock::SetCharBlue(uint32_t index, uint32_t value)
{
    if (index < capacity)
        sprites[index]->SetBlue(value);
}

void cTextBlock::SetCharAlpha(uint32_t index, uint32_t value)
{
    if (index < capacity)
        sprites[index]->SetAlpha(value);
}

void cTextBlock::SetCharBold(uint32_t index, bool bold)
{
    // The length bounds the CharAt read below, the capacity bounds the per-slot arrays.
    if (index >= GetLength() || index >= capacity)
        return;
    const uint8_t before = charFlags[index];
    if (bold)
        charFlags[index] |= kCharBold;
    else
        charFlags[index] &= uint8_t(~kCharBold);
    // The flag is already stored here, so a text without a size face remembers it while its
    // picture stays the same. An unchanged flag skips the new layout.
    if (charFlags[index] == before || !sizeFace)
        return;
    const uint32_t code = string.CharAt(int32_t(index));
    if (code < 32)
        return;
    // The text-wide flag is bit 0x2, so it is turned into 1 to match kCharBold. Either source
    // gives style 1; clearing a character's flag in a bold text therefore still shows it bold.
    const uint32_t style = (charFlags[index] & kCharBold) | ((flags & kFlagBold) ? 1u : 0u);
    ShowGlyph(index, code, style);
    sprites[index]->SetUVBorder(0.0f);
    // Places every character again, since a glyph of another style can differ in width. Positions
    // set through SetCharPosition do not survive this.
    Layout();
}

float cTextBlock::GetCharX(uint32_t index) const
{
    if (index >= capacity)
        return 0.0f;
    // Undoes the sum in SetCharX: a sprite at 123 in a text at 100 with a GlyphLeft of 3 gives 20.
    return sprites[index]->GetX() - x - GlyphLeft(index);
}

float cTextBlock::GetCharY(uint32_t index) const
{
    if (index >= capacity)
        return 0.0f;
    return sprites[index]->GetY() - y - GlyphTop(index);
}

float cTextBlock::GetCharWidth(uint32_t index) const
{
    return Advance(index);
}

float cTextBlock::GetCharAngle(uint32_t index) const
{
    return index < capacity ? sprites[index]->GetAngle() : 0.0f;
}

float cTextBlock::GetCharAngleRad(uint32_t index) const
{
    return index < capacity ? sprites[index]->GetAngleRad() : 0.0f;
}

uint32_t cTextBlock::GetCharRed(uint32_t index) const
{
    return index < capacity ? sprites[index]->GetRed() : 0;
}

uint32_t cTextBlock::GetCharGreen(uint32_t index) const
{
    return index < capacity ? sprites[index]->GetGreen() : 0;
}

uint32_t cTextBlock::GetCharBlue(uint32_t index) const
{
    return index < capacity ? sprites[index]->GetBlue() : 0;
}

uint32_t cTextBlock::GetCharAlpha(uint32_t index) const
{
    return index < capacity ? sprites[index]->GetAlpha() : 0;
}

uint32_t cTextBlock::GetChar(uint32_t index)
{
    if (index >= GetLength())
        return 0;
    // Higher bits are lost: U+0141 returns 0x41, the same as 'A', and U+0100 returns 0, just like
    // an index past the end.
    return string.CharAt(int32_t(index)) & 0xFF;
}
