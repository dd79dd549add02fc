#pragma once
// A 2D particle emitter: emits particles at a set frequency from a start
// zone around its position, sends each along its direction with a random
// spread and speed, turns, pushes, colours and scales it over its life, and
// draws the living ones as textured quads in the sprite manager's depth
// order (draw kind 2).
//
// The particles live in a ring of records that is made once and only ever
// grows (with the frequency and life setters); emission reuses the records
// in place, replacing the oldest when the ring is full.
//
//   ParticleEmitter2D.cpp        construction, setters, keys, the ring
//   ParticleEmitterUpdate.cpp    emission and the per-frame update
//   ParticleEmitterDraw.cpp      the quads and the draw calls
//
// Frame thread only; nothing is locked.

#include <cstdint>
#include <memory>

#include "engine/particles/Particle2D.h"

class cImageTexture;
class cSpriteMgrEx;

class cParticleEmitter2D {
public:
    /// 16-bit indices reach 4 * 16384 - 1 at most, so one draw call holds
    /// at most this many quads; bigger rings are drawn in several calls.
    static constexpr uint32_t kMaxQuadsPerDraw = 16383;
    /// Key times at or above this are never chosen as a following key, nor
    /// as the key a particle is emitted with.
    static constexpr float kKeyTimeLimit = 10000.0f;

    cParticleEmitter2D();
    ~cParticleEmitter2D();
    cParticleEmitter2D(const cParticleEmitter2D&) = delete;
    cParticleEmitter2D& operator=(const cParticleEmitter2D&) = delete;

    // ---- setters (non-finite values are ignored; the rest are clamped) ----

    void SetID(uint32_t newID) { id = newID; }
    void SetManager(cSpriteMgrEx* newManager);
    void SetPosition(float newX, float newY);
    void SetDepth(int32_t newDepth);
    void SetFrequency(float perSecond);
    void SetStartZone(float x1, float y1, float x2, float y2);
    void SetDirection(float newVX, float newVY);
    void SetVelocityRange(float a, float b);
    void SetAngle(float degrees);
    void SetAngleRad(float radians);
    void SetSize(float newSize);
    void SetLife(float seconds);
    void SetImage(cImageTexture* newImage);
    void SetColorInterpolation(bool on) { interpolateColor = on; }
    /// Any negative value means no limit.
    void SetMax(int32_t count) { maxCount = count; }
    void ResetCount() { emittedCount = 0; }
    void SetRotationRange(float degrees1, float degrees2);
    void SetRotationRangeRad(float radians1, float radians2);
    void SetFaceDirection(bool on) { faceDirection = on; }
    /// 0 opaque, 1 alpha blend, 2 additive; kept as given.
    void SetTransparency(int32_t mode) { transparency = mode; }
    void FixToScreen(bool on) { fixedToScreen = on; }
    void SetVisible(bool on) { visible = on; }
    void SetActive(bool on) { active = on; }

    /// Moves every living particle; the emitter stays where it is.
    void Offset(float dx, float dy);

    void AddForce(float startTime, float endTime, float forceX, float forceY);
    void ClearForces();
    /// Channels above 255 (compared unsigned) become 255.
    void AddColorKey(float time, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    void ClearColorKeys();
    void AddScaleKey(float time, float scale);
    void ClearScaleKeys();

    /// Grows the ring to ceil(frequency * life) + 2 slots; never shrinks it.
    void GrowParticles();

    // ---- per frame ----

    /// Emits, ages and moves the particles; nothing happens while inactive
    /// or for a time that is not above 0.
    void Update(float seconds);
    /// Draws the living particles (called by the sprite manager).
    void Draw();

    // ---- getters ----

    uint32_t GetID() const { return id; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    int32_t GetDepth() const { return depth; }
    float GetZ() const { return z; }
    float GetFrequency() const { return frequency; }
    float GetDirectionX() const { return directionX; }
    float GetDirectionY() const { return directionY; }
    float GetAngleRad() const { return angle; }
    float GetSize() const { return size; }
    float GetLife() const { return life; }
    bool GetVisible() const { return visible; }
    bool GetActive() const { return active; }
    int32_t GetTransparency() const { return transparency; }
    bool GetMaxReached() const;
    bool IsRegistered() const { return registered; }
    uint32_t GetImageID() const { return imageID; }
    cImageTexture* GetImage() const { return image; }
    float GetVelocityMin() const { return velocityMin; }
    float GetVelocityMax() const { return velocityMax; }
    float GetRotationMin() const { return rotationMin; }
    float GetRotationMax() const { return rotationMax; }
    float GetZoneMinX() const { return zoneMinX; }
    float GetZoneMinY() const { return zoneMinY; }
    float GetZoneMaxX() const { return zoneMaxX; }
    float GetZoneMaxY() const { return zoneMaxY; }
    int32_t GetMax() const { return maxCount; }
    int32_t GetEmittedCount() const { return emittedCount; }
    float GetAccumulator() const { return accumulator; }
    uint32_t GetCapacity() const { return capacity; }
    uint32_t GetNextSlot() const { return nextSlot; }
    uint32_t GetVertexCapacity() const { return vertexCapacity; }
    const Particle2D& GetParticle(uint32_t slot) const { return *particles[slot]; }
    uint32_t CountAlive() const;
    const ParticleForce* GetForces() const { return forces; }
    const ParticleColorKey* GetColorKeys() const { return colorKeys; }
    const ParticleScaleKey* GetScaleKeys() const { return scaleKeys; }

private:
    void Emit(Particle2D& particle);
    void AgeParticle(Particle2D& particle, float seconds);
    void ApplyColorKeys(Particle2D& particle) const;
    void ApplyScaleKeys(Particle2D& particle) const;
    // Emissions that would be overwritten in the same update are counted
    // and take their random numbers without being made.
    void SkipOverwrittenEmissions();
    // How many numbers one emission takes from the shared generator.
    uint32_t RandomDrawsPerEmission() const;
    void ForgetDeletedImage();
    void PrepareVertexArrays();
    uint32_t WriteQuads();
    void WriteQuad(const Particle2D& particle, uint32_t& quad, float halfSize, float u1, float v1, float u2, float v2);
    void DrawQuads(uint32_t quads);

    uint32_t id = 0;
    float x = 0.0f, y = 0.0f;
    float directionX = 0.0f, directionY = 10.0f;
    float angle = 10.0f;  // radians; the setters keep later values within 0..2 pi
    float velocityMin = 1.0f, velocityMax = 1.0f;
    float size = 0.0f;
    float z = 0.001f;
    int32_t depth = 10;
    float life = 3.0f;
    bool interpolateColor = true;
    float frequency = 10.0f;
    float accumulator = 0.0f;
    uint32_t nextSlot = 0;
    uint32_t capacity = 12;
    bool visible = true;
    bool active = true;
    float rotationMin = 0.0f, rotationMax = 0.0f;
    bool faceDirection = false;
    int32_t maxCount = -1;
    int32_t emittedCount = 0;
    bool anyAlive = false;
    float zoneMinX = 0.0f, zoneMinY = 0.0f, zoneMaxX = 0.0f, zoneMaxY = 0.0f;
    uint32_t imageID = 0;
    cImageTexture* image = nullptr;  // shared by ID, not owned
    std::unique_ptr<std::unique_ptr<Particle2D>[]> particles;
    ParticleForce* forces = nullptr;
    ParticleColorKey* colorKeys = nullptr;
    ParticleScaleKey* scaleKeys = nullptr;
    uint32_t vertexCapacity = 0;
    std::unique_ptr<float[]> positions;       // 12 per particle: 4 corners x, y, z
    std::unique_ptr<float[]> uvs;             // 8 per particle
    std::unique_ptr<unsigned char[]> colors;  // 16 per particle: 4 corners R, G, B, A
    std::unique_ptr<uint16_t[]> indices;      // 6 per quad of one draw call
    int32_t transparency = 1;
    bool fixedToScreen = false;
    bool registered = false;
    cSpriteMgrEx* manager = nullptr;
};
