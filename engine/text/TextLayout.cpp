// Places the character sprites in lines (TextLineLayout.h does the line
// breaking) and turns them with the text.
#include <cmath>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextLineLayout.h"

// Gathers codes and advances, lets the line breaker call back with a pen position for each placed
// character, and moves that character's sprite there.
void cTextBlock::Layout()
{
    alignment = alignment < 0 ? 0 : (alignment > 2 ? 2 : alignment);
    // Each character needs a sprite, and there are capacity of them: 40 characters with room for
    // 30 lay out the first 30.
    const uint32_t count = GetLength() < capacity ? GetLength() : capacity;

    float sine = 0.0f;
    float cosine = 1.0f;
    float aspect = 1.0f;
    if (angle != 0.0f) {
        sine = std::sin(angle);
        cosine = std::cos(angle);
        aspect = EngineCommands::aspectCorrection;
    }

    TextLineSettings settings;
    settings.spacing = spacing;
    settings.lineSpacing = lineSpacing;
    settings.size = effectiveSize;
    settings.maxWidth = maxWidth;
    settings.alignment = alignment;

    // The codes and advances of the characters, read once per layout.
    static thread_local std::vector<uint32_t> codes;
    // The buffers keep their memory between calls, so a layout no longer than earlier ones on the
    // same thread allocates nothing.
    static thread_local std::vector<float> advances;
    codes.resize(count);
    advances.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        codes[i] = string.CharAt(int32_t(i));
        advances[i] = Advance(i);
    }

    const TextLineTotals totals =
        TextLineLayout::Run(codes.data(), advances.data(), count, settings, [&](uint32_t i, float pen, float line) {
            cSprite2D* sprite = sprites[i];
            const float left = GlyphLeft(i);
            const float top = GlyphTop(i);
            if (angle == 0.0f) {
                sprite->SetPosition(x + pen + left, y + line + top);
                return;
            }
            const float ox = sprite->GetOffsetX();
            const float oy = sprite->GetOffsetY();
            const float u = pen + left + ox;
            const float v = line + top + oy;
            // The sprite's offset point is turned around the text's anchor, then the offset is
            // taken off again because SetPosition expects the position without it. The sine terms
            // carry a length from one axis to the other, hence the aspect factor. For a quarter
            // turn with aspect 2 and no offsets, u = 10 moves the sprite 20 along y, and v = 10
            // moves it -5 along x.
            sprite->SetPosition(x + u * cosine - v * sine / aspect - ox, y + u * sine * aspect + v * cosine - oy);
        });
    totalWidth = totals.width;
    totalHeight = totals.height;
    lineCount = totals.lines;

    // Runs over the whole capacity, so sprites past the end of the current string get the angle
    // too.
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetAngleRad(angle);
}
