// Playing a skeleton's animations: choosing one, blending from the pose
// shown so far, advancing time with looping, and the per-frame update that
// poses every bone and slot.

#include <cmath>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/skeleton/SkeletonRig2D.h"
#include "engine/sprites/Sprite2D.h"

namespace {

// The format must hold exactly one %s, which receives the animation name.
void ReportMissingAnimation(const char* format, const char* animationName)
{
    Utf8String message;
    message.Format(format, animationName);
    EngineCommands::ReportError(message);
}

} // namespace

// Makes the tracks in use the previous ones, so that a blend can still sample them, and then hooks
// up those of the new animation. The index is not checked here: both callers have already refused
// a negative one. Times and blend lengths are left to the callers.
void cSkeletonRig2D::SwitchTracks(int32_t animationIndex)
{
    for (uint32_t i = 0; i < boneCount; ++i) {
        Bone2D& bone = bones[i];
        bone.previousTrack = bone.currentTrack;
        bone.previousRotationCursor = bone.rotationCursor;
        bone.previousPositionCursor = bone.positionCursor;
        bone.previousScaleCursor = bone.scaleCursor;
        // A bone that the new animation does not mention keeps this null track. The cursors go
        // back to 0 because they counted keys of the old track.
        bone.currentTrack = nullptr;
        bone.rotationCursor = bone.positionCursor = bone.scaleCursor = 0;
    }
    for (uint32_t i = 0; i < slotCount; ++i) {
        Slot2D& slot = slots[i];
        slot.previousTrack = slot.currentTrack;
        slot.currentTrack = nullptr;
        slot.colorCursor = slot.spareColorCursor;
        slot.attachmentCursor = slot.spareAttachmentCursor;
        slot.spareColorCursor = slot.spareAttachmentCursor = 0;
    }
    const Animation2D& animation = animations[animationIndex];
    for (uint32_t i = 0; i < animation.boneTrackCount; ++i) {
        Anim2DBone& track = animation.boneTracks[i];
        // A track whose index lies outside the bones is passed over; the loader leaves such tracks
        // unfilled when the file names an unknown bone. If two tracks name one bone, the later one
        // wins.
        if (track.boneIndex >= 0 && static_cast<uint32_t>(track.boneIndex) < boneCount)
            bones[track.boneIndex].currentTrack = &track;
    }
    for (uint32_t i = 0; i < animation.slotTrackCount; ++i) {
        Anim2DSlot& track = animation.slotTracks[i];
        if (track.slotIndex >= 0 && static_cast<uint32_t>(track.slotIndex) < slotCount)
            slots[track.slotIndex].currentTrack = &track;
    }
}

// Starts an animation from a given time. A loops value of 0 plays it once, 1 repeats it until it
// is stopped or replaced, and 2 or more plays that many passes. An unknown name is reported and
// leaves the present animation running untouched.
void cSkeletonRig2D::PlayAnimation(const char* animationName, float start, int loops, float blend)
{
    if (!animationName)
        return;
    if (blend < 0.0f)
        blend = 0.0f;
    if (loops < 0)
        loops = 0;
    if (start < 0.0f)
        start = 0.0f;
    const int index = GetAnimationIndexByName(animationName);
    if (index < 0) {
        ReportMissingAnimation("Failed to play skeleton 2D animation, animation \"%s\" does not exist", animationName);
        return;
    }
    const float duration = animations[index].duration;
    if (start > duration)
        start = duration;
    SwitchTracks(index);
    flags |= kPlaying;
    // Must come before time is overwritten: the blend samples the outgoing tracks at this moment.
    previousTime = time;
    currentAnimation = index;
    // With a blend of 0, Update goes straight to normal playback, since its blending branch needs
    // both values above 0.
    blendRemaining = blendTotal = blend;
    time = start;
    if (loops == 0) {
        // A limit of 0 makes AdvanceTime stop at the first end it meets.
        loopLimit = 0;
        loopsDone = 0;
        flags &= ~kLoopForever;
    } else if (loops == 1) {
        // AdvanceTime tests this flag before the counters, so whatever they still hold does not
        // matter.
        flags |= kLoopForever;
    } else {
        // With loops at 3, the first and second ends count 1 and 2, both below the limit, and
        // wrap; the third counts 3 and stops.
        loopLimit = loops;
        loopsDone = 0;
        flags &= ~kLoopForever;
    }
}

// Jumps to a moment of an animation without touching the playing flag or the loop counters. A
// skeleton that is playing goes on from there, and one that is stopped keeps showing that moment.
// The new time is raised to 0 but not limited to the animation's duration.
void cSkeletonRig2D::SetAnimationFrame(const char* animationName, float newTime, float blend)
{
    if (!animationName)
        return;
    if (blend < 0.0f)
        blend = 0.0f;
    if (newTime < 0.0f)
        newTime = 0.0f;
    const int index = GetAnimationIndexByName(animationName);
    if (index < 0) {
        ReportMissingAnimation("Failed to set skeleton animation frame, animation \"%s\" does not exist",
                               animationName);
        return;
    }
    SwitchTracks(index);
    previousTime = time;
    blendRemaining = blendTotal = blend;
    time = newTime;
    currentAnimation = index;
    // A stopped skeleton is posed at once; a playing one gets its pose from its next regular
    // update. With a blend above 0, this zero step gives factor 0, so the blend begins at the
    // previous pose.
    if ((flags & kPlaying) == 0)
        Update(0.0f);
}

// Leaves time, tracks and any blend alone, so Update keeps applying the pose reached so far.
void cSkeletonRig2D::StopAnimation()
{
    flags &= ~(kPlaying | kLoopForever);
    loopLimit = 0;
    loopsDone = 0;
}

// Gives the length of the named animation, not the current playing position. A null name gives 0
// silently, an unknown one gives 0 with an error report.
float cSkeletonRig2D::GetAnimationTime(const char* animationName) const
{
    if (!animationName)
        return 0.0f;
    const int index = GetAnimationIndexByName(animationName);
    if (index < 0) {
        ReportMissingAnimation("Skeleton does not contain animation \"%s\"", animationName);
        return 0.0f;
    }
    return animations[index].duration;
}

// Moves time by the scaled step and deals with running off either end; a negative speed plays
// backwards and ends at 0. Update calls it only while playing and not blending.
void cSkeletonRig2D::AdvanceTime(float seconds)
{
    const float step = speed * seconds;
    // A step that is not a number would leave the time broken for good.
    if (!std::isfinite(step))
        return;
    time += step;
    float duration = 0.0f;
    if (currentAnimation >= 0 && static_cast<uint32_t>(currentAnimation) < animationCount)
        duration = animations[currentAnimation].duration;
    // An animation without length (or with a length a file made negative or
    // not a number) has nowhere to wrap to: it holds at 0.
    if (!(duration > 0.0f) || !std::isfinite(duration))
        duration = 0.0f;
    // Landing exactly on the duration or on 0 is not yet an end; time has to go past it.
    if (!(time > duration) && !(time < 0.0f))
        return;

    ++loopsDone;
    const bool again = (flags & kLoopForever) || (loopLimit > 0 && loopsDone < loopLimit);
    if (!again) {
        // Holds the last moment when running forwards and the first when running backwards. With
        // kPlaying cleared, later updates apply this same time again.
        time = time > duration ? duration : 0.0f;
        flags &= ~kPlaying;
    } else if (duration == 0.0f) {
        time = 0.0f;
    } else if (time > duration) {
        // Every whole pass at once, so a long step costs no more than a
        // short one. The rest lies in (0, duration], where taking off one
        // duration at a time would also leave it.
        const float left = std::fmod(time, duration);
        // With a duration of 1, a time of 2.5 becomes 0.5, while exactly 2 becomes 1 rather than
        // 0, so the end of the animation is shown.
        time = left > 0.0f ? left : duration;
    } else {
        // The remainder takes the sign of time, so it needs lifting into range: with a duration of
        // 1, -0.25 becomes 0.75.
        float left = std::fmod(time, duration);
        if (left < 0.0f)
            left += duration;
        time = left;
    }
}

// Poses the skeleton for one frame. The order matters: root placement, then the tracks of bones
// and slots, then world transforms from the finished bone poses, and last the sprites that hang on
// those bones.
void cSkeletonRig2D::Update(float seconds)
{
    for (uint32_t i = 0; i < boneCount; ++i) {
        Bone2D& bone = bones[i];
        if (bone.flags & Bone2D::kRoot) {
            // The skeleton's own place and angle enter through the root bones, replacing the setup
            // values they were loaded with.
            bone.setupX = x;
            bone.setupY = y;
            bone.setupAngle = angle;
        }
    }

    // Time stands still during a blend, so the new animation waits at its start time. With a total
    // of 0.5 and a step of 0.1, 0.4 remains and the factor is 0.2. The frame that reaches 0 uses
    // factor 1, and the next one takes the other branch.
    if (blendRemaining > 0.0f && blendTotal > 0.0f) {
        blendRemaining -= seconds;
        if (blendRemaining < 0.0f)
            blendRemaining = 0.0f;
        const float factor = 1.0f - blendRemaining / blendTotal;
        for (uint32_t i = 0; i < boneCount; ++i)
            bones[i].ApplyBlend(previousTime, time, factor);
        for (uint32_t i = 0; i < slotCount; ++i)
            slots[i].ApplyBlend(previousTime, time, factor);
    } else {
        // A stopped skeleton is still posed below, so it follows changes to its position, angle
        // and flips.
        if (flags & kPlaying)
            AdvanceTime(seconds);
        for (uint32_t i = 0; i < boneCount; ++i)
            bones[i].ApplyAnimation(time);
        for (uint32_t i = 0; i < slotCount; ++i)
            slots[i].ApplyAnimation(time);
    }

    const bool flipH = (flags & kFlipH) != 0;
    const bool flipV = (flags & kFlipV) != 0;
    // Runs in index order, so a parent needs a lower index than its children to be ready first;
    // the Spine loader only accepts such parents.
    for (uint32_t i = 0; i < boneCount; ++i)
        bones[i].UpdateWorldTransform(flipH, flipV);
    for (uint32_t i = 0; i < spriteCount; ++i)
        sprites[i].Update(seconds);
}
