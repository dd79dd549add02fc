/*
 * Finds tracks by name and picks a slot's attachment. Lookups scan in order and return the first
 * match as a pointer into an array the animation owns, so remaking the tracks invalidates pointers
 * handed out earlier.
 */
#include "engine/skeleton/Animation2D.h"

#include "engine/skeleton/SkeletonName.h"

Anim2DBone* Animation2D::GetBoneAnimation(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    for (uint32_t i = 0; i < boneTrackCount; ++i)
        if (SkeletonNameEquals(boneTracks[i].boneName, wanted))
            return &boneTracks[i];
    return nullptr;
}

Anim2DSlot* Animation2D::GetSlotAnimation(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    for (uint32_t i = 0; i < slotTrackCount; ++i)
        if (SkeletonNameEquals(slotTracks[i].slotName, wanted))
            return &slotTracks[i];
    return nullptr;
}

void Animation2D::MakeBoneTracks(uint32_t count)
{
    // The count is set after the allocation, so if that throws, the old tracks and count still
    // match.
    boneTracks = std::make_unique<Anim2DBone[]>(count);
    boneTrackCount = count;
}

void Animation2D::MakeSlotTracks(uint32_t count)
{
    slotTracks = std::make_unique<Anim2DSlot[]>(count);
    slotTrackCount = count;
}

bool SampleAnim2DAttachment(const Anim2DKeyList<Anim2DKeyFrameAttachment>& keys, float t, uint32_t& cursor,
                            cSprite2D** out)
{
    const Anim2DKeyPick pick = FindAnim2DKeys(keys, t, cursor);
    if (pick.kind == Anim2DKeyPick::kNone)
        return false;
    *out = keys[pick.first]->sprite;
    // True with a null sprite means a key hides the attachment; false means no key applies yet.
    return true;
}
