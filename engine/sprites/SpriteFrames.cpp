// A sprite's animation frames: rectangles of images cut as grids or taken
// whole, and their playback at a fixed rate, forwards or backwards, looping
// or stopping on the last frame.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"

namespace {

// Seconds per frame; a rate of 0 or below, or one that is not a number,
// counts as one frame every 1000 seconds.
float PeriodOf(float fps)
{
    // Written as a negated comparison so that NaN, which fails every comparison, lands here too.
    // Infinity needs its own test because its period would be 0.
    if (!(fps > 0.0f) || !std::isfinite(fps)) fps = 0.001f;
    return 1.0f / fps;
}

// The most frames a grid of frameW x frameH cells can make from the image
// (the cutting rule below, counted): bounds the frame array whatever count a
// caller asks for.
int64_t GridCellLimit(const cImageTexture* source, int32_t frameW, int32_t frameH)
{
    // Works on the pixel edges within the whole texture, with the same one pixel of slack as
    // CutGrid. A span of 256 pixels with cells 64 wide gives 257 / 64 = 4 columns. Each axis
    // counts at least 1 because CutGrid writes a cell before it tests for room. Cell sizes must be
    // above 0, which the callers check.
    const float totalWidth = static_cast<float>(source->GetTotalWidth());
    const float totalHeight = static_cast<float>(source->GetTotalHeight());
    const int64_t spanX = static_cast<int64_t>(source->GetU2() * totalWidth) + 1 -
                          static_cast<int64_t>(source->GetU1() * totalWidth);
    const int64_t spanY = static_cast<int64_t>(source->GetV2() * totalHeight) + 1 -
                          static_cast<int64_t>(source->GetV1() * totalHeight);
    return std::max<int64_t>(spanX / frameW, 1) * std::max<int64_t>(spanY / frameH, 1);
}

} // namespace

const SpriteAnimFrame* cSprite2D::GetFrame(int32_t index) const
{
    // The index counts from 0, unlike the frame numbers of SetFrame and Play. The pointer returned
    // goes stale once the frame array is replaced or freed.
    if (index < 0 || index >= frameCount) return nullptr;
    return &frames[index];
}

// Writes up to count cells, row by row, into frames from fromIndex on and returns how many it
// made. The caller must have room for count entries there and updates frameCount itself.
int32_t cSprite2D::CutGrid(cImageTexture* source, int32_t frameW, int32_t frameH, int32_t count, int32_t fromIndex)
{
    const uint32_t totalWidth = source->GetTotalWidth();
    const uint32_t totalHeight = source->GetTotalHeight();
    if (totalWidth == 0 || totalHeight == 0) return 0;
    const float tw = static_cast<float>(totalWidth);
    const float th = static_cast<float>(totalHeight);

    // The source may be part of a larger texture, so its edges are taken in pixels of that
    // texture: with a total width of 1024 and a U1 of 0.25, cutting starts at column 256.
    const int64_t left = static_cast<int64_t>(source->GetU1() * tw);
    const int64_t top = static_cast<int64_t>(source->GetV1() * th);
    const int64_t right = static_cast<int64_t>(source->GetU2() * tw);
    const int64_t bottom = static_cast<int64_t>(source->GetV2() * th);

    // One pixel of slack on the right and bottom absorbs texture-coordinate
    // rounding of sub-images.
    int64_t cursorX = left;
    int64_t rowTop = top;
    int64_t rowBottom = rowTop + frameH;
    int32_t made = 0;
    while (made < count) {
        SpriteAnimFrame& frame = frames[fromIndex + made];
        frame.u1 = static_cast<float>(cursorX) / tw;
        frame.v1 = static_cast<float>(rowTop) / th;
        cursorX += frameW;
        frame.u2 = static_cast<float>(cursorX) / tw;
        frame.v2 = static_cast<float>(rowBottom) / th;
        frame.width = frameW;
        frame.height = frameH;
        frame.image = source;
        ++made;

        // Tests whether another cell fits in this row, then whether another row fits below. With
        // left 0, right 256 and cells of 64, the cursor stands at 256 after the fourth cell, and
        // 320 > 257 starts a new row.
        if (cursorX + frameW > right + 1) {
            if (rowBottom + frameH > bottom + 1) break;
            rowTop += frameH;
            rowBottom += frameH;
            cursorX = left;
        }
    }
    return made;
}

// Needed after each change of frameCount, since these indices are used on the array without
// further checks. The empty case is handled apart because std::clamp requires an upper bound not
// below the lower one.
void cSprite2D::ClampPlayback()
{
    if (frameCount <= 0) {
        currentFrame = playStart = playEnd = 0;
        return;
    }
    const int32_t last = frameCount - 1;
    currentFrame = std::clamp(currentFrame, 0, last);
    playStart = std::clamp(playStart, 0, last);
    playEnd = std::clamp(playEnd, 0, last);
}

// Drops every frame, leaving the user sets of the images only frames showed.
void cSprite2D::FreeFrames()
{
    // The array is detached and the counts zeroed before the first release, so the sprite already
    // reads as having no frames while ReleaseImageUser runs.
    std::unique_ptr<SpriteAnimFrame[]> old = std::move(frames);
    const int32_t oldCount = frameCount;
    frameCount = 0;
    frameCapacity = 0;
    for (int32_t i = 0; i < oldCount; ++i) {
        cImageTexture* const shown = old[i].image;
        if (!shown) continue;
        bool seen = false;
        // Each image is released once however many frames use it: frames showing A, B, A release A
        // at index 0 and B at index 1.
        for (int32_t j = 0; j < i && !seen; ++j) seen = old[j].image == shown;
        if (!seen) ReleaseImageUser(shown);
    }
}

// The scale is read before SetSize and put back afterwards, because the size passed is the
// unscaled one. A side with its auto flag set is passed as -1 instead of a fixed length.
void cSprite2D::KeepScaleAfterSizeChange(bool updateShape)
{
    const float scaleX = GetScaleX();
    const float scaleY = GetScaleY();
    SetSize((flags & kWidthAuto) ? -1.0f : unscaledWidth, (flags & kHeightAuto) ? -1.0f : unscaledHeight, updateShape);
    if (scaleX != 1.0f || scaleY != 1.0f) SetScaleByOffset(scaleX, scaleY);
}

// The index must be valid. Frames cut from one image share it, so stepping between them returns
// early; only a change of image can bring a new frame size and a resize.
void cSprite2D::ShowFrameImage(int32_t index)
{
    const SpriteAnimFrame& frame = frames[index];
    if (frame.image == image) return;
    SwitchImage(frame.image, false);
    if (frame.width != frameWidth || frame.height != frameHeight) {
        frameWidth = frame.width;
        frameHeight = frame.height;
        KeepScaleAfterSizeChange(false);
    }
}

// Replaces all frames with a grid cut from the current image. The old frames go before the
// arguments are checked, so a rejected call leaves the sprite without animation.
void cSprite2D::SetAnimation(int32_t frameW, int32_t frameH, int32_t count)
{
    FreeFrames();

    if (count <= 0 || !image || frameW <= 0 || frameH <= 0) {
        ClampPlayback();
        return;
    }
    if (image->GetWidth() < frameW || image->GetHeight() < frameH) {
        Utf8String message("Image does not contain enough animation frames ");
        message.Append(image->GetPath());
        EngineCommands::ReportError(message);
        ClampPlayback();
        return;
    }

    // Asking for 1000000 frames of 64 x 64 from a 256 x 256 image allocates 16 entries.
    const int32_t capacity =
        static_cast<int32_t>(std::min<int64_t>(count, GridCellLimit(image, frameW, frameH)));
    frames = std::make_unique<SpriteAnimFrame[]>(static_cast<size_t>(capacity));
    frameCapacity = capacity;
    frameCount = CutGrid(image, frameW, frameH, capacity, 0);
    frameWidth = frameW;
    frameHeight = frameH;
    // Fewer frames than before: what was being shown or played must still
    // name a frame.
    ClampPlayback();

    const float scaleX = GetScaleX();
    const float scaleY = GetScaleY();
    SetSize((flags & kWidthAuto) ? -1.0f : unscaledWidth, (flags & kHeightAuto) ? -1.0f : unscaledHeight, true);
    if (scaleX != 1.0f || scaleY != 1.0f) {
        // A sprite positioned by its corner has that position read before scaling and set again
        // after it, so the corner stays where it was.
        if (flags & kPositionByCorner) {
            const float cornerX = GetX();
            const float cornerY = GetY();
            SetScaleByOffset(scaleX, scaleY);
            SetPosition(cornerX, cornerY);
        } else {
            SetScaleByOffset(scaleX, scaleY);
        }
    }
}

// Adds cells behind the existing frames without touching the playback range or the shown image.
// With 4 frames present and 6 wanted, room is made for 10 and the new ones fill indices 4 to 9.
void cSprite2D::AppendAnimation(cImageTexture* source, int32_t frameW, int32_t frameH, int32_t count)
{
    if (count <= 0 || !source || frameW <= 0 || frameH <= 0) return;
    RegisterUser(source);

    const int32_t wanted = static_cast<int32_t>(std::min<int64_t>(count, GridCellLimit(source, frameW, frameH)));
    ReserveFrames(frameCount + wanted);
    frameCount += CutGrid(source, frameW, frameH, wanted, frameCount);
    UpdateAutoTransparency();
}

void cSprite2D::AddAnimationFrame(cImageTexture* source)
{
    if (!source) return;
    ReserveFrames(frameCount + 1);
    RegisterUser(source);

    SpriteAnimFrame& frame = frames[frameCount];
    frame.u1 = source->GetU1();
    frame.v1 = source->GetV1();
    frame.u2 = source->GetU2();
    frame.v2 = source->GetV2();
    frame.width = source->GetWidth();
    frame.height = source->GetHeight();
    frame.image = source;

    if (!image) SwitchImage(source, false);
    ++frameCount;

    // Only the first frame sizes the sprite here; a later frame of another size takes effect when
    // ShowFrameImage switches to its image.
    if (frameCount == 1 && (source->GetWidth() != frameWidth || source->GetHeight() != frameHeight)) {
        frameWidth = source->GetWidth();
        frameHeight = source->GetHeight();
        KeepScaleAfterSizeChange(true);
    }
    UpdateAutoTransparency();
}

// Grows to exactly the capacity asked for and never shrinks. Growing moves the frames to a new
// array, so pointers and references to the old ones must not be kept across a call.
void cSprite2D::ReserveFrames(int32_t capacity)
{
    if (capacity <= frameCapacity) return;
    auto grown = std::make_unique<SpriteAnimFrame[]>(static_cast<size_t>(capacity));
    for (int32_t i = 0; i < frameCount; ++i) grown[i] = frames[i];
    frames = std::move(grown);
    frameCapacity = capacity;
}

// Also stops playback, which SetAnimation does not, so frames added afterwards stand still until
// Play or Resume.
void cSprite2D::ClearAnimationFrames()
{
    FreeFrames();
    flags &= ~kPlaying;
    currentFrame = 0;
    ClampPlayback();
}

void cSprite2D::SetFrame(int32_t frameNumber)
{
    if (frameCount <= 0 || !frames) {
        Utf8String message;
        message.Format("Tried to set an animation frame on a sprite (%d) that has no animation", static_cast<int>(id));
        EngineCommands::ReportError(message);
        return;
    }
    if (frameNumber < 1 || frameNumber > frameCount) {
        Utf8String message;
        message.Format("Invalid frame number %d for sprite (%d), should be in the range 1 to %d.", frameNumber,
                       static_cast<int>(id), frameCount);
        EngineCommands::ReportError(message);
        // A bad number is reported but still shows the nearest frame: of 8 frames, 0 shows the
        // first and 12 the last. Playback, if running, carries on from there.
        frameNumber = frameNumber < 1 ? 1 : frameCount;
    }
    currentFrame = frameNumber - 1;
    ShowFrameImage(currentFrame);
}

void cSprite2D::SetSpeed(float fps)
{
    framePeriod = PeriodOf(fps);
    // Time gathered under a slower rate must not turn into a burst of steps: 0.8 s saved up at a
    // new period of 0.1 s is cut to 0.1 s.
    if (frameTimer > framePeriod) frameTimer = framePeriod;
}

void cSprite2D::Play(float fps, bool loop, int32_t from, int32_t to)
{
    if (frameCount <= 0 || !frames) return;
    framePeriod = PeriodOf(fps);
    flags = loop ? (flags | kLoop) : (flags & ~kLoop);

    // Frame numbers count from 1. With 8 frames, from 6 to 3 gives playStart 5 and playEnd 2,
    // which UpdateAnimation runs backwards. A to outside 1 to 8 means the last frame.
    if (from <= 0)
        playStart = 0;
    else if (from > frameCount)
        playStart = frameCount - 1;
    else
        playStart = from - 1;
    playEnd = (to > 0 && to <= frameCount) ? to - 1 : frameCount - 1;

    flags |= kPlaying;
    frameTimer = 0.0f;
    currentFrame = playStart;
    if (frames[playStart].image != image) SwitchImage(frames[playStart].image, false);
}

void cSprite2D::Stop()
{
    flags &= ~kPlaying;
}

void cSprite2D::Resume()
{
    // Without a usable period UpdateAnimation would never advance, so a sixtieth of a second
    // stands in. The current frame and timer are kept.
    if (framePeriod <= 0.0f) {
        framePeriod = 0.016666668f;
        EngineCommands::ReportError(Utf8String("ResumeSprite called without first calling PlaySprite"));
    }
    flags |= kPlaying;
}

void cSprite2D::Update(float seconds)
{
    if (!(flags & kActive)) return;
    SyncFromPhysics();
    UpdateAnimation(seconds);
}

void cSprite2D::UpdateAnimation(float seconds)
{
    if (frameCount <= 0 || !(flags & kPlaying)) return;
    // A time that is not a number would stop the animation for good.
    if (!std::isfinite(seconds) || !(framePeriod > 0.0f)) return;
    ClampPlayback();

    frameTimer += seconds;
    const bool loops = (flags & kLoop) != 0;
    const bool backwards = playEnd < playStart;

    // A huge time (or a huge rate) would step through millions of frames:
    // whole turns of a looping range change nothing once the range is
    // reached, so all but the last are skipped.
    if (loops && frameTimer / framePeriod > 2.0f * static_cast<float>(frameCount) + 64.0f) {
        // The lead leaves enough steps to enter the range from any frame, and the remainder keeps
        // the phase. With 10 looping frames at 0.1 s and 100 s gathered, turn is 1.0 and lead 1.2,
        // so the timer becomes 1.2 + 0.8 = 2.0: 20 steps instead of 1000, ending on the same
        // frame.
        const double period = framePeriod;
        const double turn = period * (std::abs(playEnd - playStart) + 1);
        const double lead = period * (frameCount + 2);
        frameTimer = static_cast<float>(lead + std::fmod(static_cast<double>(frameTimer) - lead, turn));
    }

    while (frameTimer > framePeriod) {
        // Time left over is carried to the next update: 0.25 s at a period of 0.1 s makes two
        // steps and keeps 0.05 s.
        frameTimer -= framePeriod;
        bool passed;
        if (backwards) {
            --currentFrame;
            passed = currentFrame < playEnd;
        } else {
            ++currentFrame;
            passed = currentFrame > playEnd;
        }
        if (passed) {
            if (!loops) {
                flags &= ~kPlaying;
                currentFrame = playEnd;
                break;
            }
            // The step may have left the index at -1 or frameCount, so it has to wrap before
            // ShowFrameImage uses it.
            currentFrame = playStart;
        }
        ShowFrameImage(currentFrame);
    }
}
