#include "engine/editbox/EditBoxHooks.h"

#include <cstdint>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/platform/TextInputHooks.h"

namespace {

using E = EngineCommands;

// Escape in the text input box takes the focus from the focused edit box.
// The core's input step always links this file, so the entry is in place
// whenever boxes can exist.
const bool dropFocusInstalled = [] {
    GetTextInputHooks().dropEditBoxFocus = [] {
        const std::uint32_t focused = E::GetCurrentEditBox();
        if (focused > 0)
            E::SetEditBoxFocus(focused, 0);
    };
    return true;
}();

} // namespace

namespace EditBoxHooks {

unsigned int BoxAt(float worldX, float worldY)
{
    IdRegistry<cEditBoxWidget>& boxes = E::editBoxRegistry;
    for (cEditBoxWidget* box = boxes.GetFirst(); box; box = boxes.GetNext())
        if (box->GetVisible() && box->GetActive() && box->HitTest(worldX, worldY))
            return box->GetID();
    return 0;
}

unsigned int FocusedBox()
{
    return E::GetCurrentEditBox();
}

void SetFocus(unsigned int id, bool focus)
{
    if (cEditBoxWidget* box = E::editBoxRegistry.GetItem(id))
        box->SetFocus(focus);
}

void SetCursorFromPoint(unsigned int id, float worldX, float worldY)
{
    if (cEditBoxWidget* box = E::editBoxRegistry.GetItem(id))
        box->SetCursorFromPoint(worldX, worldY);
}

void RemoveFocusExcept(unsigned int id)
{
    IdRegistry<cEditBoxWidget>& boxes = E::editBoxRegistry;
    for (cEditBoxWidget* box = boxes.GetFirst(); box; box = boxes.GetNext())
        if (box->GetID() != id)
            box->SetFocus(false);
}

void ClearChangeMarks()
{
    IdRegistry<cEditBoxWidget>& boxes = E::editBoxRegistry;
    for (cEditBoxWidget* box = boxes.GetFirst(); box; box = boxes.GetNext())
        box->ClearChanged();
}

void UpdateKeyboard()
{
    // An update may show a modal message box, and a host's dialog may run
    // frames (and so walks of this registry, or deletions) before it
    // returns; the boxes are therefore listed first and looked up again one
    // at a time.
    IdRegistry<cEditBoxWidget>& boxes = E::editBoxRegistry;
    std::vector<std::uint32_t> ids;
    ids.reserve(boxes.GetCount());
    for (cEditBoxWidget* box = boxes.GetFirst(); box; box = boxes.GetNext())
        ids.push_back(box->GetID());
    for (const std::uint32_t id : ids)
        if (cEditBoxWidget* box = boxes.GetItem(id))
            box->Update();
}

void DeleteAllEditBoxes()
{
    IdRegistry<cEditBoxWidget>& boxes = E::editBoxRegistry;
    for (cEditBoxWidget* box = boxes.GetFirst(); box; box = boxes.GetNext())
        delete box;  // leaves the draw list and, when focused, the focus
    boxes.ClearAll();
}

} // namespace EditBoxHooks
