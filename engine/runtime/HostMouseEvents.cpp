// The host's mouse events for mice 0-3. A mouse number outside that range
// is ignored at once, so that no index ever leaves the table.

#include "engine/core/EngineCommands.h"
#include "engine/platform/HostPointer.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/runtime/PressRouter.h"

namespace {

using E = EngineCommands;

// The right and middle buttons: pressed while the text input box is open,
// they do nothing.
void SetOtherButton(int mouse, int state, std::int32_t bit)
{
    cMouseState* record = cMouseState::GetOrCreate(mouse);
    if (!record)
        return;
    if (state != 0) {
        if (TheTextInputBox().active)
            return;
        record->flags |= bit;
    } else {
        record->flags &= ~bit;
    }
}

} // namespace

void EngineCommands::MouseLeftButton(int mouse, int state)
{
    cMouseState* record = cMouseState::GetOrCreate(mouse);
    if (!record)
        return;
    if (state != 0)
        record->flags |= cMouseState::kLeft;
    else
        record->flags &= ~(cMouseState::kLeft | cMouseState::kCaptured);

    if (TheTextInputBox().active) {
        if (state == 1)
            PlatformTextInputPointerDown();
        return;
    }
    if (state == 1)
        PressRouter::RouteMousePress(*record);
}

void EngineCommands::MouseRightButton(int mouse, int state)
{
    SetOtherButton(mouse, state, cMouseState::kRight);
}

void EngineCommands::MouseMiddleButton(int mouse, int state)
{
    SetOtherButton(mouse, state, cMouseState::kMiddle);
}

void EngineCommands::MouseMove(int mouse, int x, int y)
{
    if (mouse < 0 || mouse >= cMouseState::kMice)
        return;
    const VirtualPoint point = WindowPixelToVirtual(x, y);
    // A mouse's very first event only makes its record: the pointer follows
    // mice that were already known.
    cMouseState* record = cMouseState::Get(mouse);
    if (record && !record->IsCaptured()) {
        pointerX = point.x;
        pointerY = point.y;
    }
    record = cMouseState::GetOrCreate(mouse);
    record->x = point.x;
    record->y = point.y;
}

void EngineCommands::MouseWheel(int mouse, float delta)
{
    if (cMouseState* record = cMouseState::GetOrCreate(mouse))
        record->wheel += delta;
}
