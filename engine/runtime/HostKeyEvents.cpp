// The host's key and character events. Key codes are 0-255; anything else
// (a negative code arrives as a huge unsigned one) is refused with a
// warning and changes nothing.

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

namespace {

constexpr unsigned int kKeys = 256;

void WarnOutOfRange(const char* command, unsigned int key)
{
    Utf8String message;
    message.Format("%s index out of range: %u", command, key);
    EngineCommands::ReportWarning(message);
}

} // namespace

void EngineCommands::KeyDown(unsigned int key)
{
    if (key >= kKeys) {
        WarnOutOfRange("KeyDown", key);
        return;
    }
    lastKey = static_cast<int>(key);
    keyStates[key] = 1;
}

void EngineCommands::KeyUp(unsigned int key)
{
    if (key >= kKeys) {
        WarnOutOfRange("KeyUp", key);
        return;
    }
    // A key that went down in this same frame stays down until the frame
    // ends, so that a quick tap is still seen once.
    if (keyStatesPrevious[key])
        keyStates[key] = 0;
    else
        keyReleasePending[key] = 1;
}

void EngineCommands::CharInput(unsigned int codePoint)
{
    if (codePoint < 32 || codePoint > 0x10FFFF)
        return;
    lastCharPreviousFrame = 0;
    lastChar = codePoint;
}
