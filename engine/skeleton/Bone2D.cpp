/*
 * Poses one bone: offsets sampled from its tracks are combined with the setup pose into local
 * values, which then become world values and a 2x2 matrix. The local pose must be set before
 * UpdateWorldTransform, and a parent must be updated before its children, because they read its
 * world values as they stand. Cursors in the bone carry each key search over to the next call.
 */
#include "engine/skeleton/Bone2D.h"

#include "engine/core/EngineCommands.h"
#include "engine/skeleton/Animation2D.h"

void Bone2D::ResetToSetupPose()
{
    x = setupX;
    y = setupY;
    angle = setupAngle;
    scaleX = setupScaleX;
    scaleY = setupScaleY;
}

Bone2D::Offsets Bone2D::Sample(Anim2DBone* track, float t, uint32_t& rotation, uint32_t& position,
                               uint32_t& scale) const
{
    Offsets offsets;
    // Without a track or the kAnimated flag the default offsets come back, and the cursors do not
    // move.
    if (!track || (flags & kAnimated) == 0)
        return offsets;
    float pair[2];
    if (SampleAnim2DKeys(track->positions, t, position, pair)) {
        offsets.dx = pair[0];
        offsets.dy = pair[1];
    }
    // No check is needed: before the first key the sampler leaves da at its default.
    SampleAnim2DKeys(track->rotations, t, rotation, &offsets.da);
    if (SampleAnim2DKeys(track->scales, t, scale, pair)) {
        offsets.sx = pair[0];
        offsets.sy = pair[1];
    }
    return offsets;
}

void Bone2D::ApplyAnimation(float t)
{
    const Offsets offsets = Sample(currentTrack, t, rotationCursor, positionCursor, scaleCursor);
    x = setupX + offsets.dx;
    y = setupY + offsets.dy;
    angle = setupAngle + offsets.da;
    // Scale multiplies where position and angle add: setup 2 with a key of 1.5 gives 3.
    scaleX = setupScaleX * offsets.sx;
    scaleY = setupScaleY * offsets.sy;
}

void Bone2D::ApplyBlend(float t0, float t1, float f)
{
    if (t0 < 0.0f)
        t0 = 0.0f;
    if (t1 < 0.0f)
        t1 = 0.0f;
    // Each side has its own cursors, so searches at two different times do not disturb each other.
    Offsets from = Sample(previousTrack, t0, previousRotationCursor, previousPositionCursor, previousScaleCursor);
    const Offsets to = Sample(currentTrack, t1, rotationCursor, positionCursor, scaleCursor);
    float toAngle = to.da;
    // From 170 to -170, toAngle becomes 190 and halfway is 180, not 0.
    if (toAngle > from.da)
        Anim2DBringAnglesTogether(from.da, toAngle);
    else
        Anim2DBringAnglesTogether(toAngle, from.da);
    const auto lerp = [f](float a, float b) { return a + (b - a) * f; };
    x = setupX + lerp(from.dx, to.dx);
    y = setupY + lerp(from.dy, to.dy);
    angle = setupAngle + lerp(from.da, toAngle);
    scaleX = setupScaleX * lerp(from.sx, to.sx);
    scaleY = setupScaleY * lerp(from.sy, to.sy);
}

void Bone2D::UpdateWorldTransform(bool flipH, bool flipV)
{
    if (parent) {
        // The parent's matrix already holds its flips, so a child's position is mirrored through
        // it.
        worldX = parent->m00 * x + parent->m01 * y + parent->worldX;
        worldY = parent->m10 * x + parent->m11 * y + parent->worldY;
        worldAngle = (flags & kInheritRotation) ? angle + parent->worldAngle : angle;
        worldScaleX = (flags & kInheritScale) ? scaleX * parent->worldScaleX : scaleX;
        worldScaleY = (flags & kInheritScale) ? scaleY * parent->worldScaleY : scaleY;
    } else {
        worldX = x;
        worldY = y;
        worldAngle = angle;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
    }
    // The matrix comes from the bone's own world angle and scale, not from
    // the parent's matrix: a parent's matrix only places the child.
    const float c = EngineCommands::Cos(worldAngle);
    const float s = EngineCommands::Sin(worldAngle);
    m00 = worldScaleX * c;
    m01 = -(worldScaleY * s);
    m10 = worldScaleX * s;
    m11 = worldScaleY * c;
    // Only the matrix is negated; worldAngle and the world scales stay unflipped, so children do
    // not inherit a flip through them.
    if (flipH) {
        m00 = -m00;
        m01 = -m01;
    }
    if (flipV) {
        m10 = -m10;
        m11 = -m11;
    }
}
