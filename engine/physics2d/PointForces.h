#pragma once
// Applies every point force of the force registry to the dynamic bodies of
// a world, at each body's origin, waking sleeping bodies. Physics units are
// virtual units times the scale, y divided by the stretch (the display's
// aspect correction).

class b2World;

namespace PointForces {

void Apply(b2World& world, float physicsScale, float stretch);

} // namespace PointForces
