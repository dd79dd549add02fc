// The process-wide input state and its start values.

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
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
