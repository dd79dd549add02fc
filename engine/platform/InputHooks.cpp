/*
 * Puts the sensor, key, virtual control and text input state held in EngineCommands and the text
 * input box back to start values. The full reset clears the keys through the function that callers
 * can also use alone.
 */
#include "engine/platform/InputHooks.h"

#include <cstring>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/platform/VirtualControlHooks.h"

namespace InputHooks {

void ZeroKeyArrays()
{
    using E = EngineCommands;
    std::memset(E::keyStates, 0, sizeof E::keyStates);
    // Cleared together with the current states: if only those were zeroed, each held key would
    // read as just released.
    std::memset(E::keyStatesPrevious, 0, sizeof E::keyStatesPrevious);
    std::memset(E::keyReleasePending, 0, sizeof E::keyReleasePending);
}

void ResetForEngine()
{
    using E = EngineCommands;
    E::accelerometerX = E::accelerometerY = E::accelerometerZ = 0.0f;
    E::gyroX = E::gyroY = E::gyroZ = 0.0f;
    E::proximityDistance = 0.0f;
    E::lightLevel = 0.0f;
    E::magneticX = E::magneticY = E::magneticZ = 0.0f;
    E::rotationVectorX = E::rotationVectorY = E::rotationVectorZ = E::rotationVectorW = 0.0f;
    E::gpsLongitude = E::gpsLatitude = E::gpsAltitude = 0.0f;

    ZeroKeyArrays();
    E::lastKey = 0;

    VirtualControlHooks::ResetForEngine();
    E::keyboardStickX = 0.0f;
    E::keyboardStickY = 0.0f;

    // Stopping comes before the clearing below, so whatever StopTextInput leaves in the started
    // flag, the cancelled mark or the text is overwritten.
    if (TheTextInputBox().active)
        E::StopTextInput();
    E::textInputStarted = 0;
    TheTextInputBox().cancelled = false;
    TheTextInputBox().text.SetStr("");
    E::lastChar = 0;
    E::lastCharPreviousFrame = 0;
}

} // namespace InputHooks
