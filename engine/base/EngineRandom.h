#pragma once
// The engine's two process-wide random generators and the seeding steps of
// start-up and reset.

#include "engine/base/LinearRandom.h"
#include "engine/base/MersenneTwister.h"

namespace EngineRandom {

LinearRandom& Linear();
MersenneTwister& Mersenne();

/// Start-up seeding: advances the linear generator twice (states s1, s2)
/// and seeds the Mersenne Twister with (s1 AND 0xFFFF0000) OR (s2 >> 16).
void SeedForStartUp();

/// The reset restores the linear seed to 1; the Mersenne Twister keeps its
/// state.
void ResetForEngineReset();

} // namespace EngineRandom
