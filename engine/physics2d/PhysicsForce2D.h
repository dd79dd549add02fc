#pragma once
// A point force of the 2D world: every physics step it pulls (positive
// strength) or pushes (negative) each dynamic body within its range towards
// or away from its position. Kept in EngineCommands::forceRegistry.

#include <cstdint>

class PhysicsForce2D {
public:
    float x = 0.0f;          // virtual units
    float y = 0.0f;
    float range = -1.0f;     // virtual units; negative reaches every body
    float strength = 0.0f;
    float limit = 0.0f;      // largest pull with falloff (a push is never capped); 0 or less is no limit
    std::uint8_t falloff = 0; // strength / distance squared instead of the plain strength
};
