#pragma once
// The engine's 2D skeletal animation object: a hierarchy of bones, slots
// that each show one attachment sprite, the attachment sprites themselves,
// and named animations whose keys move the bones and change the slots'
// colour and attachment over time. A loader fills it once (Spine or
// Spriter JSON); the skeleton commands place and play it; the sprite
// manager draws it at its depth, and the frame step updates it.
//
// The attachment sprites belong to the skeleton and are drawn by it, never
// by the sprite manager. Everything runs on the frame thread.
//
//   SkeletonRig2D.cpp          construction, lookups, transform, display
//   SkeletonRig2DPlayback.cpp  playing, blending and the per-frame update
//   SkeletonRig2DDraw.cpp      drawing the attachments, debug bone drawing
//   SpineSkeletonLoader.cpp    LoadFromSpine
//   SpriterSkeletonLoader.cpp  LoadFromSpriter

#include <cstdint>
#include <memory>

#include "engine/skeleton/Animation2D.h"
#include "engine/skeleton/Bone2D.h"
#include "engine/skeleton/Slot2D.h"

class cImageTexture;
class cSprite2D;
class cSpriteMgrEx;

class cSkeletonRig2D {
public:
    // ---- flag bits ----
    static constexpr uint32_t kPlaying = 1;
    static constexpr uint32_t kLoopForever = 2;
    static constexpr uint32_t kFlipH = 4;
    static constexpr uint32_t kFlipV = 8;
    static constexpr uint32_t kVisible = 16;

    cSkeletonRig2D();
    ~cSkeletonRig2D();
    cSkeletonRig2D(const cSkeletonRig2D&) = delete;
    cSkeletonRig2D& operator=(const cSkeletonRig2D&) = delete;

    // ---- loading (failures are reported; what was read before stays) ----

    /// Positions and sizes are multiplied by scale; the atlas image's sub
    /// images hold the attachment pictures; animations are read unless
    /// loadAnimations is 0.
    void LoadFromSpine(const char* path, float scale, cImageTexture* atlas, int loadAnimations);
    /// Images come from the files the project names, beside the JSON file;
    /// the atlas is not used.
    void LoadFromSpriter(const char* path, float scale, cImageTexture* atlas);

    // ---- lookups (first match; names compared byte for byte) ----

    Bone2D* GetBoneByName(const char* boneName) const;
    int GetBoneIndexByName(const char* boneName) const;
    /// Null outside 0..bone count - 1.
    Bone2D* GetBone(int index) const;
    Slot2D* GetSlotByName(const char* slotName) const;
    int GetSlotIndexByName(const char* slotName) const;
    cSprite2D* GetSpriteByName(const char* spriteName) const;
    int GetAnimationIndexByName(const char* animationName) const;

    uint32_t GetID() const { return id; }
    void SetID(uint32_t newId) { id = newId; }
    /// Enters the skeleton in that manager's draw list (null: none); the
    /// skeleton leaves it again when it is destroyed.
    void SetManager(cSpriteMgrEx* newManager);
    cSpriteMgrEx* GetManager() const { return manager; }
    uint32_t GetBoneCount() const { return boneCount; }
    uint32_t GetSlotCount() const { return slotCount; }
    uint32_t GetSpriteCount() const { return spriteCount; }
    uint32_t GetAnimationCount() const { return animationCount; }
    Slot2D* GetSlot(uint32_t index) const { return index < slotCount ? &slots[index] : nullptr; }
    cSprite2D* GetSprite(uint32_t index) const;
    const Animation2D* GetAnimation(uint32_t index) const
    {
        return index < animationCount ? &animations[index] : nullptr;
    }

    // ---- transform and display (take effect at once) ----

    void SetPosition(float newX, float newY);
    void SetAngle(float degrees);
    void SetDepth(int32_t newDepth) { depth = newDepth; }
    void SetVisible(bool visible);
    /// Take effect at the next update.
    void SetFlipH(bool flip);
    void SetFlipV(bool flip);
    /// Fixes every attachment sprite to the screen (or back to the view).
    void FixToScreen(bool fixed);
    /// Any value; negative plays backwards.
    void SetSpeed(float newSpeed) { speed = newSpeed; }

    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetAngle() const { return angle; }
    int32_t GetDepth() const { return depth; }
    uint32_t GetFlags() const { return flags; }
    float GetSpeed() const { return speed; }

    // ---- playback (SkeletonRig2DPlayback.cpp) ----

    /// loops: 0 once, 1 forever, n > 1 n times in all; blend: seconds to
    /// move from the pose shown so far to the new animation's.
    void PlayAnimation(const char* animationName, float start, int loops, float blend);
    /// Moves to a time of an animation without touching the play state.
    void SetAnimationFrame(const char* animationName, float newTime, float blend);
    /// The pose holds where it is.
    void StopAnimation();
    int GetIsAnimating() const { return (flags & kPlaying) ? 1 : 0; }
    int GetIsTweening() const { return blendRemaining > 0.0f ? 1 : 0; }
    float GetCurrentTime() const { return time; }
    /// The duration of the named animation; reports a name it lacks.
    float GetAnimationTime(const char* animationName) const;
    int32_t GetCurrentAnimation() const { return currentAnimation; }
    int32_t GetLoopsDone() const { return loopsDone; }
    int32_t GetLoopLimit() const { return loopLimit; }
    float GetPreviousTime() const { return previousTime; }

    // ---- per frame ----

    /// Advances the animation (or the blend), poses every bone and slot,
    /// and updates the attachment sprites.
    void Update(float seconds);
    /// The attachments in slot order.
    void Draw();
    /// Debug drawing of the bone hierarchy and of the bones' names.
    void DrawBones();
    void DrawBoneNames();

private:
    friend class SpineSkeletonLoader;
    friend class SpriterSkeletonLoader;

    void SwitchTracks(int32_t animationIndex);
    void AdvanceTime(float seconds);
    void MakeBones(uint32_t count);
    void MakeSlots(uint32_t count);
    void MakeSprites(uint32_t count);
    void MakeAnimations(uint32_t count);

    uint32_t boneCount = 0;
    std::unique_ptr<Bone2D[]> bones;
    uint32_t spriteCount = 0;       // sprites in use; the array may hold more
    uint32_t spriteCapacity = 0;
    std::unique_ptr<cSprite2D[]> sprites;
    uint32_t animationCount = 0;
    std::unique_ptr<Animation2D[]> animations;
    uint32_t slotCount = 0;
    std::unique_ptr<Slot2D[]> slots;
    uint32_t id = 0;
    uint32_t flags = kVisible;
    float time = 0.0f;          // seconds into the current animation
    float previousTime = 0.0f;  // where the previous animation was left, for blending
    float blendRemaining = 0.0f;
    float blendTotal = 0.0f;
    float speed = 1.0f;
    int32_t currentAnimation = -1;
    int32_t loopsDone = 0;
    int32_t loopLimit = 0;
    float x = 0.0f, y = 0.0f;
    float angle = 0.0f;
    int32_t depth = 10;
    cSpriteMgrEx* manager = nullptr;  // the draw list the skeleton is on
};
