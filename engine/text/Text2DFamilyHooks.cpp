#include "engine/text/Text2DFamilyHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"
#include "engine/text/ParticleEmitter2D.h"

namespace Text2DFamilyHooks {

void DeleteAllParticleEmitters2D()
{
    IdRegistry<cParticleEmitter2D>& emitters = EngineCommands::particles2DRegistry;
    for (cParticleEmitter2D* emitter = emitters.GetFirst(); emitter; emitter = emitters.GetNext())
        delete emitters.RemoveItem(emitter->GetID());
    emitters.ClearAll();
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
