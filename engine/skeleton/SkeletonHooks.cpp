#include "engine/skeleton/SkeletonHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

namespace SkeletonHooks {

void UpdateSkeletons2D(float)
{
}

void DeleteAllSkeletons2D()
{
    EngineCommands::skeleton2DRegistry.ClearAll();
}

} // namespace SkeletonHooks
