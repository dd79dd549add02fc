/*
 * Steps or destroys the 2D emitters held in the engine's registry, both through a GetFirst/GetNext
 * walk whose position the registry itself keeps.
 */
#include "engine/particles/ParticleHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"

namespace ParticleHooks {

void UpdateParticleEmitters2D(float seconds)
{
    IdRegistry<cParticleEmitter2D>& emitters = EngineCommands::particles2DRegistry;
    for (cParticleEmitter2D* emitter = emitters.GetFirst(); emitter; emitter = emitters.GetNext())
        emitter->Update(seconds);
}

void DeleteAllParticleEmitters2D()
{
    IdRegistry<cParticleEmitter2D>& emitters = EngineCommands::particles2DRegistry;
    // The delete takes what RemoveItem returns, so an emitter leaves the registry before its
    // destructor runs.
    for (cParticleEmitter2D* emitter = emitters.GetFirst(); emitter; emitter = emitters.GetNext())
        delete emitters.RemoveItem(emitter->GetID());
    emitters.ClearAll();
}

} // namespace ParticleHooks
