// Text tweens: creation, properties, and playing on texts by ID.
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenKinds.h"

using Kind = TweenKinds::Text;
using TweenCommandSupport::SetFloat;
using TweenCommandSupport::SetInt;

void EngineCommands::CreateTweenText(std::uint32_t tweenID, float duration)
{
    TweenCommandSupport::Create<Kind>(tweenID, duration);
}

// This overload takes no ID and returns the one to use in the calls that follow.
std::uint32_t EngineCommands::CreateTweenText(float duration)
{
    return TweenCommandSupport::CreateFree<Kind>(duration);
}

int EngineCommands::GetTweenTextExists(std::uint32_t tweenID)
{
    return TweenCommandSupport::Exists<Kind>(tweenID);
}

void EngineCommands::SetTweenTextX(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenText::kX, "X", begin, end, mode);
}

void EngineCommands::SetTweenTextY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenText::kY, "Y", begin, end, mode);
}

void EngineCommands::SetTweenTextAngle(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenText::kAngle, "Angle", begin, end, mode);
}

void EngineCommands::SetTweenTextSize(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenText::kSize, "Size", begin, end, mode);
}

// Spacing and line spacing are two properties with separate slots, each eased only once its own
// setter has given it a mode.
void EngineCommands::SetTweenTextSpacing(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenText::kSpacing, "Spacing", begin, end, mode);
}

void EngineCommands::SetTweenTextLineSpacing(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenText::kLineSpacing, "Line Spacing", begin, end, mode);
}

// Begin and end are whole numbers, but the easing between them runs in float before rounding, so a
// slow ease shows as steps of 1.
void EngineCommands::SetTweenTextRed(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenText::kRed, "Red", begin, end, mode);
}

void EngineCommands::SetTweenTextGreen(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenText::kGreen, "Green", begin, end, mode);
}

void EngineCommands::SetTweenTextBlue(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenText::kBlue, "Blue", begin, end, mode);
}

void EngineCommands::SetTweenTextAlpha(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenText::kAlpha, "Alpha", begin, end, mode);
}

// Text and char tweens both find their target in the text registry, so textID is the same ID for
// either kind. This one passes -1 because it acts on the whole text and not on one character.
void EngineCommands::PlayTweenText(std::uint32_t tweenID, std::uint32_t textID, float delay)
{
    TweenCommandSupport::Play<Kind>(tweenID, textID, -1, delay);
}

void EngineCommands::UpdateTweenText(std::uint32_t tweenID, std::uint32_t textID, float step)
{
    TweenCommandSupport::Update<Kind>(tweenID, textID, -1, step);
}

// A negative index matches a record whatever its character index. Char tweens on the same text are
// not caught by this, since a record must also belong to the very tween asked for.
void EngineCommands::StopTweenText(std::uint32_t tweenID, std::uint32_t textID)
{
    TweenCommandSupport::Stop<Kind>(tweenID, textID, -1);
}

int EngineCommands::GetTweenTextPlaying(std::uint32_t tweenID, std::uint32_t textID)
{
    return TweenCommandSupport::Playing<Kind>(tweenID, textID, -1);
}
