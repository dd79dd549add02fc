#include "engine/physics2d/PointForces.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsForce2D.h"

namespace {

constexpr float kNearZeroDistance = 0.00001f;

// The force's magnitude at the squared distance: the plain strength, or
// with falloff strength / distance squared, lowered to the limit when there
// is one. Only a pull is capped: a repelling (negative) strength never is.
float Magnitude(const PhysicsForce2D& force, float distanceSquared)
{
    if (!force.falloff)
        return force.strength;
    const float magnitude = force.strength / distanceSquared;
    if (force.limit > 0.0f && magnitude > force.limit)
        return force.limit;
    return magnitude;
}

void ApplyOne(b2World& world, const PhysicsForce2D& force, float scale, float stretch)
{
    const b2Vec2 at(force.x * scale, force.y * scale / stretch);
    const float reach = force.range * scale;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody)
            continue;
        const b2Vec2 d = at - body->GetPosition();
        const float distanceSquared = d.x * d.x + d.y * d.y;
        if (force.range >= 0.0f && distanceSquared > reach * reach)
            continue;
        const float distance = std::sqrt(distanceSquared);
        const b2Vec2 direction = distance < kNearZeroDistance ? b2Vec2(1.0f, 0.0f) : (1.0f / distance) * d;
        const float magnitude = Magnitude(force, distanceSquared);
        // A body on the point of an unlimited falloff force would take an
        // infinite push and poison the world with NaN.
        if (!std::isfinite(magnitude))
            continue;
        body->ApplyForce(magnitude * direction, body->GetPosition(), true);
    }
}

} // namespace

namespace PointForces {

void Apply(b2World& world, float physicsScale, float stretch)
{
    if (!(stretch != 0.0f))
        stretch = 1.0f;
    for (PhysicsForce2D* force = EngineCommands::forceRegistry.GetFirst(); force;
         force = EngineCommands::forceRegistry.GetNext())
        ApplyOne(world, *force, physicsScale, stretch);
}

} // namespace PointForces
