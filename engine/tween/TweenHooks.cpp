#include "engine/tween/TweenHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenInstance.h"
#include "engine/tween/TweenTargetIndex.h"

namespace TweenHooks {

void DeleteAllTweens()
{
    TweenInstance::DeleteAll();
    IdRegistry<Tween>& tweens = EngineCommands::tweenRegistry;
    for (Tween* tween = tweens.GetFirst(); tween; tween = tweens.GetNext())
        delete tween;
    tweens.ClearAll();
    TweenChain::DeleteAll();
}

void RemoveAllForTarget(const void* target)
{
    if (!TweenTargetIndex::First(target))
        return;
    TweenInstance::RemoveAllForTarget(target);
    // What is left of the target's list are chain entries; each pass takes
    // every entry of one chain out.
    while (TweenInstance* entry = TweenTargetIndex::First(target))
        entry->GetChain()->RemoveTarget(target);
}

} // namespace TweenHooks
