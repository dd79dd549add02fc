/*
 * Owns a skeleton's arrays of bones, slots, sprites and animations, and keeps the skeleton on at
 * most one sprite manager's draw list. Loaders size the arrays through the Make methods, and the
 * lookups then search them in order. Placement changes run an update at once, while the flips and
 * visibility only change flag bits.
 */
#include "engine/skeleton/SkeletonRig2D.h"

#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/SkeletonName.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteDrawEntry.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace {

// Tells the manager how to reach a skeleton, before the first one enters.
void TeachManagerAboutSkeletons()
{
    // One registration serves all skeletons, since the calls receive the skeleton as an argument.
    static bool taught = false;
    if (taught)
        return;
    taught = true;
    SpriteDrawKindCalls calls;
    calls.getDepth = [](const void* skeleton) { return static_cast<const cSkeletonRig2D*>(skeleton)->GetDepth(); };
    calls.draw = [](void* skeleton) { static_cast<cSkeletonRig2D*>(skeleton)->Draw(); };
    SpriteDrawEntry::SetKindCalls(kDrawKindSkeleton, calls);
}

} // namespace

cSkeletonRig2D::cSkeletonRig2D() = default;

cSkeletonRig2D::~cSkeletonRig2D()
{
    // Leaves the draw list first, so the manager holds no pointer to a skeleton that is being torn
    // down.
    SetManager(nullptr);
    // The pictures belong to the skeleton, not to its sprites.
    for (uint32_t i = 0; i < spriteCapacity; ++i) {
        // The loop runs over the capacity, not spriteCount, so a picture on a sprite not yet
        // counted as in use is freed too.
        cImageTexture* picture = sprites[i].GetImage();
        // Detached before the delete, so the sprite is not left pointing at a freed picture.
        sprites[i].SetImage(nullptr);
        delete picture;
    }
    // Sprites can hang on bones, so they go before the bones do.
    sprites.reset();
    animations.reset();
    slots.reset();
    bones.reset();
}

void cSkeletonRig2D::SetManager(cSpriteMgrEx* newManager)
{
    TeachManagerAboutSkeletons();
    // Setting the same manager again must not enter the skeleton twice.
    if (newManager == manager)
        return;
    if (manager)
        manager->RemoveSkeleton(this);
    manager = newManager;
    if (manager)
        manager->AddSkeleton(this);
}

void cSkeletonRig2D::MakeBones(uint32_t count)
{
    bones = std::make_unique<Bone2D[]>(count);
    boneCount = count;
}

void cSkeletonRig2D::MakeSlots(uint32_t count)
{
    slots = std::make_unique<Slot2D[]>(count);
    slotCount = count;
}

// Allocates room for count sprites, all hidden and none in use. The sprite lookups stop at
// spriteCount, so a sprite is found only once that has been raised.
void cSkeletonRig2D::MakeSprites(uint32_t count)
{
    sprites = std::make_unique<cSprite2D[]>(count);
    spriteCapacity = count;
    spriteCount = 0;
    for (uint32_t i = 0; i < count; ++i) {
        sprites[i].SetVisible(false);
        sprites[i].SetTransparency(1);
    }
}

void cSkeletonRig2D::MakeAnimations(uint32_t count)
{
    animations = std::make_unique<Animation2D[]>(count);
    animationCount = count;
}

// ---- lookups ----

Bone2D* cSkeletonRig2D::GetBoneByName(const char* boneName) const
{
    const int index = GetBoneIndexByName(boneName);
    return index < 0 ? nullptr : &bones[index];
}

// A linear search that returns the first match, or -1; a null name matches nothing.
int cSkeletonRig2D::GetBoneIndexByName(const char* boneName) const
{
    for (uint32_t i = 0; i < boneCount; ++i)
        if (SkeletonNameEquals(bones[i].name, boneName))
            return static_cast<int>(i);
    return -1;
}

Bone2D* cSkeletonRig2D::GetBone(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0 || static_cast<uint32_t>(index) >= boneCount)
        return nullptr;
    return &bones[index];
}

Slot2D* cSkeletonRig2D::GetSlotByName(const char* slotName) const
{
    const int index = GetSlotIndexByName(slotName);
    return index < 0 ? nullptr : &slots[index];
}

int cSkeletonRig2D::GetSlotIndexByName(const char* slotName) const
{
    for (uint32_t i = 0; i < slotCount; ++i)
        if (SkeletonNameEquals(slots[i].name, slotName))
            return static_cast<int>(i);
    return -1;
}

cSprite2D* cSkeletonRig2D::GetSpriteByName(const char* spriteName) const
{
    for (uint32_t i = 0; i < spriteCount; ++i)
        if (SkeletonNameEquals(sprites[i].GetName(), spriteName))
            return &sprites[i];
    return nullptr;
}

cSprite2D* cSkeletonRig2D::GetSprite(uint32_t index) const
{
    return index < spriteCount ? &sprites[index] : nullptr;
}

int cSkeletonRig2D::GetAnimationIndexByName(const char* animationName) const
{
    for (uint32_t i = 0; i < animationCount; ++i)
        if (SkeletonNameEquals(animations[i].name, animationName))
            return static_cast<int>(i);
    return -1;
}

// ---- transform and display ----

void cSkeletonRig2D::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    // Zero seconds leave the animation time where it is but bring the bones and sprites to the new
    // place.
    Update(0.0f);
}

void cSkeletonRig2D::SetAngle(float degrees)
{
    angle = degrees;
    Update(0.0f);
}

void cSkeletonRig2D::SetVisible(bool visible)
{
    flags = visible ? (flags | kVisible) : (flags & ~kVisible);
}

void cSkeletonRig2D::SetFlipH(bool flip)
{
    flags = flip ? (flags | kFlipH) : (flags & ~kFlipH);
}

void cSkeletonRig2D::SetFlipV(bool flip)
{
    flags = flip ? (flags | kFlipV) : (flags & ~kFlipV);
}

// Reaches only the sprites in use now; the setting is not stored, so sprites added later do not
// get it.
void cSkeletonRig2D::FixToScreen(bool fixed)
{
    for (uint32_t i = 0; i < spriteCount; ++i)
        sprites[i].FixToScreen(fixed);
}
