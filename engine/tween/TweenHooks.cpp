#include "engine/tween/TweenHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

namespace TweenHooks {

void DeleteAllTweens()
{
    EngineCommands::tweenRegistry.ClearAll();
    EngineCommands::tweenChainRegistry.ClearAll();
}

} // namespace TweenHooks
