// Sprite tweens: creation, properties, and playing on sprites by ID.
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenKinds.h"

using Kind = TweenKinds::Sprite;
using TweenCommandSupport::SetFloat;
using TweenCommandSupport::SetInt;

void EngineCommands::CreateTweenSprite(std::uint32_t tweenID, float duration)
{
    TweenCommandSupport::Create<Kind>(tweenID, duration);
}

// The returned ID is what the setters and playing commands need, so it should be kept.
std::uint32_t EngineCommands::CreateTweenSprite(float duration)
{
    return TweenCommandSupport::CreateFree<Kind>(duration);
}

int EngineCommands::GetTweenSpriteExists(std::uint32_t tweenID)
{
    return TweenCommandSupport::Exists<Kind>(tweenID);
}

void EngineCommands::SetTweenSpriteX(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenSprite::kX, "X", begin, end, mode);
}

void EngineCommands::SetTweenSpriteY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenSprite::kY, "Y", begin, end, mode);
}

// This is a separate property from plain X, with its own begin, end and mode. Setting one does not
// switch the other off.
void EngineCommands::SetTweenSpriteXByOffset(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenSprite::kXByOffset, "X by offset", begin, end, mode);
}

void EngineCommands::SetTweenSpriteYByOffset(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenSprite::kYByOffset, "Y by offset", begin, end, mode);
}

void EngineCommands::SetTweenSpriteAngle(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenSprite::kAngle, "Angle", begin, end, mode);
}

// Width and height are set apart, so keeping a sprite's proportions takes matching calls for both.
void EngineCommands::SetTweenSpriteSizeX(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenSprite::kSizeX, "SizeX", begin, end, mode);
}

void EngineCommands::SetTweenSpriteSizeY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenSprite::kSizeY, "SizeY", begin, end, mode);
}

// Colour values ease in float and are rounded to nearest, halves to even: a linear ease from 0 to
// 255 gives 127.5 at its middle, which becomes 128.
void EngineCommands::SetTweenSpriteRed(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenSprite::kRed, "Red", begin, end, mode);
}

void EngineCommands::SetTweenSpriteGreen(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenSprite::kGreen, "Green", begin, end, mode);
}

void EngineCommands::SetTweenSpriteBlue(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenSprite::kBlue, "Blue", begin, end, mode);
}

void EngineCommands::SetTweenSpriteAlpha(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenSprite::kAlpha, "Alpha", begin, end, mode);
}

// Several tweens can play on one sprite. TweenInstance::UpdateAll runs newest first, so where two
// of them write the same property, the one played earliest writes last and its value stays.
void EngineCommands::PlayTweenSprite(std::uint32_t tweenID, std::uint32_t spriteID, float delay)
{
    TweenCommandSupport::Play<Kind>(tweenID, spriteID, -1, delay);
}

void EngineCommands::UpdateTweenSprite(std::uint32_t tweenID, std::uint32_t spriteID, float step)
{
    TweenCommandSupport::Update<Kind>(tweenID, spriteID, -1, step);
}

// Both IDs name what to stop: records match on tween and target together, so the same tween
// playing on another sprite is a different record.
void EngineCommands::StopTweenSprite(std::uint32_t tweenID, std::uint32_t spriteID)
{
    TweenCommandSupport::Stop<Kind>(tweenID, spriteID, -1);
}

int EngineCommands::GetTweenSpritePlaying(std::uint32_t tweenID, std::uint32_t spriteID)
{
    return TweenCommandSupport::Playing<Kind>(tweenID, spriteID, -1);
}
