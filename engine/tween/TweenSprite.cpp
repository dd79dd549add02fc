/*
 * Applies one moment of a tween to a sprite. The time becomes a fraction once, and each active
 * channel is evaluated at that fraction and passed to the sprite's setter. An inactive channel
 * makes no call.
 */
#include "engine/tween/TweenSprite.h"

#include "engine/sprites/Sprite2D.h"

void TweenSprite::Update(float time, void* target, int32_t /*charIndex*/)
{
    // The cast is unchecked, so the pointer must have been stored as a cSprite2D.
    auto* sprite = static_cast<cSprite2D*>(target);
    if (!sprite)
        return;
    const float t = FractionAt(time);

    if (floats_[kX].IsActive())
        sprite->SetX(floats_[kX].At(t));
    if (floats_[kY].IsActive())
        sprite->SetY(floats_[kY].At(t));
    // This setter takes both coordinates, so the one not tweened is read back from the sprite and
    // passed in again.
    if (floats_[kXByOffset].IsActive())
        sprite->SetPositionByOffset(floats_[kXByOffset].At(t), sprite->GetYByOffset());
    if (floats_[kYByOffset].IsActive())
        sprite->SetPositionByOffset(sprite->GetXByOffset(), floats_[kYByOffset].At(t));
    if (floats_[kAngle].IsActive())
        sprite->SetAngle(floats_[kAngle].At(t));
    if (floats_[kSizeX].IsActive())
        sprite->SetSize(floats_[kSizeX].At(t), sprite->GetHeight(), true);
    if (floats_[kSizeY].IsActive())
        sprite->SetSize(sprite->GetWidth(), floats_[kSizeY].At(t), true);

    // The sprite clamps its channels; a negative value reaches it as a
    // large unsigned one, as from the colour commands.
    if (ints_[kRed].IsActive())
        sprite->SetRed(static_cast<uint32_t>(ints_[kRed].At(t)));
    if (ints_[kGreen].IsActive())
        sprite->SetGreen(static_cast<uint32_t>(ints_[kGreen].At(t)));
    if (ints_[kBlue].IsActive())
        sprite->SetBlue(static_cast<uint32_t>(ints_[kBlue].At(t)));
    if (ints_[kAlpha].IsActive())
        sprite->SetAlpha(static_cast<uint32_t>(ints_[kAlpha].At(t)));
}
