/*
 * Keeps a sprite's rectangle, picture, colour and collision filter consistent while setters change
 * them one at a time. The stored x and y are the offset point, not the top-left corner, so the
 * corner is x minus offsetX, and size, scale and offset changes must decide which of the two stays
 * still. Setters refuse bad numbers, then refresh whatever derives from the value: radii, shapes,
 * the body or the transparency mode. Depth and transparency changes also raise a flag that a Take
 * method reads and clears. All sprites share one linked list in creation order, joined on
 * construction and left on destruction.
 */
#include "engine/sprites/Sprite2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/tween/TweenHooks.h"

namespace {

bool Finite(float a)
{
    return std::isfinite(a);
}

uint32_t ClampChannel(uint32_t value)
{
    // Only the top needs a limit. A negative number passed in has already wrapped to a huge
    // unsigned value, so it ends as 255, not 0.
    return value > 255 ? 255u : value;
}

// The display aspect over the virtual aspect: how much taller a virtual unit
// of height looks than a unit of width is wide, inverted. 1 while the
// virtual resolution is not set.
float AspectFactor()
{
    const int virtualWidth = EngineCommands::GetVirtualWidth();
    const int virtualHeight = EngineCommands::GetVirtualHeight();
    if (virtualWidth <= 0 || virtualHeight <= 0) return 1.0f;
    // A display aspect of 1.5 over a 100 by 100 virtual resolution gives 1.5.
    const float factor =
        EngineCommands::GetDisplayAspect() / (static_cast<float>(virtualWidth) / static_cast<float>(virtualHeight));
    // SetSize both multiplies and divides by this factor, so zero, negative and non-finite results
    // fall back to 1.
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

// The distance along one axis from the offset point to the farther edge,
// signed as the edge lies.
float FartherEdge(float size, float offset)
{
    // With size 100, an offset of 30 gives 70 and an offset of 80 gives -80. An offset of exactly
    // half takes the second branch, -50.
    return offset < size / 2.0f ? size - offset : -offset;
}

} // namespace

// ---- construction and destruction ----

void cSprite2D::InitDefaults()
{
    // The index is set before any image is attached, because image user records are removed by
    // this number.
    uniqueIndex = creationCounter++;
    shader = cShaderProgram::DefaultColorShader;
    LinkAtTail();
}

cSprite2D::cSprite2D()
{
    InitDefaults();
    // Size comes before position: it centres the offset, which SetPosition then adds. Without an
    // image the width is 10, so x ends at 5 for a corner at 0.
    SetSize(-1.0f, -1.0f, true);
    SetPosition(0.0f, 0.0f);
}

cSprite2D::cSprite2D(const Utf8String& imageFile)
{
    InitDefaults();
    // The image must be in place before SetSize, whose negative arguments take the size from the
    // picture.
    SetImageFromFile(imageFile, false);
    SetSize(-1.0f, -1.0f, true);
    SetPosition(0.0f, 0.0f);
}

cSprite2D::cSprite2D(cImageTexture* sharedImage)
{
    InitDefaults();
    SetImage(sharedImage, false);
    SetSize(-1.0f, -1.0f, true);
    SetPosition(0.0f, 0.0f);
}

// The list copies plain values, raw image pointers and flags included. The body then settles what
// two sprites cannot simply share: an owned image, the frame array, the shape and the user
// records. A member left out of the list starts from its default, so a new field has to be added
// here to be cloned.
cSprite2D::cSprite2D(const cSprite2D& source)
    : name(source.name),
      uniqueIndex(creationCounter++),
      id(source.id),
      x(source.x),
      y(source.y),
      z(source.z),
      depth(source.depth),
      width(source.width),
      height(source.height),
      offsetX(source.offsetX),
      offsetY(source.offsetY),
      angle(source.angle),
      unscaledWidth(source.unscaledWidth),
      unscaledHeight(source.unscaledHeight),
      flags(source.flags),
      transparencyMode(source.transparencyMode),
      screenRadius(source.screenRadius),
      boundingRadius(source.boundingRadius),
      bone(source.bone),
      image(source.image),
      glyphImage(source.glyphImage),
      imageID(source.imageID),
      color(source.color),
      shader(source.shader),
      scissorX1(source.scissorX1),
      scissorY1(source.scissorY1),
      scissorX2(source.scissorX2),
      scissorY2(source.scissorY2),
      uvBorder(source.uvBorder),
      uvOffsetU(source.uvOffsetU),
      uvOffsetV(source.uvOffsetV),
      uvScaleU(source.uvScaleU),
      uvScaleV(source.uvScaleV),
      customUV(source.customUV),
      shapeKind(source.shapeKind),
      shapeRadius(source.shapeRadius),
      groupIndex(source.groupIndex),
      categoryBits(source.categoryBits),
      collideBits(source.collideBits),
      frameCount(source.frameCount),
      frameCapacity(source.frameCapacity),
      frameWidth(source.frameWidth),
      frameHeight(source.frameHeight),
      currentFrame(source.currentFrame),
      playStart(source.playStart),
      playEnd(source.playEnd),
      frameTimer(source.frameTimer),
      framePeriod(source.framePeriod)
{
    std::copy(std::begin(source.stageImages), std::end(source.stageImages), std::begin(stageImages));
    std::copy(std::begin(source.customUVs), std::end(source.customUVs), std::begin(customUVs));

    // An owned picture cannot be shared between two owners: the clone loads
    // the file again.
    if (!(source.flags & kSharedImage) && source.image) {
        // The copied pointer still belongs to the source. Keeping it would make both destructors
        // delete the same image.
        image = nullptr;
        if (!cloneWarningGiven) {
            cloneWarningGiven = true;
            EngineCommands::ReportWarning(
                Utf8String("Warning, cloning a sprite created with LoadSprite will load the image multiple times, "
                           "use LoadImage and CreateSprite instead for better performance"));
        }
        // An owned image without a path cannot be loaded again, so the clone is left with no main
        // image.
        if (source.image->GetPath().ByteLength() > 0) image = new cImageTexture(source.image->GetPath());
    }
    // Balanced by ReleaseGlyphReference in the destructor.
    AddGlyphReference();
    // Mirrors the removals in the destructor: the main image counts only when shared, and stages
    // start at 1 because the main image is handled apart.
    if (flags & kImageUserTracking) {
        if (flags & kSharedImage) RegisterUser(image);
        for (int stage = 1; stage < kStageCount; ++stage) RegisterUser(stageImages[stage]);
    }

    if (source.frames && frameCapacity > 0) {
        frames = std::make_unique<SpriteAnimFrame[]>(static_cast<size_t>(frameCapacity));
        for (int32_t i = 0; i < frameCount; ++i) {
            // A frame showing the source's main image is pointed at the clone's, which may be a
            // fresh copy. Other frame images stay shared, so the clone registers as a user of
            // them.
            frames[i] = source.frames[i];
            if (frames[i].image == source.image)
                frames[i].image = image;
            else
                RegisterUser(frames[i].image);
        }
    } else {
        // The counts were copied from the source. They must be zero when there is no array, since
        // loops over the frames trust frameCount.
        frameCount = 0;
        frameCapacity = 0;
    }
    // Runs after the image and frames are settled, as it asks both for transparency.
    UpdateAutoTransparency();

    // The clone gets its own copy of the main shape but no body.
    if (source.shape && source.shape->GetType() == b2Shape::e_polygon)
        shape = new b2PolygonShape(*static_cast<const b2PolygonShape*>(source.shape));
    else if (source.shape && source.shape->GetType() == b2Shape::e_circle)
        shape = new b2CircleShape(*static_cast<const b2CircleShape*>(source.shape));

    LinkAtTail();
}

cSprite2D::~cSprite2D()
{
    // No tween may write to the sprite once it is gone.
    TweenHooks::RemoveAllForTarget(this);
    Unlink();
    LeaveQueryRecords();
    DestroyBody();
    delete shape;
    shape = nullptr;

    const bool tracking = (flags & kImageUserTracking) != 0;
    if (flags & kSharedImage) {
        // A shared image only loses this sprite as a user. An owned one is deleted, unless its own
        // deletion is already under way and would free it twice.
        if (tracking && image) image->RemoveSpriteUser(uniqueIndex);
    } else if (image && !image->IsBeingDeleted()) {
        delete image;
    }
    // Kept only for comparison in the frame loop below. An owned image may already be freed here,
    // so this pointer must not be dereferenced.
    cImageTexture* const shown = image;
    image = nullptr;

    if (tracking)
        for (int stage = 1; stage < kStageCount; ++stage)
            if (stageImages[stage]) stageImages[stage]->RemoveSpriteUser(uniqueIndex);

    ReleaseGlyphReference();

    // Frames showing the main image are skipped: it was either released as shared or deleted
    // above.
    if (tracking)
        for (int32_t i = 0; i < frameCount; ++i)
            if (frames[i].image && frames[i].image != shown) frames[i].image->RemoveSpriteUser(uniqueIndex);
}

void cSprite2D::LinkAtTail()
{
    previous = listTail;
    next = nullptr;
    if (listTail)
        listTail->next = this;
    else
        listHead = this;
    listTail = this;
}

void cSprite2D::Unlink()
{
    // The head and tail tests make a second call harmless: a sprite outside the list has null
    // links and is neither end.
    if (previous)
        previous->next = next;
    else if (listHead == this)
        listHead = next;
    if (next)
        next->previous = previous;
    else if (listTail == this)
        listTail = previous;
    previous = nullptr;
    next = nullptr;
}

// ---- identity and state ----

void cSprite2D::SetVisible(bool visible)
{
    flags = visible ? (flags | kVisible) : (flags & ~kVisible);
}

void cSprite2D::SetActive(bool active)
{
    flags = active ? (flags | kActive) : (flags & ~kActive);
}

void cSprite2D::FixToScreen(bool fixed)
{
    // The flag is stored the other way round: it is set while the sprite is not fixed.
    flags = fixed ? (flags & ~kFollowsView) : (flags | kFollowsView);
}

void cSprite2D::SetSnap(int mode)
{
    // Any mode above 0 just turns snapping on; the number itself is not kept.
    flags = mode > 0 ? (flags | kSnap) : (flags & ~kSnap);
}

bool cSprite2D::TakeDepthChanged()
{
    // Reading clears the flag, so one change is reported to one caller only, and further calls
    // return false until the depth is set again.
    const bool changed = (flags & kDepthChanged) != 0;
    flags &= ~kDepthChanged;
    return changed;
}

bool cSprite2D::TakeTextureChanged()
{
    const bool changed = (flags & kTextureChanged) != 0;
    flags &= ~kTextureChanged;
    return changed;
}

bool cSprite2D::TakeTransparencyChanged()
{
    const bool changed = (flags & kTransparencyChanged) != 0;
    flags &= ~kTransparencyChanged;
    return changed;
}

// ---- position, angle and depth ----
// Non-finite coordinates are refused: one NaN would spread into every
// later corner, radius and hit test of the sprite.

void cSprite2D::SetPosition(float cornerX, float cornerY)
{
    // Both values are tested before either is stored, so a bad Y cannot leave X half moved.
    if (!Finite(cornerX) || !Finite(cornerY)) return;
    // Remembers that the corner was placed last. SetSize and SetOffset then hold the corner still
    // instead of the offset point.
    flags |= kPositionByCorner;
    x = cornerX + offsetX;
    y = cornerY + offsetY;
    MoveBody(false);
}

void cSprite2D::SetPositionByOffset(float offsetPointX, float offsetPointY)
{
    if (!Finite(offsetPointX) || !Finite(offsetPointY)) return;
    // From here a resize keeps x and y, so the sprite grows around its offset point.
    flags &= ~kPositionByCorner;
    x = offsetPointX;
    y = offsetPointY;
    MoveBody(false);
}

void cSprite2D::SetX(float cornerX)
{
    if (!Finite(cornerX)) return;
    // Setting one axis switches both to corner placement.
    flags |= kPositionByCorner;
    x = cornerX + offsetX;
    MoveBody(false);
}

void cSprite2D::SetY(float cornerY)
{
    if (!Finite(cornerY)) return;
    flags |= kPositionByCorner;
    y = cornerY + offsetY;
    MoveBody(false);
}

void cSprite2D::SetAngle(float degrees)
{
    if (!Finite(degrees)) return;
    SetAngleRad(degrees * 0.017453292f);
}

void cSprite2D::SetAngleRad(float radians)
{
    if (!Finite(radians)) return;
    // Brings the angle into the range from 0 up to, but not including, a full turn. An input of
    // -90 degrees is about -1.571, becomes 4.712, and GetAngle returns about 270.
    float wrapped = EngineCommands::FMod(radians, kTwoPi);
    if (wrapped < 0.0f) wrapped += kTwoPi;
    // A tiny negative angle rounds up to a whole turn, which is 0.
    if (wrapped >= kTwoPi) wrapped = 0.0f;
    angle = wrapped;
    MoveBody(true);
}

float cSprite2D::GetAngle() const
{
    return angle * 57.295776f;
}

void cSprite2D::SetDepth(int32_t newDepth)
{
    // Depth 5000 is z 0.5. The comparison below uses z, so setting the same depth again raises no
    // change flag.
    const float newZ = static_cast<float>(newDepth) / 10000.0f;
    if (newZ == z) return;
    flags |= kDepthChanged;
    depth = newDepth;
    z = newZ;
}

void cSprite2D::SetDepthZ(float newZ)
{
    if (!Finite(newZ)) return;
    z = newZ;
    // The nudge is worth 0.01 of a depth step: z 0.5 becomes 5000.01 and rounds to 5000. Unlike
    // SetDepth, this raises the change flag even when z is the same.
    depth = EngineCommands::Round((newZ + 0.000001f) * 10000.0f);
    flags |= kDepthChanged;
}

// ---- size, scale, offset and flip ----

void cSprite2D::SetSize(float newWidth, float newHeight, bool updateShape)
{
    if (std::isnan(newWidth) || std::isnan(newHeight)) return;

    // The automatic flags describe the latest call only; the branches below set them again for
    // each side that is derived.
    flags &= ~(kWidthAuto | kHeightAuto);

    // The picture's aspect, from the frames when there are any.
    float sourceAspect = 1.0f;
    // Once there are frames the main image is not consulted: frames without a valid size leave the
    // aspect at 1.
    if (frameCount > 0 && frameWidth > 0 && frameHeight > 0)
        sourceAspect = static_cast<float>(frameWidth) / static_cast<float>(frameHeight);
    else if (frameCount <= 0 && image && image->GetWidth() > 0 && image->GetHeight() > 0)
        sourceAspect = static_cast<float>(image->GetWidth()) / static_cast<float>(image->GetHeight());

    float w = newWidth;
    float h = newHeight;
    if (w < 0.0f && h < 0.0f) {
        // With both sides negative only the width is chosen here; the next branch derives the
        // height from it.
        if (frameCount > 0)
            w = static_cast<float>(frameWidth);
        else if (image)
            w = static_cast<float>(image->GetWidth());
        else
            w = 10.0f;
        flags |= kWidthAuto | kHeightAuto;
    }
    if (h < 0.0f) {
        w = std::max(w, kMinSize);
        // A 200 by 100 picture has aspect 2, so width 200 gives height 100 at factor 1 and 150 at
        // factor 1.5.
        h = AspectFactor() * (w / sourceAspect);
        flags |= kHeightAuto;
    } else if (w < 0.0f) {
        h = std::max(h, kMinSize);
        // The inverse of the height formula: height 50 with aspect 2 and factor 1 gives width 100.
        w = sourceAspect * h / AspectFactor();
        flags |= kWidthAuto;
    }
    // A finite size that is too small is raised to kMinSize; an infinite one keeps the present
    // width.
    if (!(w >= kMinSize) || !std::isfinite(w)) w = std::isfinite(w) ? kMinSize : width;
    if (!(h >= kMinSize) || !std::isfinite(h)) h = std::isfinite(h) ? kMinSize : height;

    const bool byCorner = (flags & kPositionByCorner) != 0;
    // The corner is read before the offset changes, because it depends on the offset.
    const float cornerX = GetX();
    const float cornerY = GetY();

    const float oldWidth = width;
    const float oldHeight = height;
    // Resizing also resets the unscaled size, so the scale reads as 1 afterwards.
    width = unscaledWidth = w;
    height = unscaledHeight = h;

    if (flags & kOffsetSet) {
        // An offset set by the caller keeps its relative place: 20 on a width of 100 becomes 40 on
        // 200. Otherwise the offset is centred again.
        offsetX *= w / oldWidth;
        offsetY *= h / oldHeight;
    } else {
        offsetX = w / 2.0f;
        offsetY = h / 2.0f;
    }

    if (byCorner) SetPosition(cornerX, cornerY);
    UpdateScreenRadius();
    if (updateShape) SetShape(shapeKind);
    // Without a physics shape the reach is the rectangle's, which has just
    // changed whatever the caller asked about shapes.
    if (!shape) UpdateBoundingRadius();
}

float cSprite2D::GetScaleX() const
{
    return width / unscaledWidth;
}

float cSprite2D::GetScaleY() const
{
    return height / unscaledHeight;
}

void cSprite2D::SetScaleByOffset(float scaleX, float scaleY)
{
    if (!Finite(scaleX) || !Finite(scaleY)) return;
    // Zero and negative scales are raised to a tiny positive one, so scaling cannot mirror a
    // sprite; SetFlip does that.
    scaleX = std::max(scaleX, kMinSize);
    scaleY = std::max(scaleY, kMinSize);

    const float newWidth = unscaledWidth * scaleX;
    const float newHeight = unscaledHeight * scaleY;
    // Scale is measured from the unscaled size and does not accumulate, while offset and shapes
    // need the step from the present size. At unscaled width 100, going from scale 2 to 3 gives
    // 300 and fx 1.5. As x and y stay put, the sprite scales around its offset point.
    const float fx = newWidth / width;
    const float fy = newHeight / height;
    offsetX *= fx;
    offsetY *= fy;
    width = newWidth;
    height = newHeight;
    UpdateScreenRadius();
    ScaleShapes(fx, fy, std::max(scaleX, scaleY));
    UpdateBoundingRadius();
}

void cSprite2D::SetScale(float scaleX, float scaleY)
{
    if (!Finite(scaleX) || !Finite(scaleY)) return;
    const float cornerX = GetX();
    const float cornerY = GetY();
    SetScaleByOffset(scaleX, scaleY);
    // Puts the corner back after scaling around the offset point. It also leaves the sprite in
    // corner placement, even if it was placed by offset before.
    SetPosition(cornerX, cornerY);
}

void cSprite2D::SetOffset(float newOffsetX, float newOffsetY)
{
    if (!Finite(newOffsetX) || !Finite(newOffsetY)) return;
    const bool byCorner = (flags & kPositionByCorner) != 0;
    const float cornerX = GetX();
    const float cornerY = GetY();
    // Stops SetSize from centring the offset again.
    flags |= kOffsetSet;
    offsetX = newOffsetX;
    offsetY = newOffsetY;
    UpdateScreenRadius();
    if (!shape) UpdateBoundingRadius();
    // With the corner held, x and y move to the new offset point. Otherwise they stay and the
    // picture shifts around them.
    if (byCorner) SetPosition(cornerX, cornerY);
}

void cSprite2D::SetFlip(bool horizontal, bool vertical)
{
    // Mirroring is relative to the present state, so only an axis whose flag really changes may be
    // mirrored; repeating it would undo the flip.
    const bool horizontalChanges = horizontal != GetFlipH();
    const bool verticalChanges = vertical != GetFlipV();
    if (!horizontalChanges && !verticalChanges) return;

    flags = horizontal ? (flags | kFlipH) : (flags & ~kFlipH);
    flags = vertical ? (flags | kFlipV) : (flags & ~kFlipV);
    // The offset point keeps its place in the mirrored picture.
    if (horizontalChanges) offsetX = width - offsetX;
    // At height 100, an offset of 30 becomes 70.
    if (verticalChanges) offsetY = height - offsetY;
    FlipShapes(horizontalChanges, verticalChanges);
    UpdateBoundingRadius();
}

void cSprite2D::UpdateScreenRadius()
{
    // The radius runs from the offset point to the farthest corner: a centred 100 by 50 sprite
    // gives about 55.9.
    const float dx = FartherEdge(width, offsetX);
    const float dy = FartherEdge(height, offsetY);
    float radius = std::sqrt(dx * dx + dy * dy);
    // The quad's rotation is done in aspect-corrected units: a turned quad
    // can reach further along one axis than the plain corner distance.
    const float a = EngineCommands::aspectCorrection;
    if (a != 1.0f && a > 0.0f) {
        // With distances 30 and 40 and a correction of 1.5, these become 20 and 60, reaching about
        // 63.2 instead of 50. The larger radius is kept.
        const float ay = a * dy;
        const float ax = dx / a;
        radius = std::max(radius, std::sqrt(ay * ay + ax * ax));
    }
    screenRadius = radius;
}

// ---- colour, transparency and shader ----

void cSprite2D::SetColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    // Red sits in the top byte and alpha in the lowest: 255, 128, 0, 255 packs to 0xFF8000FF.
    color = (ClampChannel(red) << 24) | (ClampChannel(green) << 16) | (ClampChannel(blue) << 8) | ClampChannel(alpha);
    UpdateAutoTransparency();
}

void cSprite2D::SetRed(uint32_t red)
{
    // Red, green and blue play no part in the automatic transparency mode, so only the alpha
    // setters refresh it.
    color = (color & 0x00FFFFFFu) | (ClampChannel(red) << 24);
}

void cSprite2D::SetGreen(uint32_t green)
{
    color = (color & 0xFF00FFFFu) | (ClampChannel(green) << 16);
}

void cSprite2D::SetBlue(uint32_t blue)
{
    color = (color & 0xFFFF00FFu) | (ClampChannel(blue) << 8);
}

void cSprite2D::SetAlpha(uint32_t alpha)
{
    color = (color & 0xFFFFFF00u) | ClampChannel(alpha);
    UpdateAutoTransparency();
}

void cSprite2D::SetTransparency(int32_t mode)
{
    // Set even when the mode is unchanged: an explicit choice must stop the automatic one from
    // replacing it later.
    flags |= kTransparencySet;
    if (mode == transparencyMode) return;
    flags |= kTransparencyChanged;
    transparencyMode = mode;
}

void cSprite2D::UpdateAutoTransparency()
{
    if (flags & kTransparencySet) return;

    // One reason is enough: alpha below 255, or a transparent main or frame image. The loop stops
    // at the first such frame.
    bool transparent = GetAlpha() < 255 || (image && image->RootHasTransparency());
    for (int32_t i = 0; i < frameCount && !transparent; ++i)
        if (frames[i].image && frames[i].image->RootHasTransparency()) transparent = true;

    const int32_t mode = transparent ? 1 : 0;
    if (mode == transparencyMode) return;
    flags |= kTransparencyChanged;
    transparencyMode = mode;
}

void cSprite2D::SetShader(cShaderProgram* newShader)
{
    SetDefaultShader(newShader);
    // Must follow the call above, which clears this flag.
    flags |= kCustomShader;
}

void cSprite2D::SetDefaultShader(cShaderProgram* newShader)
{
    if (newShader)
        shader = newShader;
    else
        shader = image ? cShaderProgram::DefaultTexturedShader : cShaderProgram::DefaultColorShader;
    flags &= ~kCustomShader;
}

// ---- texture coordinates and scissor ----

void cSprite2D::SetUVBorder(float texels)
{
    // NaN has to be refused here, since std::max would return it unchanged.
    if (std::isnan(texels)) return;
    uvBorder = std::max(texels, 0.0f);
}

void cSprite2D::SetUVOffset(float u, float v)
{
    if (!Finite(u) || !Finite(v)) return;
    uvOffsetU = u;
    uvOffsetV = v;
}

void cSprite2D::SetUVScale(float u, float v)
{
    if (!Finite(u) || !Finite(v)) return;
    // Zero and negative scales are raised to 0.0001, so the scale stays positive.
    uvScaleU = std::max(u, 0.0001f);
    uvScaleV = std::max(v, 0.0001f);
}

void cSprite2D::SetUV(float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3)
{
    const float values[8] = {u0, v0, u1, v1, u2, v2, u3, v3};
    std::copy(std::begin(values), std::end(values), std::begin(customUVs));
    customUV = 1;
}

void cSprite2D::ResetUV()
{
    // Only the switch is cleared; the eight stored values remain until the next SetUV.
    customUV = 0;
}

void cSprite2D::SetScissor(float x1, float y1, float x2, float y2)
{
    // Four zeros remove the scissor.
    if (x1 == 0.0f && y1 == 0.0f && x2 == 0.0f && y2 == 0.0f) {
        scissorX1 = scissorY1 = scissorX2 = scissorY2 = 0.0f;
        return;
    }
    if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2)) return;
    // Opposite corners may come in any order; they are stored as minimum and maximum.
    scissorX1 = std::min(x1, x2);
    scissorY1 = std::min(y1, y2);
    scissorX2 = std::max(x1, x2);
    scissorY2 = std::max(y1, y2);
}

bool cSprite2D::HasScissor() const
{
    // A rectangle with no width or no height counts as no scissor, which is also how the four
    // zeros read.
    return scissorX1 != scissorX2 && scissorY1 != scissorY2;
}

// ---- collision filter and reach ----

bool cSprite2D::ShouldCollide(const cSprite2D* other) const
{
    if (!other) return false;
    // Sprites in the same non-zero group ignore the bits: a positive group collides, a negative
    // one does not.
    if (groupIndex != 0 && groupIndex == other->groupIndex) return groupIndex > 0;
    // Both sides must agree. Category 2 colliding with 1 meets category 1 colliding with 2; if
    // either drops the other's bit, they do not collide.
    return (other->collideBits & categoryBits) != 0 && (other->categoryBits & collideBits) != 0;
}
