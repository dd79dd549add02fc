/*
 * Works out which attachment and colour a slot shows at a given moment and passes both on to the
 * sprite. Normal playback and blending both go through Sample, which starts from the setup values
 * and lets the track's keys replace them. The attachment has to be settled before the colour,
 * because the colour goes to whichever sprite is current by then.
 */
#include "engine/skeleton/Slot2D.h"

#include "engine/base/RoundToEven.h"
#include "engine/skeleton/Animation2D.h"
#include "engine/sprites/Sprite2D.h"

namespace {

// Red comes first: 0xFF8040C0 splits into 255, 128, 64, 192.
void SplitColor(uint32_t word, uint8_t color[4])
{
    color[0] = static_cast<uint8_t>(word >> 24);
    color[1] = static_cast<uint8_t>(word >> 16);
    color[2] = static_cast<uint8_t>(word >> 8);
    color[3] = static_cast<uint8_t>(word);
}

uint32_t JoinColor(const uint8_t color[4])
{
    // Each byte is widened to unsigned first; shifted as a plain int, a red of 128 or more would
    // run into the sign bit.
    return (uint32_t(color[0]) << 24) | (uint32_t(color[1]) << 16) | (uint32_t(color[2]) << 8) | uint32_t(color[3]);
}

} // namespace

void Slot2D::Sample(Anim2DSlot* track, float t, uint8_t color[4], cSprite2D** attachment)
{
    SplitColor(setupColor, color);
    *attachment = setupAttachment;
    // Without a track, or with kAnimated cleared, the setup values written above are the result.
    if (!track || (flags & kAnimated) == 0)
        return;
    SampleAnim2DKeys(track->colors, t, colorCursor, color);
    SampleAnim2DAttachment(track->attachments, t, attachmentCursor, attachment);
}

// Does not hide the sprite shown before; callers do that first. A null attachment leaves the slot
// empty.
void Slot2D::ShowAttachment(cSprite2D* attachment)
{
    currentAttachment = attachment;
    if (attachment) {
        attachment->SetVisible(true);
        attachment->SetBone(bone);
    }
}

void Slot2D::ShowColor(const uint8_t color[4])
{
    // The colour is remembered even when the slot is empty.
    currentColor = JoinColor(color);
    if (currentAttachment)
        currentAttachment->SetColor(color[0], color[1], color[2], color[3]);
}

void Slot2D::ApplyAnimation(float t)
{
    uint8_t color[4];
    cSprite2D* attachment = nullptr;
    Sample(currentTrack, t, color, &attachment);
    if (attachment != currentAttachment) {
        if (cSprite2D* old = currentAttachment) {
            // The new picture appears where the old one was.
            if (attachment) {
                attachment->SetPositionByOffset(old->GetXByOffset(), old->GetYByOffset());
                attachment->SetScaleByOffset(old->GetScaleX(), old->GetScaleY());
                attachment->SetAngle(old->GetAngle());
            }
            old->SetVisible(false);
        }
        ShowAttachment(attachment);
    }
    ShowColor(color);
}

void Slot2D::ApplyBlend(float t0, float t1, float f)
{
    if (t0 < 0.0f)
        t0 = 0.0f;
    if (t1 < 0.0f)
        t1 = 0.0f;
    uint8_t from[4];
    uint8_t to[4];
    cSprite2D* attachment = nullptr;
    cSprite2D* ignored = nullptr;
    Sample(previousTrack, t0, from, &attachment);
    // Only the colour of the current track is wanted here, so its attachment is dropped.
    Sample(currentTrack, t1, to, &ignored);
    uint8_t color[4];
    for (int i = 0; i < 4; ++i) {
        // Each channel blends on its own: from 100 to 200 at a factor of 0.25 gives 125. The clamp
        // keeps the cast to a byte from wrapping.
        const float value = static_cast<float>(from[i]) + (static_cast<float>(to[i]) - static_cast<float>(from[i])) * f;
        const int rounded = RoundToEvenInt(value);
        color[i] = static_cast<uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
    }
    if (attachment != currentAttachment) {
        if (currentAttachment)
            currentAttachment->SetVisible(false);
        ShowAttachment(attachment);
    }
    ShowColor(color);
}
