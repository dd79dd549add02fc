// Text character tweens: creation, properties, and playing on one
// character of a text by the text's ID and the character's index. A
// negative index in the update, stop and playing commands stands for every
// character of the text.
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenKinds.h"

using Kind = TweenKinds::Char;
using TweenCommandSupport::SetFloat;
using TweenCommandSupport::SetInt;

void EngineCommands::CreateTweenChar(std::uint32_t tweenID, float duration)
{
    TweenCommandSupport::Create<Kind>(tweenID, duration);
}

std::uint32_t EngineCommands::CreateTweenChar(float duration)
{
    return TweenCommandSupport::CreateFree<Kind>(duration);
}

int EngineCommands::GetTweenCharExists(std::uint32_t tweenID)
{
    return TweenCommandSupport::Exists<Kind>(tweenID);
}

void EngineCommands::SetTweenCharX(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenChar::kX, "X", begin, end, mode);
}

void EngineCommands::SetTweenCharY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenChar::kY, "Y", begin, end, mode);
}

void EngineCommands::SetTweenCharAngle(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenChar::kAngle, "Angle", begin, end, mode);
}

void EngineCommands::SetTweenCharRed(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenChar::kRed, "Red", begin, end, mode);
}

void EngineCommands::SetTweenCharGreen(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenChar::kGreen, "Green", begin, end, mode);
}

// The wrong-kind message of this one setter has always spelt the word
// "BLue"; hosts may match on it, so it stays.
void EngineCommands::SetTweenCharBlue(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenChar::kBlue, "Blue", begin, end, mode, "BLue");
}

void EngineCommands::SetTweenCharAlpha(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenChar::kAlpha, "Alpha", begin, end, mode);
}

void EngineCommands::PlayTweenChar(std::uint32_t tweenID, std::uint32_t textID, int charIndex, float delay)
{
    TweenCommandSupport::Play<Kind>(tweenID, textID, charIndex, delay);
}

void EngineCommands::UpdateTweenChar(std::uint32_t tweenID, std::uint32_t textID, int charIndex, float step)
{
    TweenCommandSupport::Update<Kind>(tweenID, textID, charIndex, step);
}

void EngineCommands::StopTweenChar(std::uint32_t tweenID, std::uint32_t textID, int charIndex)
{
    TweenCommandSupport::Stop<Kind>(tweenID, textID, charIndex);
}

int EngineCommands::GetTweenCharPlaying(std::uint32_t tweenID, std::uint32_t textID, int charIndex)
{
    return TweenCommandSupport::Playing<Kind>(tweenID, textID, charIndex);
}
