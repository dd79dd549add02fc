#pragma once
// What the host's press routing, the frame step and the engine reset ask of
// the edit boxes.
// Boxes are named by their IDs; 0 names no box.

namespace EditBoxHooks {

/// The first edit box in registry order that is active, visible and holds
/// the world point; 0 when none.
unsigned int BoxAt(float worldX, float worldY);
/// The box with the keyboard focus, 0 when none.
unsigned int FocusedBox();
/// Gives (true) or takes (false) the box's focus.
void SetFocus(unsigned int id, bool focus);
/// Places the box's cursor at the character nearest the world point.
void SetCursorFromPoint(unsigned int id, float worldX, float worldY);
/// Takes the focus from every box but the one named (0: from all).
void RemoveFocusExcept(unsigned int id);
/// The end-of-frame steps: every box's per-frame change mark cleared, then,
/// after the text input box's update, every box's keyboard update.
void ClearChangeMarks();
void UpdateKeyboard();
/// Destroys every edit box (each loses the focus first) and empties the
/// registry: the engine reset's step.
void DeleteAllEditBoxes();

} // namespace EditBoxHooks
