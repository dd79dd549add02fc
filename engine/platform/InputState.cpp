// The process-wide input state and its start values.

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/JoystickDevice.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/platform/TouchSlot.h"

std::uint8_t EngineCommands::keyStates[256] = {};
std::uint8_t EngineCommands::keyStatesPrevious[256] = {};
std::uint8_t EngineCommands::keyReleasePending[256] = {};
int EngineCommands::lastKey = 0;
std::uint32_t EngineCommands::lastChar = 0;
int EngineCommands::lastCharPreviousFrame = 0;
cMouseState* EngineCommands::mouseStates[4] = {};
float EngineCommands::pointerX = 0.0f;
float EngineCommands::pointerY = 0.0f;
int EngineCommands::pointerDown = 0;
int EngineCommands::pointerDownPrevious = 0;
cTouchSlot EngineCommands::touchSlots[10];
float EngineCommands::lastTouchX = 0.0f;
float EngineCommands::lastTouchY = 0.0f;
int EngineCommands::touchWalkIndex = 0;
std::uint8_t EngineCommands::touchWalkIncludeUnclassified = 0;
std::uint8_t EngineCommands::textInputStarted = 0;
Utf8String EngineCommands::textInputLabel;

std::atomic<cJoystickDevice*> EngineCommands::joysticks[8] = {};
float EngineCommands::accelerometerX = 0.0f;
float EngineCommands::accelerometerY = 0.0f;
float EngineCommands::accelerometerZ = 0.0f;
float EngineCommands::gyroX = 0.0f;
float EngineCommands::gyroY = 0.0f;
float EngineCommands::gyroZ = 0.0f;
float EngineCommands::proximityDistance = 0.0f;
float EngineCommands::lightLevel = 0.0f;
float EngineCommands::magneticX = 0.0f;
float EngineCommands::magneticY = 0.0f;
float EngineCommands::magneticZ = 0.0f;
float EngineCommands::rotationVectorX = 0.0f;
float EngineCommands::rotationVectorY = 0.0f;
float EngineCommands::rotationVectorZ = 0.0f;
float EngineCommands::rotationVectorW = 0.0f;
float EngineCommands::gpsLongitude = 0.0f;
float EngineCommands::gpsLatitude = 0.0f;
float EngineCommands::gpsAltitude = 0.0f;

namespace {

// The text input box reads the key and character tables as they stand in
// the end-of-frame step, before they become last frame's.
bool ReadTextInputFrame(TextInputFrame& frame)
{
    using E = EngineCommands;
    for (int key = 0; key < 256; ++key) {
        frame.keyDown[key] = E::keyStates[key] != 0;
        frame.keyDownBefore[key] = E::keyStatesPrevious[key] != 0;
    }
    frame.lastChar = E::lastChar;
    frame.lastCharBefore = static_cast<std::uint32_t>(E::lastCharPreviousFrame);
    frame.frameSeconds = E::frameTime;
    return true;
}

// The platform starts make mouse 0's record and the text input box reads
// the key tables; every program that reads the input state links this file
// and so installs both entries.
const bool inputEntriesInstalled = [] {
    GetPlatformStartHooks().createMouseZero = [] { cMouseState::GetOrCreate(0); };
    GetTextInputHooks().readFrame = &ReadTextInputFrame;
    return true;
}();

} // namespace
