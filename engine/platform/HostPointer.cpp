/*
 * Converts each window axis to virtual units, then gives both results to each orientation call, so
 * either output axis can depend on both inputs.
 */
#include "engine/platform/HostPointer.h"

#include "engine/core/EngineCommands.h"

VirtualPoint WindowPixelToVirtual(int x, int y)
{
    const float vx = EngineCommands::WindowToVirtualX(x);
    const float vy = EngineCommands::WindowToVirtualY(y);
    return {EngineCommands::OrientPointerX(vx, vy), EngineCommands::OrientPointerY(vx, vy)};
}
