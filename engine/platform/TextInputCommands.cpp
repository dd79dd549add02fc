// The text input state's commands; the box that shows and edits the text is
// reached through TextInputBoxHooks.

#include "engine/core/EngineCommands.h"
#include "engine/core/ReturnedText.h"
#include "engine/core/Utf8String.h"
#include "engine/platform/TextInputBoxHooks.h"

namespace {

using E = EngineCommands;

void Open(const char* text)
{
    if (E::textInputActive)
        return;
    // The entered text starts as the box's initial text, also while no box
    // is there to take it.
    E::textInputText.SetStr(text);
    TextInputBoxHooks::Open(text);
    E::textInputStarted = 1;
    E::textInputActive = 1;
    E::textInputCancelled = 0;
}

} // namespace

void EngineCommands::StartTextInput()
{
    Open("");
}

void EngineCommands::StartTextInputWithText(const char* text)
{
    if (textInputActive)
        return;
    Open(text ? text : "");
}

void EngineCommands::StopTextInput()
{
    PlatformStopTextInput();
    textInputActive = 0;
}

int EngineCommands::GetTextInputState()
{
    return textInputActive ? 0 : 1;
}

int EngineCommands::GetTextInputCompleted()
{
    return textInputStarted && !textInputActive ? 1 : 0;
}

int EngineCommands::GetTextInputCancelled()
{
    return textInputCancelled;
}

char* EngineCommands::GetTextInput()
{
    return ReturnedText::Copy(textInputText.GetStr());
}

void EngineCommands::GetTextInputString(Utf8String& out)
{
    out.SetStr(textInputText);
}

std::uint32_t EngineCommands::GetLastChar()
{
    return lastChar;
}

int EngineCommands::GetLastCharPreviousFrame()
{
    return lastCharPreviousFrame;
}

void EngineCommands::SetCursorBlinkTime(float seconds)
{
    textInputBlinkPeriod = seconds < 0.0f ? 0.0f : seconds;
}

void EngineCommands::SetTextInputMaxChars(int count)
{
    textInputMaxChars = count < 0 ? 0 : count;
}

void EngineCommands::SetTextInputLabel(const char* text)
{
    textInputLabel.SetStr(text);
}

void EngineCommands::PlatformStopTextInput()
{
}

void EngineCommands::PlatformTextInputPointerDown()
{
}
