/*
 * Gives the particle commands their shared emitter lookup, float check and error reporting.
 * Messages from all three functions end in EngineCommands::ReportError, and callers learn of a
 * refusal from a null or false result.
 */
#include "engine/particles/ParticleCommandSupport.h"

#include <cmath>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"

namespace ParticleCommandSupport {

void Report(const char* format, uint32_t firstID, uint32_t secondID)
{
    // The messages print IDs through "%d", as signed numbers.
    Utf8String message;
    // Both IDs are passed each time. A format with a single "%d" uses the first and ignores the
    // second.
    message.Format(format, static_cast<int>(firstID), static_cast<int>(secondID));
    EngineCommands::ReportError(message);
}

cParticleEmitter2D* Find(uint32_t emitterID, const char* missingFormat)
{
    cParticleEmitter2D* emitter = EngineCommands::particles2DRegistry.GetItem(emitterID);
    if (!emitter)
        Report(missingFormat, emitterID);
    return emitter;
}

// Stops at the first bad value, so one call gives at most one report. An empty list passes.
bool Finite(const char* command, uint32_t emitterID, std::initializer_list<float> values)
{
    for (float value : values) {
        if (!std::isfinite(value)) {
            Utf8String message;
            message.Format("%s for particle emitter %d was given a value that is not a finite number", command,
                           static_cast<int>(emitterID));
            EngineCommands::ReportError(message);
            return false;
        }
    }
    return true;
}

} // namespace ParticleCommandSupport
