#pragma once
// What the text input box needs from other engine families, installed by
// each family when it is linked in. An empty entry is a family that is not
// part of this build yet, and its step is skipped.

#include "engine/platform/TextInputBox.h"
#include "engine/platform/TextInputLayout.h"

struct TextInputHooks {
    // The input family: this frame's view of the key and character tables;
    // false when there are none.
    bool (*readFrame)(TextInputFrame& frame) = nullptr;
    // The display: virtual resolution, viewport and letterbox borders.
    bool (*readMetrics)(TextInputMetrics& metrics) = nullptr;
    // The sprite and text families: put the box's pieces where the layout
    // says (at start-up and whenever the box opens), and draw the open box
    // (dimming, border, box, clipped text, blinking cursor; the drawer calls
    // AdvanceBlink once per drawn frame).
    void (*placePieces)(const TextInputLayout& layout) = nullptr;
    void (*draw)(cTextInputBox& box) = nullptr;
    // The edit-box family: Escape takes the focus from the focused edit box.
    void (*dropEditBoxFocus)() = nullptr;
};

TextInputHooks& GetTextInputHooks();
/// The process-wide box.
cTextInputBox& TheTextInputBox();
