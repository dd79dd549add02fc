#include "engine/text/Text2DFamilyHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"

namespace Text2DFamilyHooks {

void DeleteAllParticleEmitters2D()
{
    EngineCommands::particles2DRegistry.ClearAll();
}

void DeleteAllEditBoxes()
{
    EngineCommands::editBoxRegistry.ClearAll();
}

void DeleteAllSkeletons2D()
{
    EngineCommands::skeleton2DRegistry.ClearAll();
}

void DeleteAllTweens()
{
    EngineCommands::tweenRegistry.ClearAll();
    EngineCommands::tweenChainRegistry.ClearAll();
}

} // namespace Text2DFamilyHooks
