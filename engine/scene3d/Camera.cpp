/*
 * Keeps a camera's position, rotation and projection, and links constructed cameras into a static
 * list that the free functions at the end walk. Most setters only store values and mark the
 * transform or the projection dirty; UpdateWorldTransform and GetProjMatrix do the work when a
 * result is needed. The dirty flag asks for a rebuild, while the changed flag tells readers that
 * the matrix is different and stays up until it is cleared separately.
 */
#include "engine/scene3d/Camera.h"

#include "engine/base/AngleMath.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenHooks.h"

cCamera* cCamera::first_ = nullptr;
cCamera* cCamera::current_ = nullptr;

namespace {

// 0.0001..10000; NaN (a 0 x 0 device) counts as too small.
float ClampAspect(float aspect)
{
    if (!(aspect >= 0.0001f))
        return 0.0001f;
    if (aspect > 10000.0f)
        return 10000.0f;
    return aspect;
}

}  // namespace

cCamera::cCamera()
{
    // Before any start the device has no size; a square view until it has.
    const int w = EngineCommands::deviceWidth;
    const int h = EngineCommands::deviceHeight;
    aspect_ = (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    // The default bounds keep the view's shape: an 800 x 600 device has aspect 1.333, so top and
    // bottom become 30 and -30.
    left_ = -40;
    right_ = 40;
    top_ = 40 / aspect_;
    bottom_ = -40 / aspect_;

    // New cameras go in at the head, so a walk of the list meets the newest first.
    next_ = first_;
    if (first_)
        first_->previous_ = this;
    first_ = this;
}

cCamera::~cCamera()
{
    // No tween may write to the camera once it is gone.
    TweenHooks::RemoveAllForTarget(this);
    // A camera without a predecessor is the head, so first_ itself must move on.
    if (previous_)
        previous_->next_ = next_;
    else
        first_ = next_;
    if (next_)
        next_->previous_ = previous_;
    // Otherwise current_ would point at a destroyed camera.
    if (current_ == this)
        current_ = nullptr;
}

void cCamera::SetLocalPosition(float x, float y, float z)
{
    localPosition_.Set(x, y, z);
    MarkDirty();
}

void cCamera::SetRotationQuat(const Quat& q)
{
    localRotation_ = q;
    MarkDirty();
}

void cCamera::SetRotationEuler(float x, float y, float z)
{
    localRotation_.MakeFromEuler(x, y, z);
    MarkDirty();
}

void cCamera::LookAt(float x, float y, float z, float roll)
{
    // The direction is measured from the world position, which may be out of date after
    // SetLocalPosition; without this step the camera would aim from its old place.
    UpdateWorldTransform();
    localRotation_.LookAt(x - worldPosition_.x, y - worldPosition_.y, z - worldPosition_.z, roll);
    MarkDirty();
}

void cCamera::UpdateWorldTransform()
{
    if (!transformDirty_)
        return;
    transformDirty_ = false;
    // The local values are taken over directly: no parent transform enters here. TransformChanged
    // comes last, when both world values are new.
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    TransformChanged();
}

void cCamera::SetAspectRatio(float aspect)
{
    // The limits keep the aspect above 0, which the divisions by aspect_ elsewhere rely on.
    aspect_ = ClampAspect(aspect);
    MarkProjectionDirty();
}

void cCamera::SetRange(float nearDist, float farDist)
{
    // Near is corrected first, so that far is compared with the value really stored: -3 and 50
    // become 0 and 50.
    if (nearDist < 0)
        nearDist = 0;
    if (farDist < nearDist)
        farDist = nearDist;
    near_ = nearDist;
    far_ = farDist;
    MarkProjectionDirty();
}

void cCamera::SetBounds(float left, float right, float top, float bottom)
{
    left_ = left;
    right_ = right;
    top_ = top;
    bottom_ = bottom;
    // The bounds enter the matrix only in off-centre mode. Otherwise it stays valid, and
    // SetOffCentre marks it dirty when the mode is switched on.
    if (flags_ & kOffCentre)
        MarkProjectionDirty();
}

void cCamera::SetOffCentre(int on)
{
    const bool want = on != 0;
    if (want == ((flags_ & kOffCentre) != 0))
        return;
    MarkProjectionDirty();
    if (want)
        flags_ |= kOffCentre;
    else
        flags_ &= ~kOffCentre;
}

void cCamera::SetFOV(float fov)
{
    // A field of view of 0 selects the orthographic view. The upper limit stays below 180 degrees,
    // where the tangent of the half angle has no finite value.
    if (fov < 0)
        fov = 0;
    if (fov > 179)
        fov = 179;
    fov_ = fov;
    MarkProjectionDirty();
}

void cCamera::SetOrthoWidth(float width)
{
    if (width <= 0)
        return;
    // The width reaches to each side of the centre: width 40 at aspect 2 gives bounds of -40 to 40
    // across and -20 to 20 in height.
    orthoWidth_ = width;
    left_ = -width;
    right_ = width;
    top_ = width / aspect_;
    bottom_ = -width / aspect_;
    MarkProjectionDirty();
}

void cCamera::SetRenderFlip(int on)
{
    const bool want = on != 0;
    // The flip below is a change of sign, so doing it again for the same state would undo it.
    if (want == ((flags_ & kRenderFlip) != 0))
        return;
    // The matrix is edited in place without a rebuild, hence the changed flag is raised by hand.
    // If a rebuild is still due, GetProjMatrix overwrites this and applies the flip from the flag.
    projection_.m[5] = -projection_.m[5];
    projection_.m[9] = -projection_.m[9];
    flags_ |= kProjChanged;
    if (want)
        flags_ |= kRenderFlip;
    else
        flags_ &= ~kRenderFlip;
}

const Mat4& cCamera::GetProjMatrix()
{
    if (flags_ & kProjDirty) {
        flags_ &= ~kProjDirty;
        flags_ |= kProjChanged;
        if (flags_ & kOffCentre)
            projection_.MakeProjectionOffCentre(fov_ == 0, left_, right_, top_, bottom_, near_, far_);
        else
            projection_.MakeProjection(fov_, aspect_, near_, far_, orthoWidth_, false);
        // The rebuild above starts from an unflipped matrix, so the flip has to be applied again
        // each time.
        if (flags_ & kRenderFlip) {
            projection_.m[5] = -projection_.m[5];
            projection_.m[9] = -projection_.m[9];
        }
    }
    return projection_;
}

void cCamera::GetFrustumCorners(float distance, Vec3 corners[4])
{
    UpdateWorldTransform();
    float l, r, b, t;
    if (fov_ == 0) {
        l = left_; r = right_; b = bottom_; t = top_;
    } else if (flags_ & kOffCentre) {
        // The off-centre bounds are measured at the near distance and grow in proportion: with
        // near 1, a left of -2 becomes -20 at distance 10.
        const float k = distance / near_;
        l = left_ * k; r = right_ * k; b = bottom_ * k; t = top_ * k;
    } else {
        // The angle spans the width, and the height follows from the aspect: 90 degrees at
        // distance 10 and aspect 2 gives 10 to each side and 5 up and down.
        const float c = AngleMath::Tan(fov_ * 0.5f);
        r = c * distance;
        l = -r;
        t = c * distance / aspect_;
        b = -t;
    }
    // The order is bottom left, top left, bottom right, top right, in camera space until the loop
    // below.
    corners[0].Set(l, b, distance);
    corners[1].Set(l, t, distance);
    corners[2].Set(r, b, distance);
    corners[3].Set(r, t, distance);
    for (int i = 0; i < 4; ++i) {
        // Rotation comes before the shift; the other way round, the camera's position would be
        // rotated about the world origin too.
        corners[i].MultQuat(worldRotation_);
        corners[i] = corners[i] + worldPosition_;
    }
}

void SetAllCameraAspectRatios(float aspect)
{
    // Reaches only cameras that exist now; one made later takes its aspect from the device size.
    for (cCamera* c = cCamera::GetFirst(); c; c = c->GetNext())
        c->SetAspectRatio(aspect);
}

void SetAllCameraRenderFlip(int flip)
{
    // Cameras already in the wanted state return early and are not marked as changed.
    for (cCamera* c = cCamera::GetFirst(); c; c = c->GetNext())
        c->SetRenderFlip(flip);
}

void ClearAllCameraViewChanged()
{
    for (cCamera* c = cCamera::GetFirst(); c; c = c->GetNext())
        c->ClearFlags(cCamera::kViewChanged);
}

void ClearAllCameraProjChanged()
{
    // Lowers the projection flag only; the view flag has its own function above.
    for (cCamera* c = cCamera::GetFirst(); c; c = c->GetNext())
        c->ClearFlags(cCamera::kProjChanged);
}
