/*
 * Carries a touch through its life: Pressed sets the start, Moved may make it a drag, Released
 * makes a still unclassified one a tap, and Reset frees the slot. Touches that aren't captured
 * also write the last touch position shared through EngineCommands.
 */
#include "engine/platform/TouchSlot.h"

#include "engine/core/EngineCommands.h"

namespace {

void SetLastTouchPosition(const cTouchSlot& slot, float x, float y)
{
    // Tested at each event, so captured must be set before Pressed to keep the press out as well.
    if (slot.captured)
        return;
    EngineCommands::lastTouchX = x;
    EngineCommands::lastTouchY = y;
}

} // namespace

void cTouchSlot::Reset()
{
    active = 0;
    id = 0;
    startTime = 0.0f;
    duration = 0.0f;
    startX = startY = 0.0f;
    currentX = currentY = 0.0f;
    lastX = lastY = 0.0f;
    state = kUnclassified;
    released = 1;
    releaseSeen = 0;
    lookedUp = 0;
    userValue = 0;
    captured = 0;
}

void cTouchSlot::Pressed(float x, float y)
{
    state = kUnclassified;
    startX = currentX = lastX = x;
    startY = currentY = lastY = y;
    released = 0;
    releaseSeen = 0;
    startTime = EngineCommands::GetElapsedSeconds();
    SetLastTouchPosition(*this, x, y);
}

void cTouchSlot::Moved(float x, float y)
{
    lastX = currentX;
    lastY = currentY;
    currentX = x;
    currentY = y;
    const float dx = x - startX;
    const float dy = y - startY;
    // Measured from the start, not the last move: (3, 4) gives 25 and changes nothing, (5, 4)
    // gives 41 and is a drag. A hold can still turn into one.
    if (dx * dx + dy * dy > kDragDistanceSquared)
        state = kDrag;
    SetLastTouchPosition(*this, x, y);
}

void cTouchSlot::Released(float x, float y)
{
    if (state == kUnclassified)
        state = kTap;
    released = 1;
    lastX = currentX;
    lastY = currentY;
    currentX = x;
    currentY = y;
    duration = EngineCommands::GetElapsedSeconds() - startTime;
    SetLastTouchPosition(*this, x, y);
}

bool cTouchSlot::Listed(bool includeUnclassified) const
{
    return active && !captured && (includeUnclassified || state != kUnclassified);
}
