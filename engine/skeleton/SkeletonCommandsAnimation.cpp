// The skeleton commands on bones and animations. Bone indexes outside the
// skeleton's bones are ignored without a message.

#include "engine/core/EngineCommands.h"
#include "engine/skeleton/SkeletonCommandSupport.h"
#include "engine/skeleton/SkeletonRig2D.h"

using namespace SkeletonCommandSupport;

namespace {

// Shared by the bone getters and SetSkeleton2DBoneAnimated; the other setters bring their own
// text.
constexpr const char* kGetBone = "Failed to get bone for skeleton %d - ID does not exist";

// What read gives for a bone of the skeleton; 0 for a bone out of range.
template <class Reader>
float ReadBone(uint32_t skeletonID, int boneIndex, Reader&& read)
{
    // Two different misses end in 0: a missing skeleton is reported by Read and gives the
    // fallback, while a bad bone index gives 0 silently from the lambda.
    return Read(skeletonID, kGetBone, 0.0f, [&](cSkeletonRig2D& s) {
        const Bone2D* bone = s.GetBone(boneIndex);
        return bone ? read(*bone) : 0.0f;
    });
}

// The writing counterpart of ReadBone. It runs change on the bone, reports a missing skeleton with
// the caller's message, and does nothing for an index out of range.
template <class Change>
void ChangeBone(uint32_t skeletonID, int boneIndex, const char* missingFormat, Change&& change)
{
    With(skeletonID, missingFormat, [&](cSkeletonRig2D& s) {
        if (Bone2D* bone = s.GetBone(boneIndex))
            change(*bone);
    });
}

} // namespace

// Gives the index the other bone commands take. -1 stands for a missing skeleton, which is
// reported, and for an unknown name, which is not; that -1 can be passed on, since GetBone turns
// it away.
int EngineCommands::GetSkeleton2DBone(std::uint32_t skeletonID, const char* name)
{
    return Read(skeletonID, kGetBone, -1, [&](cSkeletonRig2D& s) { return s.GetBoneIndexByName(name); });
}

// Gives -1 for a missing skeleton, a bone out of range and a bone without a parent; only the first
// is reported.
int EngineCommands::GetSkeleton2DBoneParent(std::uint32_t skeletonID, int bone)
{
    return Read(skeletonID, kGetBone, -1, [&](cSkeletonRig2D& s) {
        const Bone2D* child = s.GetBone(bone);
        if (!child || !child->parent)
            return -1;
        // A bone keeps a pointer to its parent, not an index, so the index is looked up by the
        // parent's name. With repeated names this is the first bone of that name.
        return s.GetBoneIndexByName(child->parent->name.GetStr());
    });
}

// X, Y and angle come from the setup pose, relative to the parent, so they do not follow a playing
// animation. They read back what the matching setters wrote.
float EngineCommands::GetSkeleton2DBoneX(std::uint32_t skeletonID, int bone)
{
    return ReadBone(skeletonID, bone, [](const Bone2D& b) { return b.setupX; });
}

float EngineCommands::GetSkeleton2DBoneY(std::uint32_t skeletonID, int bone)
{
    return ReadBone(skeletonID, bone, [](const Bone2D& b) { return b.setupY; });
}

float EngineCommands::GetSkeleton2DBoneAngle(std::uint32_t skeletonID, int bone)
{
    return ReadBone(skeletonID, bone, [](const Bone2D& b) { return b.setupAngle; });
}

// The world getters return what the last update stored. A change to the setup pose shows here only
// after the skeleton has been updated again.
float EngineCommands::GetSkeleton2DBoneWorldX(std::uint32_t skeletonID, int bone)
{
    return ReadBone(skeletonID, bone, [](const Bone2D& b) { return b.worldX; });
}

float EngineCommands::GetSkeleton2DBoneWorldY(std::uint32_t skeletonID, int bone)
{
    return ReadBone(skeletonID, bone, [](const Bone2D& b) { return b.worldY; });
}

float EngineCommands::GetSkeleton2DBoneWorldAngle(std::uint32_t skeletonID, int bone)
{
    return ReadBone(skeletonID, bone, [](const Bone2D& b) { return b.worldAngle; });
}

// Writes the setup pose, not the current one: an animation's offsets are added on top of it, so
// the bone keeps moving around its new place. No update is run here, unlike in
// SetSkeleton2DPosition.
void EngineCommands::SetSkeleton2DBonePosition(std::uint32_t skeletonID, int bone, float x, float y)
{
    ChangeBone(skeletonID, bone, "Failed to set bone position for skeleton %d - ID does not exist",
               [&](Bone2D& b) {
                   b.setupX = x;
                   b.setupY = y;
               });
}

// Degrees relative to the parent, stored in the setup pose like the position.
void EngineCommands::SetSkeleton2DBoneAngle(std::uint32_t skeletonID, int bone, float angle)
{
    ChangeBone(skeletonID, bone, "Failed to set bone angle for skeleton %d - ID does not exist",
               [&](Bone2D& b) { b.setupAngle = angle; });
}

// Factors on the setup pose, where 1 is the unscaled size.
void EngineCommands::SetSkeleton2DBoneScale(std::uint32_t skeletonID, int bone, float scaleX, float scaleY)
{
    ChangeBone(skeletonID, bone, "Failed to set bone scale for skeleton %d - ID does not exist", [&](Bone2D& b) {
        b.setupScaleX = scaleX;
        b.setupScaleY = scaleY;
    });
}

void EngineCommands::SetSkeleton2DBoneAnimated(std::uint32_t skeletonID, int bone, int animated)
{
    ChangeBone(skeletonID, bone, kGetBone, [&](Bone2D& b) {
        // Only the kAnimated bit changes, so the inherit and root bits survive. Default flags of 7
        // become 6 when it is cleared and 7 again when it is set; while it is clear, the bone
        // stays in its setup pose.
        b.flags = animated != 0 ? (b.flags | Bone2D::kAnimated) : (b.flags & ~Bone2D::kAnimated);
    });
}

// For loops, 0 plays once, 1 repeats forever and 3 plays three times in all. blendTime is the
// number of seconds spent moving over from the pose shown so far.
void EngineCommands::PlaySkeleton2DAnimation(std::uint32_t skeletonID, const char* animation, float startTime,
                                             int loops, float blendTime)
{
    With(skeletonID, "Failed to play animation for skeleton %d - ID does not exist",
         [&](cSkeletonRig2D& s) { s.PlayAnimation(animation, startTime, loops, blendTime); });
}

// Moves to a time in the animation and leaves the play state alone, so a stopped skeleton stays
// stopped.
void EngineCommands::SetSkeleton2DAnimationFrame(std::uint32_t skeletonID, const char* animation, float time,
                                                 float blendTime)
{
    With(skeletonID, "Failed to set animation frame for skeleton %d - ID does not exist",
         [&](cSkeletonRig2D& s) { s.SetAnimationFrame(animation, time, blendTime); });
}

// The value is not limited here; a negative speed plays backwards.
void EngineCommands::SetSkeleton2DAnimationSpeed(std::uint32_t skeletonID, float speed)
{
    With(skeletonID, "Failed to set animation speed for skeleton %d - ID does not exist",
         [&](cSkeletonRig2D& s) { s.SetSpeed(speed); });
}

float EngineCommands::GetSkeleton2DCurrentTime(std::uint32_t skeletonID)
{
    return Read(skeletonID, "Failed to get current time for skeleton %d - ID does not exist", 0.0f,
                [](cSkeletonRig2D& s) { return s.GetCurrentTime(); });
}

void EngineCommands::StopSkeleton2DAnimation(std::uint32_t skeletonID)
{
    With(skeletonID, "Failed to stop animation for skeleton %d - ID does not exist",
         [](cSkeletonRig2D& s) { s.StopAnimation(); });
}

// 1 while the playing flag is set, otherwise 0; a missing skeleton also gives 0, after the report.
int EngineCommands::GetSkeleton2DIsAnimating(std::uint32_t skeletonID)
{
    return Read(skeletonID, "Failed to get is animating for skeleton %d - ID does not exist", 0,
                [](cSkeletonRig2D& s) { return s.GetIsAnimating(); });
}

// 1 while blend time remains, which is separate from the playing flag.
int EngineCommands::GetSkeleton2DIsTweening(std::uint32_t skeletonID)
{
    return Read(skeletonID, "Failed to get is tweening for skeleton %d - ID does not exist", 0,
                [](cSkeletonRig2D& s) { return s.GetIsTweening(); });
}

// Returns the duration of the named animation, not the position within it;
// GetSkeleton2DCurrentTime gives that.
float EngineCommands::GetSkeleton2DAnimationTime(std::uint32_t skeletonID, const char* animation)
{
    return Read(skeletonID, "Failed to get animation time for skeleton %d - ID does not exist", 0.0f,
                [&](cSkeletonRig2D& s) { return s.GetAnimationTime(animation); });
}
