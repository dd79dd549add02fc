// Emission and the per-frame update of a 2D particle emitter.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/base/EngineRandom.h"
#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"

namespace {

constexpr float kQuarterTurn = 3.1415927f / 2.0f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// One draw of the engine's shared generator, scaled to 0..1.
float Unit()
{
    return static_cast<float>(EngineCommands::Random()) / 65535.0f;
}

uint32_t PackColor(const ParticleColorKey& key)
{
    return uint32_t(key.red) | (uint32_t(key.green) << 8) | (uint32_t(key.blue) << 16) | (uint32_t(key.alpha) << 24);
}

uint32_t Mix(uint32_t from, uint32_t to, float f)
{
    const float mixed = std::floor(float(from) * (1.0f - f) + float(to) * f);
    return mixed > 255.0f ? 255u : (mixed < 0.0f ? 0u : uint32_t(mixed));
}

// The key with the smallest time below the limit; on a tie the one nearer
// the list head (added later).
template <class Key>
const Key* FirstKey(const Key* head)
{
    const Key* first = nullptr;
    for (const Key* key = head; key; key = key->next)
        if (key->time < cParticleEmitter2D::kKeyTimeLimit && (!first || key->time < first->time))
            first = key;
    return first;
}

// The keys on either side of an age: the previous has the greatest time at
// or below it, the following the smallest time above it (and below the
// limit). Ties go to the key nearer the head.
template <class Key>
void KeysAround(const Key* head, float age, const Key*& previous, const Key*& following)
{
    previous = nullptr;
    following = nullptr;
    for (const Key* key = head; key; key = key->next) {
        if (key->time <= age) {
            if (!previous || key->time > previous->time)
                previous = key;
        } else if (key->time < cParticleEmitter2D::kKeyTimeLimit) {
            if (!following || key->time < following->time)
                following = key;
        }
    }
}

} // namespace

void cParticleEmitter2D::Update(float seconds)
{
    if (!active || !(seconds > 0.0f) || !std::isfinite(seconds))
        return;

    // The limit is tested once: every whole particle due in the frame that
    // crosses it is still emitted.
    if (maxCount < 0 || emittedCount < maxCount)
        accumulator += frequency * seconds;

    SkipOverwrittenEmissions();
    while (accumulator >= 1.0f) {
        Emit(*particles[nextSlot]);
        if (++nextSlot >= capacity)
            nextSlot = 0;
        if (emittedCount < INT32_MAX)
            ++emittedCount;
        accumulator -= 1.0f;
    }

    anyAlive = false;
    for (uint32_t i = 0; i < capacity; ++i) {
        Particle2D& particle = *particles[i];
        if (particle.alive)
            AgeParticle(particle, seconds);
    }
}

void cParticleEmitter2D::SkipOverwrittenEmissions()
{
    // A long step can owe more particles than the ring holds; all but the
    // last ring-full would be replaced before anything reads them, so they
    // are not made. Each still takes its random numbers from the shared
    // generator, which is jumped ahead by as many draws, and is counted;
    // the slot the next emission lands in is where it would have been.
    // This keeps a huge time step from emitting for ever.
    const double owed = accumulator;  // may be infinite
    if (!(owed >= double(capacity) + 1.0))
        return;
    if (std::isinf(owed)) {
        // No number of emissions to stand for: only the count saturates.
        emittedCount = INT32_MAX;
        accumulator = float(capacity);
        return;
    }
    // floor and fmod are exact on doubles, so the skip is exact modulo the
    // ring and modulo the generator's period (2^32) at any size.
    const double whole = std::floor(owed);
    const uint64_t skippedInRing = uint64_t(std::fmod(whole, double(capacity)));
    nextSlot = uint32_t((uint64_t(nextSlot) + skippedInRing) % capacity);
    const uint64_t skippedInPeriod =
        (uint64_t(std::fmod(whole, 4294967296.0)) + (uint64_t(1) << 32) - capacity) & 0xFFFFFFFFu;
    EngineRandom::Linear().Discard(skippedInPeriod * RandomDrawsPerEmission());
    const double counted = double(emittedCount) + (whole - double(capacity));
    emittedCount = counted >= double(INT32_MAX) ? INT32_MAX : int32_t(counted);
    accumulator = float(double(capacity) + (owed - whole));
}

uint32_t cParticleEmitter2D::RandomDrawsPerEmission() const
{
    // One for each step of Emit that draws.
    return uint32_t(zoneMaxX > zoneMinX) + uint32_t(zoneMaxY > zoneMinY) + uint32_t(angle > 0.0f) +
           uint32_t(velocityMin != 1.0f || velocityMax != 1.0f) + uint32_t(rotationMin != 0.0f || rotationMax != 0.0f);
}

void cParticleEmitter2D::Emit(Particle2D& particle)
{
    // The draws here are counted by RandomDrawsPerEmission: keep the two
    // in step.
    float offsetX = zoneMinX;
    if (zoneMaxX > zoneMinX)
        offsetX += Unit() * (zoneMaxX - zoneMinX);
    float offsetY = zoneMinY;
    if (zoneMaxY > zoneMinY)
        offsetY += Unit() * (zoneMaxY - zoneMinY);
    particle.x = x + offsetX;
    particle.y = y + offsetY;

    // The spread turns the direction with Y measured in the display's
    // aspect, so it looks even on screen.
    particle.vx = directionX;
    particle.vy = directionY;
    if (angle > 0.0f) {
        const float a = (Unit() - 0.5f) * angle;
        const float k = EngineCommands::aspectCorrection;
        const float c = std::cos(a), s = std::sin(a);
        particle.vx = directionX * c - directionY * s / k;
        particle.vy = directionX * s * k + directionY * c;
    }
    if (velocityMin != 1.0f || velocityMax != 1.0f) {
        const float m = velocityMin + Unit() * (velocityMax - velocityMin);
        particle.vx *= m;
        particle.vy *= m;
    }

    particle.angle = 0.0f;
    particle.angularSpeed = 0.0f;
    if (rotationMin != 0.0f || rotationMax != 0.0f)
        particle.angularSpeed = rotationMin + Unit() * (rotationMax - rotationMin);
    particle.age = 0.0f;

    const ParticleColorKey* firstColor = FirstKey(colorKeys);
    particle.color = firstColor ? PackColor(*firstColor) : kOpaqueWhite;
    const ParticleScaleKey* firstScale = FirstKey(scaleKeys);
    particle.scale = firstScale ? firstScale->scale : 1.0f;
    particle.alive = 1;
}

void cParticleEmitter2D::AgeParticle(Particle2D& particle, float seconds)
{
    anyAlive = true;
    particle.age += seconds;
    // A particle past its life still finishes this update; it is neither
    // drawn nor updated again.
    if (particle.age > life)
        particle.alive = 0;

    for (const ParticleForce* force = forces; force; force = force->next) {
        if (force->startTime <= particle.age && particle.age < force->endTime) {
            particle.vx += force->x * seconds;
            particle.vy += force->y * seconds;
        }
    }

    if (faceDirection)
        particle.angle = std::atan2(particle.vy, particle.vx) + kQuarterTurn;
    else
        particle.angle += particle.angularSpeed * seconds;

    if (colorKeys)
        ApplyColorKeys(particle);
    if (scaleKeys)
        ApplyScaleKeys(particle);

    particle.x += particle.vx * seconds;
    particle.y += particle.vy * seconds;
}

void cParticleEmitter2D::ApplyColorKeys(Particle2D& particle) const
{
    const ParticleColorKey* previous = nullptr;
    const ParticleColorKey* following = nullptr;
    KeysAround(colorKeys, particle.age, previous, following);
    if (interpolateColor) {
        // After the last key the particle keeps what its last interpolating
        // update gave it.
        if (!previous || !following || !(following->time - previous->time > 0.0f))
            return;
        const float f = (particle.age - previous->time) / (following->time - previous->time);
        const uint32_t from = PackColor(*previous), to = PackColor(*following);
        uint32_t mixed = 0;
        for (int shift = 0; shift < 32; shift += 8)
            mixed |= Mix((from >> shift) & 255u, (to >> shift) & 255u, f) << shift;
        particle.color = mixed;
    } else if (previous) {
        particle.color = PackColor(*previous);
    }
}

void cParticleEmitter2D::ApplyScaleKeys(Particle2D& particle) const
{
    const ParticleScaleKey* previous = nullptr;
    const ParticleScaleKey* following = nullptr;
    KeysAround(scaleKeys, particle.age, previous, following);
    if (!previous || !following || !(following->time - previous->time > 0.0f))
        return;
    const float f = (particle.age - previous->time) / (following->time - previous->time);
    particle.scale = previous->scale + f * (following->scale - previous->scale);
}
