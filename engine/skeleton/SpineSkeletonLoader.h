#pragma once
// Fills an empty skeleton from a Spine JSON export: bones, slots, the
// default skin's region attachments (pictures from an atlas image's sub
// images) and, when asked, the animations. The format's Y grows upward and
// its angles turn counter-clockwise, so Y values and angles are stored
// negated; positions and sizes are multiplied by the load scale.
//
// The first malformed element ends the load with a report beginning
// "Failed to load Spine skeleton, "; what was built before it stays in the
// skeleton.

#include <cstdint>

#include "engine/skeleton/SkeletonName.h"

class JSONArray;
class JSONObject;
class cImageTexture;
class cSkeletonRig2D;
class cSprite2D;
class Animation2D;
class Anim2DBone;
class Anim2DSlot;
struct Anim2DCurve;

class SpineSkeletonLoader {
public:
    SpineSkeletonLoader(cSkeletonRig2D& skeleton, float scale, cImageTexture* atlas, bool loadAnimations);

    void Load(const char* path);

private:
    bool Fail(const char* what);
    bool ReadBones(const JSONObject& root);
    bool ReadSlots(const JSONObject& root);
    void ReadSprites(const JSONObject& root);
    void ReadSetupAttachments(const JSONObject& root);
    bool ReadAnimations(const JSONObject& root);
    bool ReadAnimation(Animation2D& animation, const JSONObject& source);
    bool ReadBoneTimeline(Animation2D& animation, Anim2DBone& track, const JSONObject& source);
    bool ReadSlotTimeline(Animation2D& animation, Anim2DSlot& track, const JSONObject& source);
    /// The key at index i of a timeline: an object with a known curve and a
    /// time. kind names the timeline in the messages ("rotation", ...).
    const JSONObject* ReadKeyStart(const JSONArray& keys, int i, const char* kind, Anim2DCurve& curve,
                                   float& time);

    cSkeletonRig2D& skeleton;
    float scale;
    cImageTexture* atlas;
    bool loadAnimations;
    // The first bone, slot and sprite of each name, as the skeleton's own
    // lookups would find them once loading is done.
    SkeletonNameIndex<int> boneIndex;
    SkeletonNameIndex<int> slotIndex;
    SkeletonNameIndex<cSprite2D*> spriteIndex;
};
