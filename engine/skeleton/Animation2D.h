#pragma once
// A named animation of a 2D skeleton: per bone, lists of rotation, position
// and scale keys; per slot, lists of colour and attachment keys. Every list
// is in the order the file gave; the key search expects times that do not
// decrease, and copes (without failing) with lists that break that rule.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/skeleton/Anim2DKeyFrame.h"

class cSprite2D;

/// A slot's attachment from its time on: the sprite it shows (null hides the
/// slot's attachment) and the name it was looked up by.
struct Anim2DKeyFrameAttachment {
    float time = 0.0f;
    Utf8String name;
    cSprite2D* sprite = nullptr;  // one of the skeleton's own sprites
};

template <class Key>
using Anim2DKeyList = std::vector<std::unique_ptr<Key>>;

/// One bone's timeline in one animation.
class Anim2DBone {
public:
    Utf8String boneName;
    int32_t boneIndex = -1;  // -1 when the bone did not exist at load time
    Anim2DKeyList<Anim2DKeyFrameRotation> rotations;
    Anim2DKeyList<Anim2DKeyFramePosition> positions;
    Anim2DKeyList<Anim2DKeyFrameScale> scales;
};

/// One slot's timeline in one animation.
class Anim2DSlot {
public:
    Utf8String slotName;
    int32_t slotIndex = -1;  // -1 when the slot did not exist at load time
    Anim2DKeyList<Anim2DKeyFrameColor> colors;
    Anim2DKeyList<Anim2DKeyFrameAttachment> attachments;
};

class Animation2D {
public:
    /// The track of the named bone or slot; null for a null name or when
    /// there is none.
    Anim2DBone* GetBoneAnimation(const char* name) const;
    Anim2DSlot* GetSlotAnimation(const char* name) const;

    /// Replaces the tracks by that many empty ones.
    void MakeBoneTracks(uint32_t count);
    void MakeSlotTracks(uint32_t count);

    Utf8String name;
    float duration = 0.0f;  // seconds
    uint32_t boneTrackCount = 0;
    std::unique_ptr<Anim2DBone[]> boneTracks;
    uint32_t slotTrackCount = 0;
    std::unique_ptr<Anim2DSlot[]> slotTracks;
};

/// Where a key search landed: no key yet (the value stays at its default),
/// on one key (its value as it is), or between two keys (the first blends
/// towards the second by the fraction).
struct Anim2DKeyPick {
    enum Kind { kNone, kOne, kBetween };
    Kind kind = kNone;
    uint32_t first = 0;
    uint32_t second = 0;
    float fraction = 0.0f;
};

/// The search every key list of a track shares. It starts from the cursor
/// the previous search left, so steady playback costs a few comparisons per
/// list and frame; a cursor out of range starts again at 0. A key takes
/// effect from its own time on; before the first key there is none.
template <class Key>
Anim2DKeyPick FindAnim2DKeys(const Anim2DKeyList<Key>& keys, float t, uint32_t& cursor)
{
    Anim2DKeyPick pick;
    const uint32_t count = static_cast<uint32_t>(keys.size());
    if (cursor >= count)
        cursor = 0;
    if (count == 0 || t < keys[0]->time)
        return pick;
    pick.kind = Anim2DKeyPick::kOne;
    if (keys[cursor]->time == t || count == 1) {
        pick.first = cursor;
        return pick;
    }
    if (t > keys[cursor]->time) {
        while (cursor < count - 1 && t > keys[cursor + 1]->time)
            ++cursor;
    } else if (t < keys[cursor]->time) {
        while (cursor > 0 && t < keys[cursor]->time)
            --cursor;
    }
    if (cursor == count - 1) {
        pick.first = cursor;
        return pick;
    }
    const float time0 = keys[cursor]->time;
    const float time1 = keys[cursor + 1]->time;
    if (time1 - time0 <= 0.0f) {
        pick.first = cursor + 1;
        return pick;
    }
    pick.kind = Anim2DKeyPick::kBetween;
    pick.first = cursor;
    pick.second = cursor + 1;
    pick.fraction = (t - time0) / (time1 - time0);
    return pick;
}

/// The value of a rotation, position, scale or colour list at time t:
/// false (out untouched) before its first key.
template <class Key, class Out>
bool SampleAnim2DKeys(const Anim2DKeyList<Key>& keys, float t, uint32_t& cursor, Out* out)
{
    const Anim2DKeyPick pick = FindAnim2DKeys(keys, t, cursor);
    switch (pick.kind) {
    case Anim2DKeyPick::kNone:
        return false;
    case Anim2DKeyPick::kOne:
        keys[pick.first]->GetValue(out);
        return true;
    case Anim2DKeyPick::kBetween:
        keys[pick.first]->Interpolate(keys[pick.second].get(), pick.fraction, out);
        return true;
    }
    return false;
}

/// The attachment of a list at time t; false (out untouched) before its
/// first key. Attachments never blend: between two keys the first holds.
bool SampleAnim2DAttachment(const Anim2DKeyList<Anim2DKeyFrameAttachment>& keys, float t, uint32_t& cursor,
                            cSprite2D** out);
