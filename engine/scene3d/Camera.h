#pragma once
// The engine's 3D camera, as far as the core and the renderer use it today:
// placement (local position and rotation, looking along local +Z), the
// projection with its lazily rebuilt matrix, the aspect ratio every camera
// follows, the render flip for drawing into images, the per-frame change
// flags and the frustum corners. The camera commands, the frustum planes and
// the scene-graph parent links belong to the 3D scene family.
//
// Seam: the placement members below are the ones the scene-graph node will
// provide (same names and meaning). Until the node lands, a camera is a root
// node: its world transform is a copy of its local one. When it lands, cCamera
// derives from it and these members move there; callers do not change.

#include <cstdint>

#include "engine/base/Mat4.h"
#include "engine/base/Quat.h"
#include "engine/base/Vec3.h"

class cCamera {
public:
    // Flag bits.
    static constexpr uint32_t kViewChanged = 0x1;     // view changed this frame
    static constexpr uint32_t kProjChanged = 0x2;     // projection changed this frame
    static constexpr uint32_t kProjDirty = 0x4;       // projection must be rebuilt
    static constexpr uint32_t kRenderFlip = 0x8;      // projection flipped for drawing into an image
    static constexpr uint32_t kPlanesDirty = 0x3F0;   // the six frustum planes must be rebuilt
    static constexpr uint32_t kOffCentre = 0x400;     // off-centre projection from explicit bounds

    // Field of view 70, range 1..1000, ortho half width 40, bounds
    // -40, 40, 40 / aspect, -40 / aspect, aspect from the device size;
    // joins the list of all cameras.
    cCamera();
    ~cCamera();
    cCamera(const cCamera&) = delete;
    cCamera& operator=(const cCamera&) = delete;

    // ---- placement (scene-graph node seam) ----
    void SetLocalPosition(float x, float y, float z);
    void SetRotationQuat(const Quat& q);
    void SetRotationEuler(float x, float y, float z);
    // Turns the camera to face a world point with a roll angle.
    void LookAt(float x, float y, float z, float roll);
    // Marks the world transform for recomputation.
    void MarkDirty() { transformDirty_ = true; }
    // Recomputes the world transform when dirty; every reader of world values
    // calls it first.
    void UpdateWorldTransform();
    bool IsTransformDirty() const { return transformDirty_; }
    const Vec3& GetLocalPosition() const { return localPosition_; }
    const Quat& GetLocalRotation() const { return localRotation_; }
    const Vec3& GetWorldPosition() const { return worldPosition_; }
    const Quat& GetWorldRotation() const { return worldRotation_; }

    // Called whenever the world transform was recomputed: the view changed
    // and the frustum planes are stale.
    void TransformChanged() { flags_ |= kViewChanged | kPlanesDirty; }

    // ---- projection ----
    // Clamped to 0.0001..10000. The bounds are not recomputed.
    void SetAspectRatio(float aspect);
    // near below 0 becomes 0, far below near becomes near.
    void SetRange(float nearDist, float farDist);
    // Marks the projection dirty only while off-centre projection is on.
    void SetBounds(float left, float right, float top, float bottom);
    void SetOffCentre(int on);
    // Clamped to 0..179; 0 makes the camera orthographic.
    void SetFOV(float fov);
    // Ignored at 0 or below; sets the bounds from the width and the aspect.
    void SetOrthoWidth(float width);
    // For drawing into an image, which is drawn upside down.
    void SetRenderFlip(int on);

    // The projection matrix, rebuilt first when its settings changed.
    const Mat4& GetProjMatrix();
    // The four world-space corners of the view rectangle at a distance in
    // front of the camera: (left, bottom), (left, top), (right, bottom),
    // (right, top).
    void GetFrustumCorners(float distance, Vec3 corners[4]);

    float GetFOV() const { return fov_; }
    float GetNear() const { return near_; }
    float GetFar() const { return far_; }
    float GetAspect() const { return aspect_; }
    float GetOrthoWidth() const { return orthoWidth_; }
    uint32_t GetFlags() const { return flags_; }
    void ClearFlags(uint32_t bits) { flags_ &= ~bits; }

    // ---- all cameras ----
    // The camera the shaders take their view and projection from; null when
    // there is none.
    static cCamera* GetCurrent() { return current_; }
    static void SetCurrent(cCamera* camera) { current_ = camera; }
    static cCamera* GetFirst() { return first_; }
    cCamera* GetNext() const { return next_; }

private:
    void MarkProjectionDirty() { flags_ |= kProjDirty | kPlanesDirty; }

    // Placement, until the scene-graph node provides it.
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 worldPosition_{0, 0, 0};
    Quat worldRotation_{1, 0, 0, 0};
    bool transformDirty_ = false;

    float fov_ = 70;
    float near_ = 1;
    float far_ = 1000;
    float left_, right_, top_, bottom_;
    float aspect_;
    float orthoWidth_ = 40;
    uint32_t flags_ = kProjDirty | kPlanesDirty;
    Mat4 projection_;

    // The list of all cameras, newest first.
    cCamera* previous_ = nullptr;
    cCamera* next_ = nullptr;
    static cCamera* first_;
    static cCamera* current_;
};

// Sets the aspect ratio of every camera (clamped to 0.0001..10000) and marks
// their projections for rebuilding: the platform start and the host's resize
// pass device width / device height.
void SetAllCameraAspectRatios(float aspect);
// Drawing into an image sets the flip, drawing to the screen clears it; only
// cameras whose flip differs change.
void SetAllCameraRenderFlip(int flip);
// Cleared once a frame after the shaders took the new matrices.
void ClearAllCameraViewChanged();
void ClearAllCameraProjChanged();
