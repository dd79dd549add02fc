// Point forces by ID: the physics step applies every registered force to
// the dynamic bodies (engine/physics2d/PointForces.cpp).
#include <cmath>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsForce2D.h"

std::uint32_t EngineCommands::CreatePhysicsForce(float x, float y, float power, float limit, float range, int fade)
{
    // NaN and infinity are refused before an ID is sought or memory allocated, so a refused call
    // leaves the registry as it was.
    for (float value : {x, y, power, limit, range}) {
        if (!std::isfinite(value)) {
            ReportError(Utf8String("CreatePhysicsForce was given a value that is not a finite number"));
            return 0;
        }
    }
    const std::uint32_t forceID = forceRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (forceID == 0) {
        ReportError(Utf8String("Failed to add force - no free force IDs found"));
        return 0;
    }
    auto* force = new PhysicsForce2D();
    force->x = x;
    force->y = y;
    force->strength = power;
    force->limit = limit;
    force->range = range;
    // A positive fade of whatever size turns falloff on: 5 gives 1, while 0 and -3 give 0.
    force->falloff = fade > 0 ? 1 : 0;
    forceRegistry.AddItem(force, forceID);
    return forceID;
}

void EngineCommands::DeletePhysicsForce(std::uint32_t forceID)
{
    // RemoveItem hands the force back as it leaves the registry, so the physics step can't reach
    // it once freed.
    delete forceRegistry.RemoveItem(forceID);
}
