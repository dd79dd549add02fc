// The tween commands of every kind: existence, duration, deletion, the mode
// numbers, and the engine-wide step.
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenCommandSupport.h"
#include "engine/tween/TweenInstance.h"

using TweenCommandSupport::AsSigned;
using TweenCommandSupport::Report;

int EngineCommands::GetTweenExists(std::uint32_t tweenID)
{
    // Any kind of tween counts here, unlike in the per-kind tests.
    return tweenRegistry.GetItem(tweenID) ? 1 : 0;
}

void EngineCommands::SetTweenDuration(std::uint32_t tweenID, float duration)
{
    Tween* tween = tweenRegistry.GetItem(tweenID);
    if (!tween) {
        Report("Failed to change tween duration, tween %d does not exist", AsSigned(tweenID));
        return;
    }
    // Stored as given: a duration of 0 or less makes the tween finish at
    // once at its end values.
    tween->SetDuration(duration);
    // Must follow the new duration, because chains naming this tween rebuild their begin times and
    // totals from its current length.
    TweenChain::OnTweenDurationChangedAll(tween);
}

void EngineCommands::DeleteTween(std::uint32_t tweenID)
{
    // Taken out of the registry first, so the ID no longer finds it. Chain entries and playing
    // records hold plain pointers to the tween, so both must go before it is deleted.
    Tween* tween = tweenRegistry.RemoveItem(tweenID);
    if (!tween)
        return;
    TweenChain::RemoveTweenFromAll(tween);
    TweenInstance::RemoveAllForTween(tween);
    delete tween;
}

int EngineCommands::GetTweenModeLinear() { return kTweenLinear; }
int EngineCommands::GetTweenModeSmooth() { return kTweenSmooth; }
int EngineCommands::GetTweenModeInOut() { return kTweenInOut; }
int EngineCommands::GetTweenModeInQuad() { return kTweenInQuad; }
int EngineCommands::GetTweenModeInExpo() { return kTweenInExpo; }
int EngineCommands::GetTweenModeOutQuad() { return kTweenOutQuad; }
int EngineCommands::GetTweenModeOutExpo() { return kTweenOutExpo; }
int EngineCommands::GetTweenModeBounce() { return kTweenBounce; }
int EngineCommands::GetTweenModeOvershoot() { return kTweenOvershoot; }

void EngineCommands::UpdateAllTweens(float step)
{
    // Single tweens step before chains, so where both write the same property of a target, the
    // chain's value is the one that stays.
    TweenInstance::UpdateAll(step);
    TweenChain::UpdateAll(step);
}
