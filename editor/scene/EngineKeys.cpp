/*
 * Reads the engine's raw key queries, treating any nonzero answer as true.
 */
#include "editor/scene/EngineKeys.h"

#include "engine/core/EngineCommands.h"

namespace EngineKey {

bool Held(int code) { return EngineCommands::GetRawKeyState(code) != 0; }
bool Pressed(int code) { return EngineCommands::GetRawKeyPressed(code) != 0; }

} // namespace EngineKey
