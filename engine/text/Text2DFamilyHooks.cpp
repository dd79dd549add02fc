/*
 * Empties the registries of the 2D object families. Emitters and edit boxes are deleted one at a
 * time before their registry is cleared; for skeletons and tweens, ClearAll is the whole job.
 */
#include "engine/text/Text2DFamilyHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"
#include "engine/text/EditBoxWidget.h"
#include "engine/text/ParticleEmitter2D.h"

namespace Text2DFamilyHooks {

void DeleteAllParticleEmitters2D()
{
    IdRegistry<cParticleEmitter2D>& emitters = EngineCommands::particles2DRegistry;
    // RemoveItem comes before the delete, so the registry never holds a pointer to a destroyed
    // emitter.
    for (cParticleEmitter2D* emitter = emitters.GetFirst(); emitter; emitter = emitters.GetNext())
        delete emitters.RemoveItem(emitter->GetID());
    emitters.ClearAll();
}

void DeleteAllEditBoxes()
{
    IdRegistry<cEditBoxWidget>& boxes = EngineCommands::editBoxRegistry;
    for (cEditBoxWidget* box = boxes.GetFirst(); box; box = boxes.GetNext())
        delete box;  // leaves the draw list and, when focused, the focus
    boxes.ClearAll();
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
