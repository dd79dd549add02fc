#pragma once
// The engine's sprite: a rectangle of the 2D scene with a position, an offset
// point it turns and scales about, a size, an angle, a depth, a colour, an
// optional picture (plus extra pictures on texture stages 1-7), optional
// animation frames and a few user values.
//
// Positions and sizes are virtual units; Y grows downward, so a positive
// angle turns the sprite clockwise on screen. A sprite follows the 2D view
// unless it is fixed to the screen.
//
// The class is spread over several files by concern:
//   Sprite2D.cpp        construction, clone, destruction, transform, size,
//                       flags, colour, texture coordinates, collision filter
//   SpriteUserValues.cpp the indexed user values
//   SpriteImages.cpp    the stage-0 picture (owned or shared), stage
//                       pictures, image-user tracking, image deletion
//   SpriteGlyph.cpp     TrueType glyphs shown by character sprites
//   SpriteFrames.cpp    animation frames: grid cutting, playback
//   SpriteQuad.cpp, SpriteDraw.cpp, SpriteHitTest.cpp
//                       the quad's corners and texture coordinates, single
//                       drawing, culling, hit test and coordinate conversions

#include <cstdint>
#include <memory>

#include "engine/base/Utf8String.h"

class Bone2D;
class b2Body;
class b2Contact;
class b2Shape;
struct b2ContactEdge;
class cFontGlyphImage;
class cImageTexture;
class cShaderProgram;

/// The closest points of a sprite's last distance query, in metres: A on
/// the sprite asked, B on the other one.
struct SpriteDistanceResult {
    float pointAX = 0.0f;
    float pointAY = 0.0f;
    float pointBX = 0.0f;
    float pointBY = 0.0f;
    float distance = 0.0f;
    int32_t iterations = 0;
};

/// One animation frame: a rectangle of an image and its pixel size. A new
/// one is all zero.
struct SpriteAnimFrame {
    float u1 = 0.0f;  // left and top edge in the root texture's 0..1 coordinates
    float v1 = 0.0f;
    float u2 = 0.0f;  // right and bottom edge
    float v2 = 0.0f;
    int32_t width = 0;  // pixel size
    int32_t height = 0;
    cImageTexture* image = nullptr;  // not owned
};

class cSprite2D {
public:
    // ---- flag bits ----
    static constexpr uint32_t kVisible = 0x1;
    static constexpr uint32_t kActive = 0x2;
    static constexpr uint32_t kWidthAuto = 0x4;
    static constexpr uint32_t kHeightAuto = 0x8;
    static constexpr uint32_t kDepthChanged = 0x10;
    static constexpr uint32_t kTextureChanged = 0x20;
    static constexpr uint32_t kTransparencyChanged = 0x40;
    static constexpr uint32_t kOffsetSet = 0x80;
    static constexpr uint32_t kLoop = 0x100;
    static constexpr uint32_t kPlaying = 0x200;
    static constexpr uint32_t kSharedImage = 0x400;
    static constexpr uint32_t kSensor = 0x800;
    static constexpr uint32_t kPositionByCorner = 0x1000;
    static constexpr uint32_t kFollowsView = 0x2000;
    static constexpr uint32_t kFlipH = 0x4000;
    static constexpr uint32_t kFlipV = 0x8000;
    static constexpr uint32_t kSnap = 0x10000;
    static constexpr uint32_t kImageUserTracking = 0x20000;
    static constexpr uint32_t kTransparencySet = 0x40000;
    static constexpr uint32_t kCustomShader = 0x80000;
    static constexpr uint32_t kDefaultFlags = 0x22103;

    static constexpr int kStageCount = 8;     // stage images: slots 1-7 used
    static constexpr int kMaxUserValues = 128;
    static constexpr float kMinSize = 0.00001f;
    static constexpr float kTwoPi = 6.2831855f;

    // ---- construction and destruction ----

    /// No picture: 10 units wide, the height following the display aspect.
    cSprite2D();
    /// Loads and owns the picture of a file, sized from it.
    explicit cSprite2D(const Utf8String& imageFile);
    /// Shows a shared image (or none), sized from it.
    explicit cSprite2D(cImageTexture* image);
    /// A clone: a new creation index, its own copy of an owned picture, its
    /// own frames; no user values and no draw-list entry.
    cSprite2D(const cSprite2D& source);
    cSprite2D& operator=(const cSprite2D&) = delete;
    ~cSprite2D();

    // ---- identity and state ----

    uint32_t GetUniqueIndex() const { return uniqueIndex; }
    uint32_t GetID() const { return id; }
    void SetID(uint32_t newId) { id = newId; }
    void SetName(const Utf8String& newName) { name.SetStr(newName); }
    const Utf8String& GetName() const { return name; }
    void SetBone(Bone2D* newBone) { bone = newBone; }
    Bone2D* GetBone() const { return bone; }
    void SetVisible(bool visible);
    bool GetVisible() const { return (flags & kVisible) != 0; }
    void SetActive(bool active);
    bool GetActive() const { return (flags & kActive) != 0; }
    /// True: coordinates are screen coordinates; false: the sprite follows
    /// the 2D view.
    void FixToScreen(bool fixed);
    bool GetFollowsView() const { return (flags & kFollowsView) != 0; }
    /// Above 0: quad corners land on whole device pixels.
    void SetSnap(int mode);
    bool GetSnap() const { return (flags & kSnap) != 0; }
    int32_t GetGroup() const { return groupIndex; }
    uint32_t GetFlags() const { return flags; }
    bool GetPositionByCorner() const { return (flags & kPositionByCorner) != 0; }

    /// The change marks the sprite manager reads; the Take forms clear them.
    bool TakeDepthChanged();
    bool GetDepthChanged() const { return (flags & kDepthChanged) != 0; }
    bool TakeTextureChanged();
    bool GetTextureChanged() const { return (flags & kTextureChanged) != 0; }
    bool TakeTransparencyChanged();
    bool GetTransparencyChanged() const { return (flags & kTransparencyChanged) != 0; }

    // ---- position, angle and depth ----

    /// Top-left corner; size, offset and scale changes then keep the corner.
    void SetPosition(float cornerX, float cornerY);
    /// The offset point; size and offset changes then keep it.
    void SetPositionByOffset(float offsetPointX, float offsetPointY);
    void SetX(float cornerX);
    void SetY(float cornerY);
    float GetX() const { return x - offsetX; }
    float GetY() const { return y - offsetY; }
    float GetXByOffset() const { return x; }
    float GetYByOffset() const { return y; }
    float GetOffsetX() const { return offsetX; }
    float GetOffsetY() const { return offsetY; }
    void SetAngle(float degrees);
    void SetAngleRad(float radians);
    float GetAngle() const;
    float GetAngleRad() const { return angle; }
    void SetDepth(int32_t newDepth);
    void SetDepthZ(float newZ);
    int32_t GetDepth() const { return depth; }
    float GetZ() const { return z; }

    // ---- size, scale, offset and flip ----

    /// A negative side is automatic: it follows the other side and the
    /// picture's aspect (both negative: the picture's own size).
    void SetSize(float newWidth, float newHeight, bool updateShape = true);
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    float GetUnscaledWidth() const { return unscaledWidth; }
    float GetUnscaledHeight() const { return unscaledHeight; }
    float GetScaleX() const;
    float GetScaleY() const;
    /// Scales about the offset point.
    void SetScaleByOffset(float scaleX, float scaleY);
    /// Scales keeping the top-left corner.
    void SetScale(float scaleX, float scaleY);
    void SetOffset(float newOffsetX, float newOffsetY);
    void SetFlip(bool horizontal, bool vertical);
    bool GetFlipH() const { return (flags & kFlipH) != 0; }
    bool GetFlipV() const { return (flags & kFlipV) != 0; }
    /// The distance from the offset point to the farthest corner, widened
    /// for aspect-corrected rotation; what the on-screen test uses.
    void UpdateScreenRadius();
    float GetScreenRadius() const { return screenRadius; }

    // ---- images (SpriteImages.cpp) ----

    /// Shows a shared image (null: none); removes the animation frames.
    void SetImage(cImageTexture* newImage, bool updateShape = false);
    /// Loads and owns the picture of a file; the frames stay.
    void SetImageFromFile(const Utf8String& fileName, bool updateShape = false);
    /// Shows another shared image keeping the frames (frame changes).
    void SwitchImage(cImageTexture* newImage, bool updateShape = false);
    /// Stage 1-7 image (null: none); other stages are ignored.
    void SetAdditionalImage(cImageTexture* stageImage, int stage);
    cImageTexture* GetAdditionalImage(int stage) const;
    cImageTexture* GetImage() const { return image; }
    uint32_t GetImageID() const { return imageID; }
    bool GetSharedImage() const { return (flags & kSharedImage) != 0; }
    bool HasExtraImages() const;
    /// Leaves the image's user set when nothing of the sprite shows it.
    void ReleaseImageUser(cImageTexture* released);
    /// Above 0 on, else off: the sprite is in the user set of every image
    /// it shows, so a deleted image clears itself from the sprite.
    void SetImageUserTracking(int mode);
    bool GetImageUserTracking() const { return (flags & kImageUserTracking) != 0; }
    /// The image is being destroyed: every slot that shows it is emptied.
    void ImageDeleted(cImageTexture* deleted);
    /// The stage-0 part of ImageDeleted for every live sprite.
    static void OnImageDeleted(cImageTexture* deleted);
    /// Looks the shared image's ID up again and shows what it finds.
    void RefreshImage();
    /// Shows a TrueType glyph (null: none), one glyph pixel per device pixel
    /// at scale 1.
    void SetGlyphImage(cFontGlyphImage* glyph, float scale);
    cFontGlyphImage* GetGlyphImage() const { return glyphImage; }

    // ---- colour, transparency and shader ----

    /// Channels above 255 become 255.
    void SetColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    void SetRed(uint32_t red);
    void SetGreen(uint32_t green);
    void SetBlue(uint32_t blue);
    void SetAlpha(uint32_t alpha);
    uint32_t GetRed() const { return (color >> 24) & 0xFF; }
    uint32_t GetGreen() const { return (color >> 16) & 0xFF; }
    uint32_t GetBlue() const { return (color >> 8) & 0xFF; }
    uint32_t GetAlpha() const { return color & 0xFF; }
    /// Red in bits 24-31, green 16-23, blue 8-15, alpha 0-7.
    uint32_t GetColor() const { return color; }
    /// 0 opaque, 1 alpha blend, 2 additive; turns the automatic choice off.
    void SetTransparency(int32_t mode);
    int32_t GetTransparency() const { return transparencyMode; }
    void UpdateAutoTransparency();
    /// Null: the built-in textured (with a picture) or colour shader.
    void SetShader(cShaderProgram* newShader);
    void SetDefaultShader(cShaderProgram* newShader);
    cShaderProgram* GetShader() const { return shader; }
    bool HasCustomShader() const { return (flags & kCustomShader) != 0; }

    // ---- texture coordinates and scissor ----

    void SetUVBorder(float texels);
    void SetUVOffset(float u, float v);
    void SetUVScale(float u, float v);
    /// u, v of the four quad vertices (top-left, bottom-left, top-right,
    /// bottom-right); replaces the picture's and frame's coordinates.
    void SetUV(float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3);
    void ResetUV();
    float GetUVBorder() const { return uvBorder; }
    float GetUVOffsetU() const { return uvOffsetU; }
    float GetUVOffsetV() const { return uvOffsetV; }
    float GetUVScaleU() const { return uvScaleU; }
    float GetUVScaleV() const { return uvScaleV; }
    bool HasCustomUV() const { return customUV != 0; }
    /// Clip rectangle in the sprite's own coordinates; all 0: none.
    void SetScissor(float x1, float y1, float x2, float y2);
    bool HasScissor() const;
    float GetScissorX1() const { return scissorX1; }
    float GetScissorY1() const { return scissorY1; }
    float GetScissorX2() const { return scissorX2; }
    float GetScissorY2() const { return scissorY2; }

    // ---- user values ----

    void SetUserData(void* data) { userData = data; }
    void* GetUserData() const { return userData; }
    /// Up to 128 of each kind; an index out of range reads as 0 or "".
    void SetUserInt(int index, int32_t value);
    void SetUserFloat(int index, float value);
    void SetUserString(int index, const Utf8String& value);
    int32_t GetUserInt(int index) const;
    float GetUserFloat(int index) const;
    /// An empty text for an index out of range.
    const Utf8String& GetUserString(int index) const;

    // ---- collision filter and reach ----

    /// Without physics shapes: the reach of the rectangle from the offset
    /// point, in metres.
    void UpdateBoundingRadius();
    /// The collision filter test against another sprite.
    bool ShouldCollide(const cSprite2D* other) const;

    // ---- animation frames (SpriteFrames.cpp) ----

    /// Replaces the frames by a grid of frameW x frameH cells cut from the
    /// sprite's picture, row by row, at most count frames.
    void SetAnimation(int32_t frameW, int32_t frameH, int32_t count);
    /// Appends frames cut from another image.
    void AppendAnimation(cImageTexture* source, int32_t frameW, int32_t frameH, int32_t count);
    /// Appends one frame showing the whole image.
    void AddAnimationFrame(cImageTexture* source);
    void ReserveFrames(int32_t capacity);
    void ClearAnimationFrames();
    /// 1-based; out of range is reported and the nearest frame shown.
    void SetFrame(int32_t frameNumber);
    void SetSpeed(float fps);
    /// from and to are 1-based; from above to plays backwards.
    void Play(float fps, bool loop, int32_t from, int32_t to);
    void Stop();
    void Resume();
    int32_t GetFrameCount() const { return frameCount; }
    /// 1-based.
    int32_t GetCurrentFrame() const { return currentFrame + 1; }
    bool GetPlaying() const { return (flags & kPlaying) != 0; }
    bool GetLoop() const { return (flags & kLoop) != 0; }
    int32_t GetFrameWidth() const { return frameWidth; }
    int32_t GetFrameHeight() const { return frameHeight; }
    int32_t GetFrameCapacity() const { return frameCapacity; }
    int32_t GetPlayStart() const { return playStart; }
    int32_t GetPlayEnd() const { return playEnd; }
    float GetFrameTimer() const { return frameTimer; }
    float GetFramePeriod() const { return framePeriod; }
    /// The frame record at a 0-based index; null out of range.
    const SpriteAnimFrame* GetFrame(int32_t index) const;
    /// The per-frame update of an active sprite.
    void Update(float seconds);
    void UpdateAnimation(float seconds);

    // ---- quad, drawing and hit test ----

    /// Draws the sprite at once with its own shader and state.
    void Draw();
    /// The draw call of one quad (4 vertices: 3 position floats, 2 texture
    /// floats, 4 colour bytes each); uvs may be null.
    void DrawQuad(const float* positions, const float* uvs, const unsigned char* colors);
    /// Writes the sprite's quad into batch slots (12 position floats, 8
    /// texture floats, 16 colour bytes); any may be null.
    void WriteBatchQuad(float* positions, float* uvs, unsigned char* colors);
    void DrawDeprecated(void* unused1, void* unused2, void* unused3);
    bool GetInScreen();
    bool GetHitTest(float pointX, float pointY);
    void GetScissorPixels(int32_t& outX, int32_t& outY, int32_t& outWidth, int32_t& outHeight);
    float GetXFromPixel(int32_t pixelX);
    float GetYFromPixel(int32_t pixelY);
    int32_t GetPixelFromX(float localX);
    int32_t GetPixelFromY(float localY);
    float GetWorldXFromSprite(float localX, float localY);
    float GetWorldYFromSprite(float localX, float localY);
    float GetSpriteXFromWorld(float worldX, float worldY);
    float GetSpriteYFromWorld(float worldX, float worldY);

    // ---- the list of live sprites, oldest first ----

    static cSprite2D* FirstSprite() { return listHead; }
    cSprite2D* NextSprite() const { return next; }

private:
    void InitDefaults();
    void LinkAtTail();
    void Unlink();
    void KeepScaleAfterSizeChange(bool updateShape);
    void FreeFrames();
    int32_t CutGrid(cImageTexture* source, int32_t frameW, int32_t frameH, int32_t count, int32_t fromIndex);
    void ShowFrameImage(int32_t index);
    void ClampPlayback();
    void DropOwnedImage();
    void ForgetImage();
    void AddGlyphReference();
    void ReleaseGlyphReference();
    void ApplyImageDefaults();
    void RegisterUser(cImageTexture* user);
    void UnregisterUser(cImageTexture* user);
    bool FramesShow(const cImageTexture* shown) const;

    Utf8String name;
    uint32_t uniqueIndex = 0;
    uint32_t id = 0;
    float x = 0.0f, y = 0.0f;          // the offset point
    float z = 0.001f;                  // depth / 10000
    int32_t depth = 10;                // larger is further back
    float width = 1.0f, height = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;  // from the unrotated top-left corner
    float angle = 0.0f;                // radians, 0 <= angle < 2 pi
    float unscaledWidth = 1.0f, unscaledHeight = 1.0f;
    uint32_t flags = kDefaultFlags;
    int32_t transparencyMode = 0;
    float screenRadius = 2.0f;         // virtual units

public:
    float boundingRadius = 2.0f;       // metres, about the offset point

private:
    Bone2D* bone = nullptr;            // not owned
    cImageTexture* image = nullptr;    // owned unless the shared flag is set
    cImageTexture* stageImages[kStageCount] = {};  // shared; slot 0 never set
    cFontGlyphImage* glyphImage = nullptr;         // holds one reference
    uint32_t imageID = 0;              // registry ID of a shared stage-0 image
    uint32_t color = 0xFFFFFFFFu;
    cShaderProgram* shader = nullptr;
    float scissorX1 = 0.0f, scissorY1 = 0.0f, scissorX2 = 0.0f, scissorY2 = 0.0f;
    float uvBorder = 0.0f;             // texels
    float uvOffsetU = 0.0f, uvOffsetV = 0.0f;
    float uvScaleU = 1.0f, uvScaleV = 1.0f;
    uint8_t customUV = 0;
    float customUVs[8] = {};

public:
    // ---- physics body and shapes ----
    // (SpritePhysicsShapes.cpp, SpritePhysicsBody.cpp, SpritePhysicsMotion.cpp)
    // Shapes are in metres about the offset point; the body's origin is the
    // offset point and its user data the sprite.

    /// Kind of the main shape: 0 none, 1 box, 2 circle, 3 polygon from the
    /// image outline, 4 custom.
    static constexpr int32_t kShapeNone = 0, kShapeBox = 1, kShapeCircle = 2, kShapePolygon = 3, kShapeCustom = 4;

    void SetShape(int32_t kind);
    void SetShapeBox(float x1, float y1, float x2, float y2, float angleRad);
    void SetShapeCircle(float cx, float cy, float radius);
    void SetShapePolygon(uint32_t count, const float* points);
    void SetShapePolygonPoint(uint32_t count, uint32_t index, float px, float py);
    void AddShapeBox(float x1, float y1, float x2, float y2, float angleRad);
    void AddShapeCircle(float cx, float cy, float radius);
    void AddShapePolygon(uint32_t count, const float* points);
    void AddShapePolygonPoint(uint32_t count, uint32_t index, float px, float py);
    void ClearAdditionalShapes();
    /// Destroys every fixture and makes one of the main shape with the
    /// properties of the oldest fixture (defaults when there was none).
    void RebuildFixtures();

    /// 0 static, 1 dynamic, 2 kinematic; an existing body is only enabled.
    void SetPhysicsOn(int32_t mode);
    void SetPhysicsOff();
    void SetPhysicsDelete();
    void ResetPhysicsMassData();
    void SetPhysicsCOM(float comX, float comY);
    void SetPhysicsMass(float mass);

    /// A group outside -32767..32767 becomes 0. The filter setters store
    /// their value even without a body, for fixtures made later.
    void SetGroup(int32_t group);
    void SetCategoryBits(uint32_t bits);
    void SetCollideBits(uint32_t bits);
    /// Bit 1..16 set (flag non-zero) or cleared; other bits are ignored.
    void SetCategoryBit(uint32_t bit, int32_t flag);
    void SetCollideBit(uint32_t bit, int32_t flag);

    void SetPhysicsFriction(float friction);
    void SetPhysicsRestitution(float restitution);
    void SetPhysicsCanRotate(uint8_t canRotate);
    void SetPhysicsIsBullet(uint8_t bullet);
    void SetPhysicsIsSensor(uint8_t sensor);
    /// Virtual units per second.
    void SetPhysicsVelocity(float vx, float vy);
    void SetPhysicsAngularVelocity(float w);
    void SetPhysicsDamping(float damping);
    void SetPhysicsAngularDamping(float damping);
    float GetPhysicsVelocityX() const;
    float GetPhysicsVelocityY() const;
    float GetPhysicsAngularVelocity() const;
    float GetPhysicsMass() const;
    /// The point in world virtual units; dynamic bodies only.
    void SetPhysicsForce(float px, float py, float fx, float fy);
    void SetPhysicsImpulse(float px, float py, float jx, float jy);
    void SetPhysicsTorque(float torque);
    void SetPhysicsAngularImpulse(float impulse);

    /// Moves every contact iteration off this sprite's body before the body
    /// is moved, disabled or destroyed (which may free its contacts).
    void DetachContactIterators();
    /// Clears every sprite's contact iterator and kept contact: a world
    /// step may free the contacts they point at.
    static void ForgetAllContactState();
    /// The world is going away with every body in it: no sprite may keep
    /// (or later destroy) one.
    static void ForgetAllBodies();
    /// The offset point and angle follow the body (after a world step).
    void SyncFromPhysics();
    /// Moves the world's contact iteration, every sprite's contact
    /// iteration and every kept contact off the contacts of a body (a
    /// sprite's or a wall's) that is about to lose them.
    static void DetachContactIteratorsFromBody(class b2Body* lostBody);

    // ---- collision, distance and contact queries ----
    // (SpriteCollision.cpp, SpriteContacts.cpp) The shape queries use the
    // main shape only, body or not, and first give a sprite without one a
    // box; the contact queries read the contacts of the last world step.

    /// Corners in virtual units, in any order.
    bool GetInBox(float x1, float y1, float x2, float y2);
    bool GetInCircle(float cx, float cy, float radius);
    /// A sprite fixed to the screen takes part where it shows in the world.
    bool GetCollision(cSprite2D* other);
    /// Virtual units between the main shapes (0 when they overlap); the
    /// closest points stay in distanceResult.
    float GetDistance(cSprite2D* other);
    float GetDistancePoint1X() const;
    float GetDistancePoint1Y() const;
    float GetDistancePoint2X() const;
    float GetDistancePoint2Y() const;
    /// True when the two bodies have a touching contact, which is kept for
    /// the point getters (0 without one, or for a contact without a point).
    bool GetPhysicsCollision(cSprite2D* other);
    float GetPhysicsCollisionWorldX() const;
    float GetPhysicsCollisionWorldY() const;
    /// Relative to the offset point, turned with the sprite.
    float GetPhysicsCollisionX() const;
    float GetPhysicsCollisionY() const;
    /// The iteration over the body's touching contacts.
    bool GetFirstContact();
    bool GetNextContact();
    float GetContactWorldX() const;
    float GetContactWorldY() const;
    /// The other sprite of the current contact; null for a body without a
    /// sprite (a wall) or when no contact is current.
    cSprite2D* GetContactSprite() const;

    SpriteDistanceResult distanceResult;

    class b2Body* GetBody() const { return body; }
    const class b2Shape* GetMainShape() const { return shape; }
    int32_t GetShapeKind() const { return shapeKind; }
    bool GetSensor() const { return (flags & kSensor) != 0; }

    class b2Body* body = nullptr;
    class b2Shape* shape = nullptr;    // owned
    int32_t shapeKind = 0;
    float shapeRadius = 0.0f;          // metres, of a main circle when last built
    int32_t groupIndex = 0;
    uint32_t categoryBits = 1;
    uint32_t collideBits = 0xFFFF;
    /// Keeps one point of a polygon given point by point; hands over the
    /// whole list when the last point (index count - 1) arrives, else null.
    std::unique_ptr<float[]> TakePolygonPoint(uint32_t count, uint32_t index, float px, float py);
    std::unique_ptr<float[]> polygonPoints;  // x, y pairs
    uint32_t polygonPointCapacity = 0;
    class b2Contact* physicsContact = nullptr;
    struct b2ContactEdge* contactIterator = nullptr;

private:
    /// The engine-wide query records forget a sprite that goes.
    void LeaveQueryRecords();
    static void SetFilterBit(uint32_t& bits, uint32_t bit, int32_t flag)
    {
        if (bit < 1 || bit > 16)
            return;
        const uint32_t mask = 1u << (bit - 1);
        bits = flag != 0 ? (bits | mask) : (bits & ~mask);
    }
    class b2Shape* BuildMainShape(int32_t kind);
    void AddFixture(const class b2Shape& fixtureShape);
    void ApplyFilter();
    /// Puts the body at the offset point and the angle, as the sprite's
    /// position and angle setters require.
    void MoveBody(bool turn);
    void DestroyBody();
    /// Scales (fx, fy) or mirrors the main shape and the body's fixtures.
    void ScaleShapes(float fx, float fy, float radiusScale);
    void FlipShapes(bool horizontal, bool vertical);

private:
    int32_t frameCount = 0;
    int32_t frameCapacity = 0;
    int32_t frameWidth = 0, frameHeight = 0;
    int32_t currentFrame = 0;          // 0-based
    int32_t playStart = 0, playEnd = 0;
    float frameTimer = 0.0f;           // seconds towards the next step
    float framePeriod = 0.0f;          // seconds per frame; 0 until set
    std::unique_ptr<SpriteAnimFrame[]> frames;
    void* userData = nullptr;          // the host's, not owned
    std::unique_ptr<int32_t[]> userInts;
    std::unique_ptr<float[]> userFloats;
    std::unique_ptr<Utf8String[]> userStrings;
    int32_t userIntCount = 0, userFloatCount = 0, userStringCount = 0;
    cSprite2D* previous = nullptr;     // the list of live sprites
    cSprite2D* next = nullptr;

    static inline cSprite2D* listHead = nullptr;
    static inline cSprite2D* listTail = nullptr;
    static inline uint32_t creationCounter = 0;
    static inline bool cloneWarningGiven = false;
};
