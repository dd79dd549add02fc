/*
 * Sets up an emitter and keeps the state that its update and draw code read: the ring of particle
 * records, the force and key lists, and the registration with a sprite manager. Setters that take
 * floats drop non-finite input, so the stored settings stay finite. Changing frequency or life can
 * also grow the ring, whose size follows from their product. The lists are owned here and freed by
 * the destructor, after the emitter has left its manager.
 */
#include "engine/particles/ParticleEmitter2D.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/SpriteDrawEntry.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kMinVelocity = 0.001f;
constexpr float kMaxFrequency = 500.0f;
constexpr float kMinLife = 0.001f;
constexpr float kMaxLife = 120.0f;
// Matches the initial capacity in the class: loops run up to capacity and dereference each slot,
// so every one needs a record from the start.
constexpr uint32_t kStartCapacity = 12;

bool Finite(float a)
{
    return std::isfinite(a);
}

bool Finite(float a, float b)
{
    return std::isfinite(a) && std::isfinite(b);
}

uint8_t Channel(uint32_t value)
{
    return static_cast<uint8_t>(value > 255 ? 255u : value);
}

// Taking the head by reference leaves it null at the end, so a list can be cleared twice or
// refilled.
template <class Entry>
void FreeList(Entry*& head)
{
    while (head) {
        Entry* next = head->next;
        delete head;
        head = next;
    }
}

// Tells the manager how to reach an emitter, before the first one enters.
void TeachManagerAboutEmitters()
{
    static bool taught = false;
    if (taught)
        return;
    taught = true;
    SpriteDrawKindCalls calls;
    calls.getDepth = [](const void* emitter) { return static_cast<const cParticleEmitter2D*>(emitter)->GetDepth(); };
    calls.getTransparency = [](const void* emitter) {
        return static_cast<const cParticleEmitter2D*>(emitter)->GetTransparency();
    };
    calls.draw = [](void* emitter) { static_cast<cParticleEmitter2D*>(emitter)->Draw(); };
    SpriteDrawEntry::SetKindCalls(kDrawKindParticles, calls);
}

} // namespace

cParticleEmitter2D::cParticleEmitter2D()
    : particles(std::make_unique<std::unique_ptr<Particle2D>[]>(kStartCapacity))
{
    for (uint32_t i = 0; i < kStartCapacity; ++i)
        particles[i] = std::make_unique<Particle2D>();
}

cParticleEmitter2D::~cParticleEmitter2D()
{
    if (manager && registered)
        manager->RemoveParticles(this);
    ClearForces();
    ClearColorKeys();
    ClearScaleKeys();
}

void cParticleEmitter2D::SetManager(cSpriteMgrEx* newManager)
{
    TeachManagerAboutEmitters();
    // Setting the same manager again must not add the emitter twice.
    if (newManager == manager)
        return;
    if (manager && registered)
        manager->RemoveParticles(this);
    registered = false;
    manager = newManager;
    if (manager) {
        manager->AddParticles(this);
        registered = true;
    }
}

void cParticleEmitter2D::SetPosition(float newX, float newY)
{
    if (!Finite(newX, newY))
        return;
    x = newX;
    y = newY;
}

void cParticleEmitter2D::SetDepth(int32_t newDepth)
{
    const float newZ = static_cast<float>(newDepth) / 10000.0f;
    if (newZ == z)
        return;
    depth = newDepth;
    z = newZ;
    if (manager && !registered) {
        manager->AddParticles(this);
        registered = true;
    }
}

void cParticleEmitter2D::SetFrequency(float perSecond)
{
    if (!Finite(perSecond))
        return;
    // Clamped before growing, which keeps the ring bounded: 500 per second for 120 seconds asks
    // for 60002 slots at most.
    frequency = std::clamp(perSecond, 0.0f, kMaxFrequency);
    GrowParticles();
}

void cParticleEmitter2D::SetStartZone(float x1, float y1, float x2, float y2)
{
    if (!Finite(x1, y1) || !Finite(x2, y2))
        return;
    // The corners may come in any order; emission relies on min not exceeding max and adds these
    // offsets to the position.
    zoneMinX = std::min(x1, x2);
    zoneMinY = std::min(y1, y2);
    zoneMaxX = std::max(x1, x2);
    zoneMaxY = std::max(y1, y2);
}

void cParticleEmitter2D::SetDirection(float newVX, float newVY)
{
    if (!Finite(newVX, newVY))
        return;
    directionX = newVX;
    directionY = newVY;
}

void cParticleEmitter2D::SetVelocityRange(float a, float b)
{
    if (!Finite(a, b))
        return;
    // The floor goes in before sorting: -5 and 2 become 0.001 and 2.
    a = std::max(a, kMinVelocity);
    b = std::max(b, kMinVelocity);
    velocityMin = std::min(a, b);
    velocityMax = std::max(a, b);
}

void cParticleEmitter2D::SetAngle(float degrees)
{
    if (!Finite(degrees))
        return;
    // Clamped, not wrapped: 450 degrees is stored as a full turn, not as a quarter.
    angle = std::clamp(degrees, 0.0f, 360.0f) * kPi / 180.0f;
}

void cParticleEmitter2D::SetAngleRad(float radians)
{
    if (!Finite(radians))
        return;
    angle = std::clamp(radians, 0.0f, kTwoPi);
}

void cParticleEmitter2D::SetSize(float newSize)
{
    if (!Finite(newSize))
        return;
    size = std::max(newSize, 0.0f);
}

void cParticleEmitter2D::SetLife(float seconds)
{
    if (!Finite(seconds))
        return;
    life = std::clamp(seconds, kMinLife, kMaxLife);
    GrowParticles();
}

void cParticleEmitter2D::SetImage(cImageTexture* newImage)
{
    if (newImage == image)
        return;
    image = newImage;
    // The ID is kept beside the pointer so that drawing can look it up and notice that the image
    // is gone.
    imageID = image ? image->GetID() : 0;
}

void cParticleEmitter2D::SetRotationRange(float degrees1, float degrees2)
{
    // No check is needed here, since a NaN or infinity survives the conversion and is dropped by
    // the radian setter.
    SetRotationRangeRad(degrees1 * kPi / 180.0f, degrees2 * kPi / 180.0f);
}

void cParticleEmitter2D::SetRotationRangeRad(float radians1, float radians2)
{
    if (!Finite(radians1, radians2))
        return;
    rotationMin = std::min(radians1, radians2);
    rotationMax = std::max(radians1, radians2);
}

bool cParticleEmitter2D::GetMaxReached() const
{
    // anyAlive comes from the last update, which still counts a particle that died in it, so this
    // turns true one update after the last death at the earliest.
    return maxCount >= 0 && !anyAlive && emittedCount >= maxCount;
}

uint32_t cParticleEmitter2D::CountAlive() const
{
    uint32_t alive = 0;
    for (uint32_t i = 0; i < capacity; ++i)
        alive += particles[i]->alive ? 1u : 0u;
    return alive;
}

void cParticleEmitter2D::Offset(float dx, float dy)
{
    if (!Finite(dx, dy))
        return;
    for (uint32_t i = 0; i < capacity; ++i) {
        Particle2D& particle = *particles[i];
        if (particle.alive) {
            particle.x += dx;
            particle.y += dy;
        }
    }
}

void cParticleEmitter2D::AddForce(float startTime, float endTime, float forceX, float forceY)
{
    if (!Finite(startTime, endTime) || !Finite(forceX, forceY))
        return;
    // Raised first, so a window of -2 to 0 becomes empty and is dropped.
    startTime = std::max(startTime, 0.0f);
    if (endTime <= startTime)
        return;
    forces = new ParticleForce{startTime, endTime, forceX, forceY, forces};
}

void cParticleEmitter2D::ClearForces()
{
    FreeList(forces);
}

void cParticleEmitter2D::AddColorKey(float time, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    if (!Finite(time))
        return;
    // New keys go in at the head, which decides ties: of two keys with the same time, the later
    // one wins.
    colorKeys = new ParticleColorKey{std::max(time, 0.0f), Channel(red), Channel(green), Channel(blue),
                                     Channel(alpha), colorKeys};
}

void cParticleEmitter2D::ClearColorKeys()
{
    FreeList(colorKeys);
}

void cParticleEmitter2D::AddScaleKey(float time, float scale)
{
    if (!Finite(time, scale))
        return;
    scaleKeys = new ParticleScaleKey{std::max(time, 0.0f), std::max(scale, 0.0f), scaleKeys};
}

void cParticleEmitter2D::ClearScaleKeys()
{
    FreeList(scaleKeys);
}

void cParticleEmitter2D::GrowParticles()
{
    const uint32_t wanted = static_cast<uint32_t>(std::ceil(frequency * life)) + 2;
    if (wanted <= capacity)
        return;
    // The fresh slots go in at the next slot, so the ring keeps its order:
    // the newest particle stays just before them, the oldest right after.
    const uint32_t added = wanted - capacity;
    auto grown = std::make_unique<std::unique_ptr<Particle2D>[]>(wanted);
    // With 12 slots, next slot 5 and 32 wanted, slots 0 to 4 stay, 5 to 24 are fresh and the old 5
    // to 11 move to 25 to 31.
    for (uint32_t i = 0; i < nextSlot; ++i)
        grown[i] = std::move(particles[i]);
    for (uint32_t i = nextSlot; i < nextSlot + added; ++i)
        grown[i] = std::make_unique<Particle2D>();
    for (uint32_t i = nextSlot; i < capacity; ++i)
        grown[i + added] = std::move(particles[i]);
    particles = std::move(grown);
    // Set last, because the loops above need the old size. The vertex arrays are enlarged later,
    // when drawing finds them smaller than this.
    capacity = wanted;
}
