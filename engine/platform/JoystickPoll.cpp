// The controller poll and rescan of this platform's game controller layer.
// Controllers are found once at start-up, so the rescan has nothing to do;
// until the controller layer polls its devices, a record keeps what the
// host's joystick events wrote into it.

#include "engine/core/EngineCommands.h"
#include "engine/platform/JoystickDevice.h"

void cJoystickDevice::Update()
{
}

void EngineCommands::PlatformRescanJoysticks()
{
}
