// Animation frames and their playback by sprite ID; frame numbers from 1.

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"

using SpriteCommandsShared::Apply;
using SpriteCommandsShared::Find;
using SpriteCommandsShared::ApplyFinite;
using SpriteCommandsShared::Get;

namespace {

// Forwards animation commands to the sprite with the given ID. Most hand a small lambda to Apply,
// ApplyFinite or Get; adding a frame does its own lookups because it needs an image as well as a
// sprite. The shorter PlaySprite overloads fill in the defaults below and end in the one with a
// frame range, so a change to how playback starts belongs there.
constexpr float kDefaultFps = 10.0f;
constexpr int kDefaultLoop = 1;
// Stands for both ends of the range when the caller names none; frames count from 1, so it cannot
// clash with a real one.
constexpr int kAllFrames = -1;

} // namespace

void EngineCommands::SetSpriteAnimation(std::uint32_t spriteID, int frameWidth, int frameHeight, int frameCount)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetAnimation(frameWidth, frameHeight, frameCount); });
}

void EngineCommands::AddSpriteAnimationFrame(std::uint32_t spriteID, std::uint32_t imageID)
{
    // The sprite first, then the image; image 0 is looked up like any other.
    cSprite2D* sprite = Find(spriteID);
    // Stops before the image lookup, so a missing image is not reported as well.
    if (!sprite)
        return;
    cImageTexture* image = FindImageByID(imageID);
    if (!image) {
        Utf8String message("Image ");
        message.AppendUInt(imageID);
        message.Append(" does not exist");
        ReportError(message);
        return;
    }
    sprite->AddAnimationFrame(image);
}

void EngineCommands::ClearSpriteAnimationFrames(std::uint32_t spriteID)
{
    Apply(spriteID, [](cSprite2D& s) { s.ClearAnimationFrames(); });
}

void EngineCommands::SetSpriteSpeed(std::uint32_t spriteID, float fps)
{
    ApplyFinite("SetSpriteSpeed", spriteID, {fps}, [&](cSprite2D& s) { s.SetSpeed(fps); });
}

void EngineCommands::PlaySprite(std::uint32_t spriteID, float fps, int loop, int fromFrame, int toFrame)
{
    // The loop value is reduced to yes or no: 1 and 5 both repeat, 0 and -1 do not, and no repeat
    // count is kept.
    ApplyFinite("PlaySprite", spriteID, {fps}, [&](cSprite2D& s) { s.Play(fps, loop > 0, fromFrame, toFrame); });
}

void EngineCommands::PlaySprite(std::uint32_t spriteID, float fps, int loop)
{
    PlaySprite(spriteID, fps, loop, kAllFrames, kAllFrames);
}

void EngineCommands::PlaySprite(std::uint32_t spriteID, float fps)
{
    PlaySprite(spriteID, fps, kDefaultLoop, kAllFrames, kAllFrames);
}

void EngineCommands::PlaySprite(std::uint32_t spriteID)
{
    // PlaySprite(7) thus becomes PlaySprite(7, 10, 1, -1, -1).
    PlaySprite(spriteID, kDefaultFps, kDefaultLoop, kAllFrames, kAllFrames);
}

void EngineCommands::StopSprite(std::uint32_t spriteID)
{
    Apply(spriteID, [](cSprite2D& s) { s.Stop(); });
}

void EngineCommands::ResumeSprite(std::uint32_t spriteID)
{
    Apply(spriteID, [](cSprite2D& s) { s.Resume(); });
}

void EngineCommands::SetSpriteFrame(std::uint32_t spriteID, int frame)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetFrame(frame); });
}

int EngineCommands::GetSpriteCurrentFrame(std::uint32_t spriteID)
{
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetCurrentFrame(); });
}

int EngineCommands::GetSpriteFrameCount(std::uint32_t spriteID)
{
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetFrameCount(); });
}

int EngineCommands::GetSpritePlaying(std::uint32_t spriteID)
{
    // Spelled out as 1 or 0, since the command returns an int.
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetPlaying() ? 1 : 0; });
}
