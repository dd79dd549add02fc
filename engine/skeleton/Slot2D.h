#pragma once
// One slot of a 2D skeleton: a place on a bone that shows one attachment
// sprite at a time, in a colour. The slots' order is the skeleton's drawing
// order.
//
// Colours are one word 0xRRGGBBAA (red in the top byte).

#include <cstdint>

#include "engine/base/Utf8String.h"

class Anim2DSlot;
class Bone2D;
class cSprite2D;

class Slot2D {
public:
    static constexpr uint32_t kAnimated = 1;  // the current animation drives the slot

    /// The current track's colour and attachment at time t (the setup ones
    /// before its first keys or without a track). A new attachment takes
    /// the old one's place, scale and angle.
    void ApplyAnimation(float t);
    /// The colour a fraction f of the way from the previous track at t0 to
    /// the current track at t1; the attachment stays the previous track's.
    void ApplyBlend(float t0, float t1, float f);

    Utf8String name;
    Bone2D* bone = nullptr;
    uint32_t flags = kAnimated;
    cSprite2D* currentAttachment = nullptr;  // one of the skeleton's sprites
    uint32_t currentColor = 0xFFFFFFFFu;
    cSprite2D* setupAttachment = nullptr;
    uint32_t setupColor = 0xFFFFFFFFu;
    Anim2DSlot* previousTrack = nullptr;
    Anim2DSlot* currentTrack = nullptr;
    uint32_t colorCursor = 0, attachmentCursor = 0;
    // Copied into the two cursors above when the animation changes, and
    // zeroed, so the searches of a new animation start from its first key.
    uint32_t spareColorCursor = 0, spareAttachmentCursor = 0;

private:
    void Sample(Anim2DSlot* track, float t, uint8_t color[4], cSprite2D** attachment);
    void ShowAttachment(cSprite2D* attachment);
    void ShowColor(const uint8_t color[4]);
};
