/*
 * Finds or makes the per-mouse records and derives press, hold and release by comparing each
 * button bit with its last-frame twin, which NextFrame must refresh once a frame.
 */
#include "engine/platform/MouseState.h"

#include "engine/core/EngineCommands.h"

cMouseState* cMouseState::Get(int mouse)
{
    if (mouse < 0 || mouse >= kMice)
        return nullptr;
    return EngineCommands::mouseStates[mouse];
}

cMouseState* cMouseState::GetOrCreate(int mouse)
{
    if (mouse < 0 || mouse >= kMice)
        return nullptr;
    // A reference to the slot, so the new record is stored for later calls.
    cMouseState*& record = EngineCommands::mouseStates[mouse];
    if (!record)
        record = new cMouseState();
    return record;
}

bool cMouseState::Pressed(std::int32_t button) const
{
    return !IsCaptured() && (flags & button) && !(flags & LastFrameBit(button));
}

bool cMouseState::Down(std::int32_t button) const
{
    return !IsCaptured() && (flags & button);
}

bool cMouseState::Released(std::int32_t button) const
{
    return !IsCaptured() && !(flags & button) && (flags & LastFrameBit(button));
}

void cMouseState::NextFrame()
{
    const std::int32_t buttons = kLeft | kRight | kMiddle;
    // Flags 0x11 (left down, right down last frame) become 0x09: left down in both frames. The
    // captured bit is kept.
    flags = (flags & ~(buttons << 3)) | ((flags & buttons) << 3);
    previousWheel = wheel;
}
