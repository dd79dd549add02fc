/*
 * Formats the tween commands' error messages and searches the two registries for free IDs, both
 * under one shared upper limit that tests can lower.
 */
#include "engine/tween/TweenCommandSupport.h"

#include <cstdarg>

#include "engine/base/Utf8String.h"

namespace TweenCommandSupport {

namespace {

std::uint32_t g_highestFreeId = IdRegistryBase::kMaxId;

} // namespace

void Report(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Bounded by the buffer: a message longer than 511 characters is cut and still ends in a zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    EngineCommands::ReportError(Utf8String(text));
}

void SetHighestFreeIdForTesting(std::uint32_t highest)
{
    g_highestFreeId = highest == 0 ? IdRegistryBase::kMaxId : highest;
}

std::uint32_t FreeTweenId()
{
    return EngineCommands::tweenRegistry.GetFreeID(g_highestFreeId);
}

std::uint32_t FreeChainId()
{
    return EngineCommands::tweenChainRegistry.GetFreeID(g_highestFreeId);
}

} // namespace TweenCommandSupport
