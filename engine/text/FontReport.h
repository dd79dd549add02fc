#pragma once
// Reports of the font objects that happen while something is being torn
// down (a reference given back by a destructor, a font deleted in use).
// They go through the engine's one error function like every other
// report, but the strict mode's stop is held back: it must not leave a
// destructor, and the deletion has to finish either way.

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

inline void ReportFontErrorWithoutStop(const char* text) noexcept
{
    ErrorBoundary boundary;
    boundary.Run([text] { EngineCommands::ReportError(Utf8String(text)); });
}
