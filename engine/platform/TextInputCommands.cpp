// The text input box's engine commands over the process-wide box and the
// hooks of the families that feed and draw it.

#include "engine/core/EngineCommands.h"
#include "engine/platform/TextInputHooks.h"

TextInputHooks& GetTextInputHooks()
{
    static TextInputHooks hooks;
    return hooks;
}

cTextInputBox& TheTextInputBox()
{
    static cTextInputBox box;
    return box;
}

void EngineCommands::PlatformStartTextInput(const char* text)
{
    if (!TheTextInputBox().Start(text))
        return;
    // The virtual resolution may have changed since the pieces were placed.
    const TextInputHooks& hooks = GetTextInputHooks();
    TextInputMetrics metrics;
    if (hooks.readMetrics && hooks.placePieces && hooks.readMetrics(metrics))
        hooks.placePieces(ComputeTextInputLayout(metrics));
}

void EngineCommands::PlatformChangeTextInput(const char* text)
{
    TheTextInputBox().Change(text);
}

void EngineCommands::PlatformUpdateTextInput()
{
    cTextInputBox& box = TheTextInputBox();
    const TextInputHooks& hooks = GetTextInputHooks();
    if (!box.active || !hooks.readFrame)
        return;
    TextInputFrame frame;
    if (hooks.readFrame(frame))
        box.Update(frame, hooks.dropEditBoxFocus);
}

void EngineCommands::PlatformDrawTextInput()
{
    cTextInputBox& box = TheTextInputBox();
    const TextInputHooks& hooks = GetTextInputHooks();
    if (box.active && hooks.draw)
        hooks.draw(box);
}

// Stopping and pointer presses need nothing of the box on this platform.
void EngineCommands::PlatformStopTextInput() {}
void EngineCommands::PlatformTextInputPointerDown() {}
