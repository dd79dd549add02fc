#pragma once
// The plain records a 2D particle emitter keeps: one particle of its ring,
// and the entries of its force, colour key and scale key lists. The lists
// are singly linked, newest entry first, and owned by the emitter.

#include <cstdint>

/// One particle. The colour is packed with red in the lowest byte, so its
/// bytes in memory read R, G, B, A.
struct Particle2D {
    uint32_t color = 0;
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;      // units per second
    float angle = 0.0f;              // radians
    float angularSpeed = 0.0f;       // radians per second
    float scale = 1.0f;
    float age = 0.0f;                // seconds since emission
    uint8_t alive = 0;
};

/// A push on particles while their age lies in [startTime, endTime).
struct ParticleForce {
    float startTime = 0.0f;
    float endTime = 0.0f;
    float x = 0.0f, y = 0.0f;        // units per second per second
    ParticleForce* next = nullptr;
};

/// The colour particles have at an age.
struct ParticleColorKey {
    float time = 0.0f;
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    ParticleColorKey* next = nullptr;
};

/// The size factor particles have at an age.
struct ParticleScaleKey {
    float time = 0.0f;
    float scale = 0.0f;
    ParticleScaleKey* next = nullptr;
};
