/*
 * Supplies the engine's name as a literal, which callers must not free.
 */
#include "engine/core/EngineCommands.h"

const char* EngineCommands::GetEngineVersionText()
{
    return "Zintrake 2 (Scenewright build)";
}
