/*
 * Clears the engine's registries and case table on request; the other hooks do nothing, and
 * whole-file reads report failure.
 */
#include "engine/platform/FolderHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"

namespace FolderHooks {

void CreateWritePath()
{
}

void RestoreWritePath()
{
}

void WritePathChanged()
{
}

void ClearCaseTable()
{
    EngineCommands::pathCaseTable.ClearAll();
}

void StoreCompanyName(const Utf8String&)
{
}

void ResetCurrentFolder()
{
}

bool ReadWholeFile(const char*, std::vector<unsigned char>&)
{
    // The vector is left untouched, so callers must not use its contents after false.
    return false;
}

void DeleteAllFiles()
{
    EngineCommands::fileRegistry.ClearAll();
}

void DeleteAllRawFolderListings()
{
    EngineCommands::rawFolderRegistry.ClearAll();
}

void DeleteAllZips()
{
    EngineCommands::zipRegistry.ClearAll();
}

} // namespace FolderHooks
