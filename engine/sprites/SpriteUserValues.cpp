// The sprite's indexed user values: up to 128 integers, floats and texts,
// each kind in its own array that grows by half its count as indexes come.

#include <algorithm>
#include <memory>

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"

namespace {

// The slot count an array grows to so that it holds index: half as much
// again (at least 4 slots), and further when the index lies beyond that,
// never more than the limit.
int32_t GrownCount(int32_t count, int index)
{
    int32_t grown = std::max(count + count / 2, 4);
    grown = std::max(grown, index + 1);
    return std::min(grown, cSprite2D::kMaxUserValues);
}

// Makes slot index of an array of count values exist, keeping the values
// and leaving new slots at their default. False for an index the sprite
// cannot hold (negative, or 128 and above), which the caller has reported.
template <typename T>
bool EnsureSlot(std::unique_ptr<T[]>& values, int32_t& count, int index)
{
    if (index < 0 || index >= cSprite2D::kMaxUserValues) return false;
    if (index < count) return true;
    const int32_t grown = GrownCount(count, index);
    auto replacement = std::make_unique<T[]>(static_cast<size_t>(grown));
    for (int32_t i = 0; i < count; ++i) replacement[i] = std::move(values[i]);
    values = std::move(replacement);
    count = grown;
    return true;
}

} // namespace

void cSprite2D::SetUserInt(int index, int32_t value)
{
    if (index >= kMaxUserValues) {
        EngineCommands::ReportError(Utf8String("Cannot store more than 128 integers in a sprite"));
        return;
    }
    if (!EnsureSlot(userInts, userIntCount, index)) return;
    userInts[index] = value;
}

void cSprite2D::SetUserFloat(int index, float value)
{
    if (index >= kMaxUserValues) {
        EngineCommands::ReportError(Utf8String("Cannot store more than 128 floats in a sprite"));
        return;
    }
    if (!EnsureSlot(userFloats, userFloatCount, index)) return;
    userFloats[index] = value;
}

void cSprite2D::SetUserString(int index, const Utf8String& value)
{
    if (index >= kMaxUserValues) {
        EngineCommands::ReportError(Utf8String("Cannot store more than 128 strings in a sprite"));
        return;
    }
    if (!EnsureSlot(userStrings, userStringCount, index)) return;
    userStrings[index].SetStr(value);
}

int32_t cSprite2D::GetUserInt(int index) const
{
    if (index < 0 || index >= userIntCount) return 0;
    return userInts[index];
}

float cSprite2D::GetUserFloat(int index) const
{
    if (index < 0 || index >= userFloatCount) return 0.0f;
    return userFloats[index];
}

const Utf8String& cSprite2D::GetUserString(int index) const
{
    static const Utf8String empty;
    if (index < 0 || index >= userStringCount) return empty;
    return userStrings[index];
}
