/*
 * Writes the active properties of a character tween, sampled at the time's fraction, to one
 * character through the text's per-character setters.
 */
#include "engine/tween/TweenChar.h"

#include "engine/text/TextBlock.h"

void TweenChar::Update(float time, void* target, int32_t charIndex)
{
    auto* text = static_cast<cTextBlock*>(target);
    if (!text)
        return;
    const float t = FractionAt(time);
    // A negative index becomes one far beyond any text's capacity.
    const auto index = static_cast<uint32_t>(charIndex);

    // Each property is tested on its own, so tweens with different active properties can share a
    // character without overwriting each other.
    if (floats_[kX].IsActive())
        text->SetCharX(index, floats_[kX].At(t));
    if (floats_[kY].IsActive())
        text->SetCharY(index, floats_[kY].At(t));
    if (floats_[kAngle].IsActive())
        text->SetCharAngle(index, floats_[kAngle].At(t));

    if (ints_[kRed].IsActive())
        text->SetCharRed(index, static_cast<uint32_t>(ints_[kRed].At(t)));
    if (ints_[kGreen].IsActive())
        text->SetCharGreen(index, static_cast<uint32_t>(ints_[kGreen].At(t)));
    if (ints_[kBlue].IsActive())
        text->SetCharBlue(index, static_cast<uint32_t>(ints_[kBlue].At(t)));
    if (ints_[kAlpha].IsActive())
        text->SetCharAlpha(index, static_cast<uint32_t>(ints_[kAlpha].At(t)));
}
