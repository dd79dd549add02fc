/*
 * Walks the skeleton registry for the frame step and for the engine reset. GetFirst and GetNext
 * take no position from the caller, so the registry itself holds the place in the walk, and an
 * update should not start another walk over it.
 */
#include "engine/skeleton/SkeletonHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/skeleton/SkeletonRig2D.h"

namespace SkeletonHooks {

void UpdateSkeletons2D(float seconds)
{
    IdRegistry<cSkeletonRig2D>& skeletons = EngineCommands::skeleton2DRegistry;
    for (cSkeletonRig2D* skeleton = skeletons.GetFirst(); skeleton; skeleton = skeletons.GetNext())
        skeleton->Update(seconds);
}

void DeleteAllSkeletons2D()
{
    IdRegistry<cSkeletonRig2D>& skeletons = EngineCommands::skeleton2DRegistry;
    // Each skeleton leaves the sprite manager's list as it is destroyed.
    for (cSkeletonRig2D* skeleton = skeletons.GetFirst(); skeleton; skeleton = skeletons.GetNext())
        delete skeletons.RemoveItem(skeleton->GetID());
    skeletons.ClearAll();
}

} // namespace SkeletonHooks
