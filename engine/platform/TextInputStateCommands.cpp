// The text input commands over the engine-drawn box: opening and closing
// it, and what a script reads of it. The box edits the text each frame
// (engine/platform/TextInputBox.h).

#include "engine/base/ReturnedText.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/TextInputHooks.h"

namespace {

using E = EngineCommands;

// Opening while the box is active does nothing, so the running edit keeps its text.
void Open(const char* text)
{
    if (TheTextInputBox().active)
        return;
    E::PlatformStartTextInput(text);
    E::textInputStarted = 1;
    // Set here whatever PlatformStartTextInput did, since it returns early without a result when
    // the box's Start fails.
    TheTextInputBox().active = true;
    TheTextInputBox().cancelled = false;
}

} // namespace

void EngineCommands::StartTextInput()
{
    Open("");
}

void EngineCommands::StartTextInputWithText(const char* text)
{
    Open(text ? text : "");
}

void EngineCommands::StopTextInput()
{
    PlatformStopTextInput();
    TheTextInputBox().Stop();
}

// Inverted from the flag: 0 while the box is open, 1 while it is closed.
int EngineCommands::GetTextInputState()
{
    return TheTextInputBox().active ? 0 : 1;
}

// Looks only at whether input was started and the box is now inactive, so an input that closed by
// being cancelled also gives 1; GetTextInputCancelled tells the two apart. Opening again brings it
// back to 0.
int EngineCommands::GetTextInputCompleted()
{
    return textInputStarted && !TheTextInputBox().active ? 1 : 0;
}

int EngineCommands::GetTextInputCancelled()
{
    return TheTextInputBox().cancelled ? 1 : 0;
}

char* EngineCommands::GetTextInput()
{
    return ReturnedText::Copy(TheTextInputBox().text.GetStr());
}

void EngineCommands::GetTextInputString(Utf8String& out)
{
    out.SetStr(TheTextInputBox().text);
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
    TheTextInputBox().blinkPeriod = seconds < 0.0f ? 0.0f : seconds;
}

// A negative count is stored as 0.
void EngineCommands::SetTextInputMaxChars(int count)
{
    TheTextInputBox().maxChars = count < 0 ? 0 : count;
}

void EngineCommands::SetTextInputLabel(const char* text)
{
    textInputLabel.SetStr(text);
}
