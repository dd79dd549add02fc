#pragma once
// One bone of a 2D skeleton: its setup pose, the pose the current animation
// gives it this frame (both relative to its parent), and its world
// transform. A sprite hung on a bone (cSprite2D::SetBone) is drawn through
// the bone's world matrix and position.
//
// Angles are degrees, clockwise on screen; positions virtual units.

#include <cstdint>

#include "engine/base/Utf8String.h"

class Anim2DBone;

class Bone2D {
public:
    // ---- flag bits ----
    static constexpr uint32_t kAnimated = 1;          // the current animation drives the bone
    static constexpr uint32_t kInheritRotation = 2;
    static constexpr uint32_t kInheritScale = 4;
    static constexpr uint32_t kRoot = 8;              // follows the skeleton's position and angle
    static constexpr uint32_t kSpritesTakeScale = 16; // attachments scale along their own axes
    static constexpr uint32_t kDefaultFlags = kAnimated | kInheritRotation | kInheritScale;

    /// Current pose = setup pose.
    void ResetToSetupPose();
    /// The current track's offsets at time t on top of the setup pose; the
    /// setup pose alone without a track or with kAnimated cleared.
    void ApplyAnimation(float t);
    /// The pose a fraction f of the way from the previous track at t0 to the
    /// current track at t1, rotations taking the short way.
    void ApplyBlend(float t0, float t1, float f);
    /// World position, angle, scale and matrix from the current pose and the
    /// parent's world values; the flips mirror the matrix.
    void UpdateWorldTransform(bool flipH, bool flipV);

    Utf8String name;
    float length = 0.0f;  // only the debug bone drawing uses it
    float setupX = 0.0f, setupY = 0.0f, setupAngle = 0.0f;
    float setupScaleX = 1.0f, setupScaleY = 1.0f;
    float x = 0.0f, y = 0.0f, angle = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    float worldX = 0.0f, worldY = 0.0f, worldAngle = 0.0f, worldScaleX = 1.0f, worldScaleY = 1.0f;
    uint32_t flags = kDefaultFlags;
    Bone2D* parent = nullptr;  // a bone of the same skeleton
    float m00 = 1.0f, m01 = 0.0f, m10 = 0.0f, m11 = 1.0f;
    Anim2DBone* previousTrack = nullptr;  // the previous animation's, while blending
    Anim2DBone* currentTrack = nullptr;
    uint32_t previousRotationCursor = 0, previousPositionCursor = 0, previousScaleCursor = 0;
    uint32_t rotationCursor = 0, positionCursor = 0, scaleCursor = 0;

private:
    struct Offsets {
        float dx = 0.0f, dy = 0.0f, da = 0.0f, sx = 1.0f, sy = 1.0f;
    };
    Offsets Sample(Anim2DBone* track, float t, uint32_t& rotation, uint32_t& position, uint32_t& scale) const;
};
