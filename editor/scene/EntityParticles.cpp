/*
 * Drives an engine particle emitter for the scene editor and records what was sent to it. A setter
 * passes its value to the emitter named by GetEngineId() and stores a copy, which the getters, the
 * outline, the hit test and Clone later read. The engine id therefore has to be set before the
 * setters are used. Colour keys, scale keys and forces live in lists that grow and empty together
 * with the emitter's own. Visibility combines three flags, and depth is the one setting read back
 * from the engine.
 */
#include "editor/scene/EntityParticles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/EditorMath.h"
#include "editor/EditorState.h"
#include "editor/scene/EditorPictures.h"
#include "editor/scene/EngineStop.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// With the default start zone of four zeros, GetWidth and GetHeight both return this value, so the
// outline never shrinks to a point.
constexpr float kSmallestSide = 100.0f;

} // namespace

cEntityParticles::cEntityParticles() : cEntity("Particles") {}

// A virtual call in a destructor stops at the class being destroyed, so this runs the version
// below and not one of a derived class.
cEntityParticles::~cEntityParticles()
{
    DeleteEngineObjects();
}

void cEntityParticles::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    E::SetParticlesPosition(GetEngineId(), newX, newY);
}

// The emitter gets the exact floats while the copies are ints: after 2.5 the emitter has 2.5, but
// GetDirectionX and Clone work from a whole number. Rotation and velocity ranges are kept in the
// same way.
void cEntityParticles::SetDirection(float newX, float newY)
{
    E::SetParticlesDirection(GetEngineId(), newX, newY);
    directionX = TruncateToInt(newX);
    directionY = TruncateToInt(newY);
}

void cEntityParticles::SetEmitAngle(float degrees)
{
    E::SetParticlesAngle(GetEngineId(), degrees);
    emitAngle = degrees;
}

void cEntityParticles::SetFaceDirection(int mode)
{
    E::SetParticlesFaceDirection(GetEngineId(), mode);
    faceDirection = mode;
}

void cEntityParticles::SetFrequency(unsigned value)
{
    E::SetParticlesFrequency(GetEngineId(), static_cast<float>(value));
    frequency = value;
}

void cEntityParticles::SetLife(float seconds)
{
    E::SetParticlesLife(GetEngineId(), seconds);
    life = seconds;
}

void cEntityParticles::SetMax(int count)
{
    E::SetParticlesMax(GetEngineId(), count);
    max = count;
}

void cEntityParticles::SetRotationRange(float angle1, float angle2)
{
    E::SetParticlesRotationRange(GetEngineId(), angle1, angle2);
    rotation1 = TruncateToInt(angle1);
    rotation2 = TruncateToInt(angle2);
}

void cEntityParticles::SetParticleSize(float size)
{
    E::SetParticlesSize(GetEngineId(), size);
    particleSize = size;
}

void cEntityParticles::SetVelocityRange(float minimum, float maximum)
{
    E::SetParticlesVelocityRange(GetEngineId(), minimum, maximum);
    velocity1 = TruncateToInt(minimum);
    velocity2 = TruncateToInt(maximum);
}

// The engine takes all four edges in one call, so changing either corner sends the other one again
// from its stored copy.
void cEntityParticles::SendStartZone()
{
    E::SetParticlesStartZone(GetEngineId(), static_cast<float>(zoneX1), static_cast<float>(zoneY1),
                             static_cast<float>(zoneX2), static_cast<float>(zoneY2));
}

// Unlike the direction, the zone is made whole first and sent from the copies, so emitter and
// copies agree. Until SetStartZoneSecond runs, the emitter has the new first corner with the old
// second one: (10, 10) set on a default zone sends 10, 10, 0, 0.
void cEntityParticles::SetStartZoneFirst(float x1, float y1)
{
    zoneX1 = TruncateToInt(x1);
    zoneY1 = TruncateToInt(y1);
    SendStartZone();
}

void cEntityParticles::SetStartZoneSecond(float x2, float y2)
{
    zoneX2 = TruncateToInt(x2);
    zoneY2 = TruncateToInt(y2);
    SendStartZone();
}

void cEntityParticles::SetTransparency(int mode)
{
    transparency = mode;
    E::SetParticlesTransparency(GetEngineId(), mode);
}

// The new picture is loaded and handed over before the old one is deleted, so the emitter is not
// left with a deleted image in between. A failed load (0) still replaces the old picture.
void cEntityParticles::SetImage(const std::string& name)
{
    particleImage = name;
    const std::string path = name == kDefaultImage ? EditorPicturePath(kParticlePicture) : name;
    const std::uint32_t image = LoadEngineImage(path);
    E::SetParticlesImage(GetEngineId(), image);
    DeleteEngineImage(imageId);
    imageId = image;
}

void cEntityParticles::AddColourKey(float time, int red, int green, int blue, int alpha)
{
    E::AddParticlesColorKeyFrame(GetEngineId(), time, red, green, blue, alpha);
    colourKeys.push_back({time, red, green, blue, alpha});
}

void cEntityParticles::AddScaleKey(float time, float scale)
{
    E::AddParticlesScaleKeyFrame(GetEngineId(), time, scale);
    scaleKeys.push_back({time, scale});
}

void cEntityParticles::AddForce(float startTime, float endTime, float forceX, float forceY)
{
    E::AddParticlesForce(GetEngineId(), startTime, endTime, forceX, forceY);
    forces.push_back({startTime, endTime, forceX, forceY});
}

void cEntityParticles::ClearColourKeys()
{
    colourKeys.clear();
    E::ClearParticlesColors(GetEngineId());
}

void cEntityParticles::ClearScaleKeys()
{
    E::ClearParticlesScales(GetEngineId());
    scaleKeys.clear();
}

void cEntityParticles::ClearForces()
{
    E::ClearParticlesForces(GetEngineId());
    forces.clear();
}

// The flag is stored first because SetVisible reads it when it works out what the emitter shows.
void cEntityParticles::SetEnabled(bool value)
{
    enabled = value;
    SetVisible(visible, sceneShown);
}

// The emitter shows only when all three flags are true. The base class gets the two flags without
// enabled, so disabling the particles does not change whether the entity counts as visible.
void cEntityParticles::SetVisible(bool isVisible, bool isSceneShown)
{
    cEntity::SetVisible(isVisible, isSceneShown);
    E::SetParticlesVisible(GetEngineId(), enabled && isVisible && isSceneShown ? 1 : 0);
}

// A zone from -200 to 200 gives 400; one from -20 to 30 gives 50, raised to 100. A reversed zone
// gives a negative difference and also ends at 100.
float cEntityParticles::GetWidth() const
{
    return std::max(static_cast<float>(zoneX2) - static_cast<float>(zoneX1), kSmallestSide);
}

float cEntityParticles::GetHeight() const
{
    return std::max(static_cast<float>(zoneY2) - static_cast<float>(zoneY1), kSmallestSide);
}

bool cEntityParticles::HitTest(float pointX, float pointY)
{
    // As floats: zones at the ends of an int's range would overflow an int.
    const float halfWidth = std::max((static_cast<float>(zoneX2) - static_cast<float>(zoneX1)) / 2, kSmallestSide);
    // The minimum applies to the half side: a zone 300 high reaches 150 each way, one 50 high
    // reaches 100. The box is centred on the emitter's position, wherever the zone's corners lie,
    // and its edges count as hits.
    const float halfHeight =
        std::max((static_cast<float>(zoneY2) - static_cast<float>(zoneY1)) / 2, kSmallestSide);
    return std::fabs(pointX - x) <= halfWidth && std::fabs(pointY - y) <= halfHeight;
}

// Depth 0 is never sent; it becomes 1.
void cEntityParticles::SetDepth(int depth)
{
    E::SetParticlesDepth(GetEngineId(), depth == 0 ? 1 : depth);
}

int cEntityParticles::GetDepth() const { return E::GetParticlesDepth(GetEngineId()); }

// The emitter goes before the picture it uses. Clearing the id makes a later call, such as the
// destructor's, skip the emitter.
void cEntityParticles::DeleteEngineObjects()
{
    if (GetEngineId() != 0)
        E::DeleteParticles(GetEngineId());
    SetEngineId(0);
    DeleteEngineImage(imageId);
}

// Both sides of the resolution must match exactly. Without a matching record the emitter stays
// where it is; with several, the last one wins.
void cEntityParticles::ApplyResolutionLayout(float resolutionWidth, float resolutionHeight)
{
    for (const EntityLayoutRecord& record : GetLayoutRecords())
        if (record.resolutionWidth == resolutionWidth && record.resolutionHeight == resolutionHeight)
            E::SetParticlesPosition(GetEngineId(), record.x, record.y);
}

cEntity::OutlineBox cEntityParticles::GetOutlineBox() const
{
    OutlineBox box;
    box.width = GetWidth();
    box.height = GetHeight();
    // Turns the centre into a corner: x 50 with a width of 100 gives 0. The pivot below is the
    // centre again, but in screen coordinates.
    box.x = x - box.width / 2;
    box.y = y - box.height / 2;
    box.pivotX = E::WorldToScreenX(x);
    box.pivotY = E::WorldToScreenY(y);
    return box;
}

// Builds a second emitter by replaying the stored settings through the setters, and returns null
// when the engine makes none. The caller owns the result.
cEntity* cEntityParticles::Clone(int sceneIndex, float cloneX, float cloneY)
{
    const std::uint32_t emitter = E::CreateParticles(cloneX, cloneY);
    if (emitter == 0)
        return nullptr;
    auto clone = std::make_unique<cEntityParticles>();
    // Has to come before the setters below, which address the emitter through this id.
    clone->SetEngineId(emitter);
    clone->SetName(NextName("particles %i", EditorState::particlesCounter));
    clone->SetImageName(std::string());
    clone->SetPosition(cloneX, cloneY);
    clone->SetSceneIndex(sceneIndex);
    clone->SetParticleSize(particleSize);
    clone->SetLife(life);
    clone->SetFrequency(frequency);
    clone->SetDirection(static_cast<float>(directionX), static_cast<float>(directionY));
    clone->SetMax(max);
    clone->SetEmitAngle(emitAngle);
    clone->SetFaceDirection(faceDirection);
    clone->SetRotationRange(static_cast<float>(rotation1), static_cast<float>(rotation2));
    clone->SetStartZoneFirst(static_cast<float>(zoneX1), static_cast<float>(zoneY1));
    clone->SetStartZoneSecond(static_cast<float>(zoneX2), static_cast<float>(zoneY2));
    clone->SetVelocityRange(static_cast<float>(velocity1), static_cast<float>(velocity2));
    clone->SetImage(particleImage);
    // The lists are emptied on both sides before the source's keys are added, so the clone ends
    // with exactly those, in the same order.
    clone->ClearColourKeys();
    clone->ClearForces();
    clone->ClearScaleKeys();
    for (const ParticleColourKeyInfo& key : colourKeys)
        clone->AddColourKey(key.time, key.red, key.green, key.blue, key.alpha);
    for (const ParticleScaleKeyInfo& key : scaleKeys)
        clone->AddScaleKey(key.time, key.scale);
    for (const ParticleForceInfo& force : forces)
        clone->AddForce(force.startTime, force.endTime, force.x, force.y);
    return clone.release();
}
