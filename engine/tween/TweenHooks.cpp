#include "engine/tween/TweenHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenInstance.h"
#include "engine/tween/TweenTargetUses.h"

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
    if (!TweenTargetUses::IsTarget(target))
        return;
    TweenInstance::RemoveAllForTarget(target);
    TweenChain::RemoveTargetFromAll(target);
}

} // namespace TweenHooks
