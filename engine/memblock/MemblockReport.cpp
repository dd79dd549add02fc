/*
 * Sends both message forms to the engine's one error report, and answers the free-ID commands by
 * looking up whether their memblock now exists.
 */
#include "engine/memblock/MemblockReport.h"

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemoryBlock.h"

namespace MemblockReport {

void Fail(const Utf8String& message)
{
    EngineCommands::ReportError(message);
}

void Fail(const char* message)
{
    EngineCommands::ReportError(Utf8String(message));
}

std::uint32_t IfMade(std::uint32_t memblockID)
{
    return cMemoryBlock::Find(memblockID) ? memblockID : 0;
}

} // namespace MemblockReport
