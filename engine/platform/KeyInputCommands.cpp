// The raw key getters over the key tables.

#include "engine/core/EngineCommands.h"
#include "engine/platform/KeyboardPresence.h"

namespace {

bool keyboardPresent = true;

bool ValidKey(int code)
{
    // Guards the 256-entry tables. A code outside them makes the three getters that take one
    // return 0, with no error report.
    return code >= 0 && code < 256;
}

} // namespace

int EngineCommands::GetRawKeyPressed(int code)
{
    return ValidKey(code) && keyStates[code] && !keyStatesPrevious[code] ? 1 : 0;
}

int EngineCommands::GetRawKeyState(int code)
{
    // Gives the stored byte itself, whereas the pressed and released getters reduce theirs to 0 or
    // 1.
    return ValidKey(code) ? keyStates[code] : 0;
}

int EngineCommands::GetRawKeyReleased(int code)
{
    return ValidKey(code) && !keyStates[code] && keyStatesPrevious[code] ? 1 : 0;
}

int EngineCommands::GetRawLastKey()
{
    return lastKey;
}

int EngineCommands::PlatformHasKeyboard()
{
    return keyboardPresent ? 1 : 0;
}

void KeyboardPresence::Set(bool present)
{
    keyboardPresent = present;
}
