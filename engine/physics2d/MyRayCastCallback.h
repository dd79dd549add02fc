#pragma once
// The one ray-cast result of the engine (EngineCommands::rayCastResult):
// every 2D ray cast resets it, sets its filter, casts and then reads it.
// As the world's callback it keeps the closest fixture that passes the
// category and group filter; the sprite ray casts fill it themselves.

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

class cSprite2D;

class MyRayCastCallback : public b2RayCastCallback {
public:
    MyRayCastCallback() { Reset(); }

    /// No fixture and no sprite, fraction 1, every category, no group; the
    /// point and normal keep their old values.
    void Reset();

    /// Skips a fixture the filter refuses (-1: the ray goes on unchanged);
    /// otherwise keeps it and clips the ray at its fraction, so that the
    /// closest accepted fixture remains (of two at the same fraction, the
    /// one reported last).
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    b2Fixture* hitFixture = nullptr;   // null when nothing was hit (or for a sprite shape)
    b2Vec2 point{0.0f, 0.0f};          // metres
    b2Vec2 normal{0.0f, 0.0f};         // unit length in metres
    float fraction = 1.0f;             // of the ray, at the hit
    std::uint32_t categoryMask = 0xFFFF;  // only the low 16 bits take part; 0 accepts all
    std::int32_t group = 0;               // 0 accepts every group
    cSprite2D* hitSprite = nullptr;    // the sprite whose shape or body was hit, else null
};
