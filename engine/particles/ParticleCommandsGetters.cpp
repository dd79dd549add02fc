// The particle getters, and the commands that act on an emitter's particles
// and key lists.
#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleCommandSupport.h"
#include "engine/particles/ParticleEmitter2D.h"

using namespace ParticleCommandSupport;

namespace {

// The same float value the emitter's SetAngle uses, so an angle set in degrees reads back
// unchanged apart from rounding.
constexpr float kPi = 3.1415927f;

} // namespace

// The emitter's own position, to which the start zone is added on emission. OffsetParticles moves
// particles only and leaves this value alone.
float EngineCommands::GetParticlesX(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d X, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetX(); });
}

float EngineCommands::GetParticlesY(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d Y, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetY(); });
}

// Gives back the integer depth as it was set; the z that the quads are drawn with is this divided
// by 10000, so 10 stands for 0.001.
int EngineCommands::GetParticlesDepth(std::uint32_t emitterID)
{
    return Read<int>(emitterID, "Failed to get particle emitter %d depth, emitter does not exist",
                     [](const cParticleEmitter2D& e) { return e.GetDepth(); });
}

int EngineCommands::GetParticlesVisible(std::uint32_t emitterID)
{
    return Read<int>(emitterID, "Failed to get particle emitter %d visibility, emitter does not exist",
                     [](const cParticleEmitter2D& e) { return e.GetVisible() ? 1 : 0; });
}

// Reports the switch itself, not whether particles remain: it stays 1 after the emission limit is
// used up.
int EngineCommands::GetParticlesActive(std::uint32_t emitterID)
{
    return Read<int>(emitterID, "Failed to get particle emitter %d active, emitter does not exist",
                     [](const cParticleEmitter2D& e) { return e.GetActive() ? 1 : 0; });
}

float EngineCommands::GetParticlesFrequency(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d frequency, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetFrequency(); });
}

float EngineCommands::GetParticlesDirectionX(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d direction X, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetDirectionX(); });
}

float EngineCommands::GetParticlesDirectionY(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d direction Y, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetDirectionY(); });
}

float EngineCommands::GetParticlesAngle(std::uint32_t emitterID)
{
    // The emitter keeps radians, so they are turned into degrees here: 1.5707963 reads as about
    // 90.
    return Read<float>(emitterID, "Failed to get particle emitter %d angle, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetAngleRad() * 180.0f / kPi; });
}

float EngineCommands::GetParticlesAngleRad(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d angle (in radians), emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetAngleRad(); });
}

// The edge length of a quad at particle scale 1, before any view zoom; drawing halves it and
// multiplies in the particle's own scale.
float EngineCommands::GetParticlesSize(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d size, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetSize(); });
}

float EngineCommands::GetParticlesLife(std::uint32_t emitterID)
{
    return Read<float>(emitterID, "Failed to get particle emitter %d life, emitter does not exist",
                       [](const cParticleEmitter2D& e) { return e.GetLife(); });
}

// Gives 1 only once a limit is set, the count has reached it and the last update found no living
// particle, so it stays 0 while the final ones play out.
int EngineCommands::GetParticlesMaxReached(std::uint32_t emitterID)
{
    return Read<int>(emitterID, "Failed to get particle emitter %d max reached, emitter does not exist",
                     [](const cParticleEmitter2D& e) { return e.GetMaxReached() ? 1 : 0; });
}

// Start and end are ages of a particle in seconds, not times on the emitter's clock. With 1 and 3,
// a particle is pushed while its age is at least 1 and below 3.
void EngineCommands::AddParticlesForce(std::uint32_t emitterID, float start, float end, float x, float y)
{
    WithFinite(emitterID, "Failed to add particle emitter %d force, emitter does not exist", "AddParticlesForce",
               {start, end, x, y}, [&](cParticleEmitter2D& e) { e.AddForce(start, end, x, y); });
}

// Living particles keep the velocity the forces already gave them.
void EngineCommands::ClearParticlesForces(std::uint32_t emitterID)
{
    With(emitterID, "Failed to clear particle emitter %d forces, emitter does not exist",
         [](cParticleEmitter2D& e) { e.ClearForces(); });
}

void EngineCommands::AddParticlesColorKeyFrame(std::uint32_t emitterID, float time, int red, int green, int blue,
                                               int alpha)
{
    // Channels are taken unsigned, so a negative one clamps to 255.
    WithFinite(emitterID, "Failed to add particle emitter %d color, emitter does not exist",
               "AddParticlesColorKeyFrame", {time}, [&](cParticleEmitter2D& e) {
                   e.AddColorKey(time, std::uint32_t(red), std::uint32_t(green), std::uint32_t(blue),
                                 std::uint32_t(alpha));
               });
}

// Living particles keep their current colour; those emitted while there are no keys start opaque
// white.
void EngineCommands::ClearParticlesColors(std::uint32_t emitterID)
{
    With(emitterID, "Failed to clear particle emitter %d colors, emitter does not exist",
         [](cParticleEmitter2D& e) { e.ClearColorKeys(); });
}

// The scale multiplies the emitter's size and is interpolated by age between two keys: 1 at 0 s
// and 3 at 2 s give 2 at 1 s.
void EngineCommands::AddParticlesScaleKeyFrame(std::uint32_t emitterID, float time, float scale)
{
    WithFinite(emitterID, "Failed to add particle emitter %d scale, emitter does not exist",
               "AddParticlesScaleKeyFrame", {time, scale}, [&](cParticleEmitter2D& e) { e.AddScaleKey(time, scale); });
}

void EngineCommands::ClearParticlesScales(std::uint32_t emitterID)
{
    With(emitterID, "Failed to clear particle emitter %d scales, emitter does not exist",
         [](cParticleEmitter2D& e) { e.ClearScaleKeys(); });
}

// Emission comes before ageing, so a new particle is also aged by the whole step. At 10 per second
// a step of 0.25 owes 2.5: two are emitted and 0.5 is carried over.
void EngineCommands::UpdateParticles(std::uint32_t emitterID, float time)
{
    WithFinite(emitterID, "Failed to update particle emitter %d, emitter does not exist", "UpdateParticles", {time},
               [&](cParticleEmitter2D& e) { e.Update(time); });
}

// Particles emitted later still start from the unmoved emitter, so a caller that shifts the whole
// effect has to set the position too.
void EngineCommands::OffsetParticles(std::uint32_t emitterID, float x, float y)
{
    WithFinite(emitterID, "Failed to offset particle emitter %d, emitter does not exist", "OffsetParticles", {x, y},
               [&](cParticleEmitter2D& e) { e.Offset(x, y); });
}
