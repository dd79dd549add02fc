#pragma once
// The scene dialogs place their controls at fixed positions, in a column at
// x 120 beside their labels. Where this desktop's font makes a label wider
// than the room before that column, the column moves right.

#include <initializer_list>

class wxWindow;

// The x of the control column: 120, or further right than every label.
int ControlColumn(std::initializer_list<wxWindow*> labels);
