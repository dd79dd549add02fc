#pragma once
// What the text input commands and the frame step ask of the engine-drawn
// text input box. Until the box is built nothing is shown or edited: text
// input opened by a command stays open until it is stopped.

namespace TextInputBoxHooks {

/// Opens the box with its initial text (EngineCommands::
/// PlatformStartTextInput).
void Open(const char* text);
/// The box's per-frame editing (EngineCommands::PlatformUpdateTextInput).
void Update();
/// Draws the box (EngineCommands::PlatformDrawTextInput).
void Draw();

} // namespace TextInputBoxHooks
