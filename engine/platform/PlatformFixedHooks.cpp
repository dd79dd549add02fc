// Platform hooks whose answers are fixed on this platform.

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"

float EngineCommands::PlatformGetImageLoadScale()
{
    return 1.0f;
}

// Desktop windows keep their orientation: device turns are ignored and the
// engine never rotates the display or touch input.
bool EngineCommands::PlatformAllowsOrientationChange()
{
    return false;
}

bool EngineCommands::PlatformEngineRotatesDisplay()
{
    return false;
}

bool EngineCommands::PlatformSkipSplash()
{
    return false;
}

void EngineCommands::PlatformSetOrientationAllowed(int, int, int, int)
{
}

int EngineCommands::PlatformAdvertPlatformCode()
{
    return 642;
}

// The engine's network byte order is little-endian, as is this machine's.
unsigned int EngineCommands::PlatformLocalToNetworkUInt(unsigned int value)
{
    return value;
}

int EngineCommands::PlatformLocalToNetworkInt(int value)
{
    return value;
}

unsigned int EngineCommands::PlatformNetworkToLocalUInt(unsigned int value)
{
    return value;
}

int EngineCommands::PlatformNetworkToLocalInt(int value)
{
    return value;
}

void EngineCommands::PlatformSetTransparency(int mode)
{
    RendererGL::ApplyTransparency(mode);
}
