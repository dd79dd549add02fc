#pragma once
// What the frame step and the engine reset ask of the 2D particle emitters.

namespace ParticleHooks {

/// Every emitter's per-frame step, in registry order.
void UpdateParticleEmitters2D(float seconds);
/// Destroys every 2D particle emitter and empties its registry.
void DeleteAllParticleEmitters2D();

} // namespace ParticleHooks
