// The host's touch events.

#include "engine/core/EngineCommands.h"
#include "engine/platform/HostPointer.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/platform/TouchSlot.h"
#include "engine/runtime/PressRouter.h"

namespace {

using E = EngineCommands;

// A captured touch leaves the shared pointer where it was, though the callers still update the
// touch's own slot.
void MovePointerUnlessCaptured(const cTouchSlot& slot, VirtualPoint point)
{
    if (slot.captured)
        return;
    E::pointerX = point.x;
    E::pointerY = point.y;
}

} // namespace

void EngineCommands::TouchPressed(int id, int x, int y)
{
    const VirtualPoint point = WindowPixelToVirtual(x, y);
    // With the text box open, the press goes to it alone and no slot is added for this id.
    if (TheTextInputBox().active) {
        PlatformTextInputPointerDown();
        return;
    }
    cTouchSlot* slot = PlatformAddTouch(id);
    if (!slot)
        return;
    // Routing comes first so that a capture set on the slot there already counts in the pointer
    // check that follows.
    PressRouter::RouteTouchPress(*slot, point.x, point.y);
    MovePointerUnlessCaptured(*slot, point);
    slot->Pressed(point.x, point.y);
}

void EngineCommands::TouchMoved(int id, int x, int y)
{
    const VirtualPoint point = WindowPixelToVirtual(x, y);
    cTouchSlot* slot = PlatformFindTouch(id);
    // A slot already marked released ignores late moves and so keeps its release position.
    if (!slot || slot->released)
        return;
    MovePointerUnlessCaptured(*slot, point);
    slot->Moved(point.x, point.y);
}

void EngineCommands::TouchReleased(int id, int x, int y)
{
    const VirtualPoint point = WindowPixelToVirtual(x, y);
    cTouchSlot* slot = PlatformFindTouch(id);
    if (!slot)
        return;
    MovePointerUnlessCaptured(*slot, point);
    slot->Released(point.x, point.y);
}
