#pragma once
// What the particle commands share: the lookup that reports a missing
// emitter with the command's own message, and the refusal of float values
// that are not finite numbers (a NaN slips through every clamp).

#include <cstdint>
#include <initializer_list>

class cParticleEmitter2D;

namespace ParticleCommandSupport {

/// The emitter of an ID; null after reporting missingFormat with the ID put
/// into its "%d".
cParticleEmitter2D* Find(uint32_t emitterID, const char* missingFormat);
/// True when every value is finite; else reports that the command was given
/// a value that is not a finite number.
bool Finite(const char* command, uint32_t emitterID, std::initializer_list<float> values);
/// Reports a message with the ID, and a second ID when the format has one,
/// put into its "%d" placeholders.
void Report(const char* format, uint32_t firstID, uint32_t secondID = 0);

/// Runs change on the emitter of the ID, or reports the missing emitter.
template <class Change>
void With(uint32_t emitterID, const char* missingFormat, Change&& change)
{
    if (cParticleEmitter2D* emitter = Find(emitterID, missingFormat))
        change(*emitter);
}

/// The same, after refusing non-finite values.
template <class Change>
void WithFinite(uint32_t emitterID, const char* missingFormat, const char* command, std::initializer_list<float> values,
                Change&& change)
{
    if (cParticleEmitter2D* emitter = Find(emitterID, missingFormat))
        if (Finite(command, emitterID, values))
            change(*emitter);
}

/// What read gives for the emitter of the ID; after reporting a missing
/// emitter, the result type's zero.
template <class Result, class Reader>
Result Read(uint32_t emitterID, const char* missingFormat, Reader&& read)
{
    cParticleEmitter2D* emitter = Find(emitterID, missingFormat);
    return emitter ? Result(read(*emitter)) : Result{};
}

} // namespace ParticleCommandSupport
