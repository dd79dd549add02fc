// Creating and deleting 2D particle emitters by ID, and the setters: each
// looks its emitter up, reports a missing one with its own message, and
// hands the values to the emitter, which clamps them.
#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleCommandSupport.h"
#include "engine/particles/ParticleEmitter2D.h"
#include "engine/renderer/ImageTexture.h"

using namespace ParticleCommandSupport;

namespace {

// Checks nothing itself: both CreateParticles overloads must first make sure that the ID is free
// and not 0, and that the position is finite.
void MakeEmitter(std::uint32_t emitterID, float x, float y)
{
    // The smart pointer owns the emitter during setup, so it is freed if a step throws.
    auto emitter = std::make_unique<cParticleEmitter2D>();
    emitter->SetID(emitterID);
    emitter->SetPosition(x, y);
    // ID, position and manager are set before the emitter enters the registry, so a lookup by ID
    // doesn't find a half-prepared one.
    emitter->SetManager(&EngineCommands::spriteManager);
    // From release() on, the registry's entry is what refers to the emitter, and DeleteParticles
    // frees it through that entry.
    EngineCommands::particles2DRegistry.AddItem(emitter.release(), emitterID);
}

bool FinitePosition(const char* command, std::uint32_t emitterID, float x, float y)
{
    return Finite(command, emitterID, {x, y});
}

} // namespace

void EngineCommands::CreateParticles(std::uint32_t emitterID, float x, float y)
{
    // 0 has to stay unused as an ID, because the other overload returns it for failure.
    if (emitterID == 0) {
        Report("Failed to create particle emitter %d, ID must be greater than 0", emitterID);
        return;
    }
    // An emitter already using the ID is left as it is; the caller has to delete it before
    // creating a new one there.
    if (particles2DRegistry.GetItem(emitterID)) {
        Report("Failed to create particle emitter %d, ID already exists", emitterID);
        return;
    }
    // Checked before anything is allocated, so a refused position leaves no emitter behind.
    if (!FinitePosition("CreateParticles", emitterID, x, y))
        return;
    MakeEmitter(emitterID, x, y);
}

// Picks the ID itself and returns it, or 0 when the position is not finite or no ID is free. Both
// failures are reported.
std::uint32_t EngineCommands::CreateParticles(float x, float y)
{
    // No ID has been chosen yet, so a report from here names emitter 0.
    if (!FinitePosition("CreateParticles", 0, x, y))
        return 0;
    // The ID is used straight away by MakeEmitter. Adding another emitter in between could take
    // the same one.
    const std::uint32_t emitterID = particles2DRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (emitterID == 0) {
        ReportErrorText("Failed to create particle emitter, no free ID found");
        return 0;
    }
    MakeEmitter(emitterID, x, y);
    return emitterID;
}

void EngineCommands::DeleteParticles(std::uint32_t emitterID)
{
    // The entry leaves the registry before the emitter is destroyed, so its ID no longer leads to
    // it. Deleting null does nothing in C++, so no test is needed, and unlike the setters this
    // command makes no report of its own.
    delete particles2DRegistry.RemoveItem(emitterID);
}

// Asks the registry directly rather than through Find, because a missing emitter is an ordinary
// answer here and not an error.
int EngineCommands::GetParticlesExists(std::uint32_t emitterID)
{
    return particles2DRegistry.GetItem(emitterID) ? 1 : 0;
}

void EngineCommands::SetParticlesPosition(std::uint32_t emitterID, float x, float y)
{
    // The emitter is looked up before the values are checked, so a call with both a bad ID and a
    // NaN reports only the missing emitter. The lambda may capture by reference because WithFinite
    // runs it before returning.
    WithFinite(emitterID, "Failed to set particle emitter %d position, emitter does not exist",
               "SetParticlesPosition", {x, y}, [&](cParticleEmitter2D& e) { e.SetPosition(x, y); });
}

void EngineCommands::SetParticlesDepth(std::uint32_t emitterID, int depth)
{
    // An int cannot be NaN or infinite, so With is enough; the setters taking floats use
    // WithFinite.
    With(emitterID, "Failed to set particle emitter %d depth, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.SetDepth(depth); });
}

void EngineCommands::SetParticlesFrequency(std::uint32_t emitterID, float frequency)
{
    WithFinite(emitterID, "Failed to set particle emitter %d frequency, emitter does not exist",
               "SetParticlesFrequency", {frequency}, [&](cParticleEmitter2D& e) { e.SetFrequency(frequency); });
}

void EngineCommands::SetParticlesStartZone(std::uint32_t emitterID, float x1, float y1, float x2, float y2)
{
    // All four numbers are checked before the emitter is touched, so one bad corner leaves the old
    // zone whole.
    WithFinite(emitterID, "Failed to set particle emitter %d start zone, emitter does not exist",
               "SetParticlesStartZone", {x1, y1, x2, y2},
               [&](cParticleEmitter2D& e) { e.SetStartZone(x1, y1, x2, y2); });
}

void EngineCommands::SetParticlesDirection(std::uint32_t emitterID, float vx, float vy)
{
    WithFinite(emitterID, "Failed to set particle emitter %d direction, emitter does not exist",
               "SetParticlesDirection", {vx, vy}, [&](cParticleEmitter2D& e) { e.SetDirection(vx, vy); });
}

void EngineCommands::SetParticlesVelocityRange(std::uint32_t emitterID, float v1, float v2)
{
    WithFinite(emitterID, "Failed to set particle emitter %d velocity range, emitter does not exist",
               "SetParticlesVelocityRange", {v1, v2}, [&](cParticleEmitter2D& e) { e.SetVelocityRange(v1, v2); });
}

void EngineCommands::SetParticlesAngle(std::uint32_t emitterID, float angle)
{
    // The command name is passed apart from the missing-emitter format because Finite builds its
    // own message, such as "SetParticlesAngle for particle emitter 5 was given a value that is not
    // a finite number".
    WithFinite(emitterID, "Failed to set particle emitter %d angle, emitter does not exist", "SetParticlesAngle",
               {angle}, [&](cParticleEmitter2D& e) { e.SetAngle(angle); });
}

void EngineCommands::SetParticlesAngleRad(std::uint32_t emitterID, float angle)
{
    // A missing emitter gives the same message as in SetParticlesAngle; only the non-finite report
    // tells the two commands apart.
    WithFinite(emitterID, "Failed to set particle emitter %d angle, emitter does not exist", "SetParticlesAngleRad",
               {angle}, [&](cParticleEmitter2D& e) { e.SetAngleRad(angle); });
}

void EngineCommands::SetParticlesRotationRange(std::uint32_t emitterID, float angle1, float angle2)
{
    WithFinite(emitterID, "Failed to set particle emitter %d rotation range, emitter does not exist",
               "SetParticlesRotationRange", {angle1, angle2},
               [&](cParticleEmitter2D& e) { e.SetRotationRange(angle1, angle2); });
}

void EngineCommands::SetParticlesRotationRangeRad(std::uint32_t emitterID, float angle1, float angle2)
{
    // The angles go to the emitter's own Rad method unconverted, so no change of unit happens in
    // this layer.
    WithFinite(emitterID, "Failed to set particle emitter %d rotation range, emitter does not exist",
               "SetParticlesRotationRangeRad", {angle1, angle2},
               [&](cParticleEmitter2D& e) { e.SetRotationRangeRad(angle1, angle2); });
}

void EngineCommands::SetParticlesFaceDirection(std::uint32_t emitterID, int mode)
{
    // Any nonzero mode, negative ones included, turns this on.
    With(emitterID, "Failed to set particle emitter %d face direction, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.SetFaceDirection(mode != 0); });
}

void EngineCommands::SetParticlesSize(std::uint32_t emitterID, float size)
{
    // Finite refuses only NaN and infinities. Zero and negative sizes pass through to the emitter.
    WithFinite(emitterID, "Failed to set particle emitter %d size, emitter does not exist", "SetParticlesSize", {size},
               [&](cParticleEmitter2D& e) { e.SetSize(size); });
}

void EngineCommands::SetParticlesLife(std::uint32_t emitterID, float time)
{
    WithFinite(emitterID, "Failed to set particle emitter %d life, emitter does not exist", "SetParticlesLife", {time},
               [&](cParticleEmitter2D& e) { e.SetLife(time); });
}

void EngineCommands::SetParticlesMax(std::uint32_t emitterID, int max)
{
    // max is handed over as given, including zero and negative values, so limits on it are the
    // emitter's to apply.
    With(emitterID, "Failed to set particle emitter %d max, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.SetMax(max); });
}

void EngineCommands::ResetParticleCount(std::uint32_t emitterID)
{
    With(emitterID, "Failed to reset particle emitter %d count, emitter does not exist",
         [](cParticleEmitter2D& e) { e.ResetCount(); });
}

// Uses Find rather than With because there is a second lookup that can fail, with a message of its
// own naming both IDs.
void EngineCommands::SetParticlesImage(std::uint32_t emitterID, std::uint32_t imageID)
{
    cParticleEmitter2D* emitter = Find(emitterID, "Failed to set particle emitter %d image, emitter does not exist");
    if (!emitter)
        return;
    // Image ID 0 means no image. It is handled before the lookup so that clearing the image isn't
    // reported as a missing one.
    if (imageID == 0) {
        emitter->SetImage(nullptr);
        return;
    }
    cImageTexture* image = FindImageByID(imageID);
    // On a missing image the emitter is not touched, so it keeps the image it had.
    if (!image) {
        Report("Failed to set particle emitter %d image, image %d does not exist", emitterID, imageID);
        return;
    }
    emitter->SetImage(image);
}

void EngineCommands::SetParticlesColorInterpolation(std::uint32_t emitterID, int mode)
{
    With(emitterID, "Failed to set particle emitter %d color interpolation, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.SetColorInterpolation(mode != 0); });
}

void EngineCommands::SetParticlesVisible(std::uint32_t emitterID, int visible)
{
    With(emitterID, "Failed to set particle emitter %d visibility, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.SetVisible(visible != 0); });
}

void EngineCommands::SetParticlesActive(std::uint32_t emitterID, int active)
{
    With(emitterID, "Failed to set particle emitter %d active, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.SetActive(active != 0); });
}

void EngineCommands::SetParticlesTransparency(std::uint32_t emitterID, int mode)
{
    // The mode reaches the emitter as a number, not reduced to on or off as in the visibility and
    // active setters, so values above 1 stay distinct.
    With(emitterID, "Failed to set particle emitter %d transparency, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.SetTransparency(mode); });
}

void EngineCommands::FixParticlesToScreen(std::uint32_t emitterID, int mode)
{
    // As with the other switches, the comparison turns the int into a bool, so 2 and -1 act the
    // same as 1.
    With(emitterID, "Failed to fix particle emitter %d to screen, emitter does not exist",
         [&](cParticleEmitter2D& e) { e.FixToScreen(mode != 0); });
}
