/*
 * Moves dialog controls clear of their labels: one at 10, 130 wide, gives 148.
 */
#include "editor/scene/DialogLayout.h"

#include <algorithm>

#include <wx/window.h>

int ControlColumn(std::initializer_list<wxWindow*> labels)
{
    int x = 120;
    for (wxWindow* label : labels)
        x = std::max(x, label->GetPosition().x + label->GetBestSize().x + 8);
    return x;
}
