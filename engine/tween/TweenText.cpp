/*
 * Sets a text to its state at one moment of a tween: one fraction is computed from the time and
 * shared by all channels, and those that are inactive leave their property alone.
 */
#include "engine/tween/TweenText.h"

#include "engine/text/TextBlock.h"

void TweenText::Update(float time, void* target, int32_t /*charIndex*/)
{
    auto* text = static_cast<cTextBlock*>(target);
    if (!text)
        return;
    const float t = FractionAt(time);

    if (floats_[kX].IsActive())
        text->SetX(floats_[kX].At(t));
    if (floats_[kY].IsActive())
        text->SetY(floats_[kY].At(t));
    if (floats_[kAngle].IsActive())
        text->SetAngle(floats_[kAngle].At(t));
    if (floats_[kSize].IsActive())
        text->SetSize(floats_[kSize].At(t));
    if (floats_[kSpacing].IsActive())
        text->SetSpacing(floats_[kSpacing].At(t));
    if (floats_[kLineSpacing].IsActive())
        text->SetLineSpacing(floats_[kLineSpacing].At(t));

    // The setters take unsigned values, so a negative one wraps modulo 2^32: -1 arrives as
    // 4294967295.
    if (ints_[kRed].IsActive())
        text->SetRed(static_cast<uint32_t>(ints_[kRed].At(t)));
    if (ints_[kGreen].IsActive())
        text->SetGreen(static_cast<uint32_t>(ints_[kGreen].At(t)));
    if (ints_[kBlue].IsActive())
        text->SetBlue(static_cast<uint32_t>(ints_[kBlue].At(t)));
    if (ints_[kAlpha].IsActive())
        text->SetAlpha(static_cast<uint32_t>(ints_[kAlpha].At(t)));
}
