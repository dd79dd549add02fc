// Custom tweens: four float and four integer values that ease without a
// target, for the program to read back.
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenKinds.h"

using Kind = TweenKinds::Custom;

namespace {

// Callers must keep which within 0 to 3, because TweenCustom::FloatValue indexes its array without
// a check. When the lookup gives null, nothing is stored. Set replaces begin, end and mode but not
// current, so reading the value back still gives the last computed number until the tween is next
// updated.
void SetFloatValue(std::uint32_t tweenID, int which, const char* word, float begin, float end, int mode)
{
    if (TweenCustom* tween = TweenCommandSupport::FindForSet<Kind>(tweenID, word, word))
        tween->FloatValue(which).Set(begin, end, mode);
}

// Integer twin of SetFloatValue, with the same 0 to 3 limit. The two ends are eased as floats and
// the result rounded, halves to even, so an eased 2.5 is kept as 2 and 3.5 as 4.
void SetIntValue(std::uint32_t tweenID, int which, const char* word, int begin, int end, int mode)
{
    if (TweenCustom* tween = TweenCommandSupport::FindForSet<Kind>(tweenID, word, word))
        tween->IntValue(which).Set(begin, end, mode);
}

// Hands back the stored result without computing anything. A 0 can mean no such custom tween, a
// value not yet updated, or a true 0; GetTweenCustomExists tells the first case from the others.
float FloatValue(std::uint32_t tweenID, int which)
{
    const TweenCustom* tween = TweenCommandSupport::FindOfKind<Kind>(tweenID);
    return tween ? tween->FloatValue(which).current : 0.0f;
}

int IntValue(std::uint32_t tweenID, int which)
{
    const TweenCustom* tween = TweenCommandSupport::FindOfKind<Kind>(tweenID);
    return tween ? tween->IntValue(which).current : 0;
}

} // namespace

void EngineCommands::CreateTweenCustom(std::uint32_t tweenID, float duration)
{
    TweenCommandSupport::Create<Kind>(tweenID, duration);
}

std::uint32_t EngineCommands::CreateTweenCustom(float duration)
{
    return TweenCommandSupport::CreateFree<Kind>(duration);
}

int EngineCommands::GetTweenCustomExists(std::uint32_t tweenID)
{
    return TweenCommandSupport::Exists<Kind>(tweenID);
}

// Commands count from 1 and the array from 0, so Float1 is slot 0 and Float4 is slot 3.
void EngineCommands::SetTweenCustomFloat1(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloatValue(tweenID, 0, "float1", begin, end, mode);
}

void EngineCommands::SetTweenCustomFloat2(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloatValue(tweenID, 1, "float2", begin, end, mode);
}

void EngineCommands::SetTweenCustomFloat3(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloatValue(tweenID, 2, "float3", begin, end, mode);
}

void EngineCommands::SetTweenCustomFloat4(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloatValue(tweenID, 3, "float4", begin, end, mode);
}

// Integers live in their own array, so slot 0 here does not collide with slot 0 of the floats.
void EngineCommands::SetTweenCustomInteger1(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetIntValue(tweenID, 0, "integer1", begin, end, mode);
}

void EngineCommands::SetTweenCustomInteger2(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetIntValue(tweenID, 1, "integer2", begin, end, mode);
}

void EngineCommands::SetTweenCustomInteger3(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetIntValue(tweenID, 2, "integer3", begin, end, mode);
}

void EngineCommands::SetTweenCustomInteger4(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetIntValue(tweenID, 3, "integer4", begin, end, mode);
}

float EngineCommands::GetTweenCustomFloat1(std::uint32_t tweenID)
{
    return FloatValue(tweenID, 0);
}

float EngineCommands::GetTweenCustomFloat2(std::uint32_t tweenID)
{
    return FloatValue(tweenID, 1);
}

float EngineCommands::GetTweenCustomFloat3(std::uint32_t tweenID)
{
    return FloatValue(tweenID, 2);
}

float EngineCommands::GetTweenCustomFloat4(std::uint32_t tweenID)
{
    return FloatValue(tweenID, 3);
}

int EngineCommands::GetTweenCustomInteger1(std::uint32_t tweenID)
{
    return IntValue(tweenID, 0);
}

int EngineCommands::GetTweenCustomInteger2(std::uint32_t tweenID)
{
    return IntValue(tweenID, 1);
}

int EngineCommands::GetTweenCustomInteger3(std::uint32_t tweenID)
{
    return IntValue(tweenID, 2);
}

int EngineCommands::GetTweenCustomInteger4(std::uint32_t tweenID)
{
    return IntValue(tweenID, 3);
}

// A custom tween has no target, so 0 fills the place of the target ID, and -1 is the character
// index that stands for none. The other playing commands below must pass the same pair.
void EngineCommands::PlayTweenCustom(std::uint32_t tweenID, float delay)
{
    TweenCommandSupport::Play<Kind>(tweenID, 0, -1, delay);
}

void EngineCommands::UpdateTweenCustom(std::uint32_t tweenID, float step)
{
    TweenCommandSupport::Update<Kind>(tweenID, 0, -1, step);
}

// The computed values belong to the tween and not to its playing record, so they can still be read
// after the record is gone.
void EngineCommands::StopTweenCustom(std::uint32_t tweenID)
{
    TweenCommandSupport::Stop<Kind>(tweenID, 0, -1);
}

int EngineCommands::GetTweenCustomPlaying(std::uint32_t tweenID)
{
    return TweenCommandSupport::Playing<Kind>(tweenID, 0, -1);
}
