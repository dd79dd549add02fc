// The touch slots' platform operations, the end-of-frame touch update and
// the touch getters.

#include "engine/core/EngineCommands.h"
#include "engine/platform/PointerSystem.h"
#include "engine/platform/TouchSlot.h"

namespace {

using E = EngineCommands;

// Not a pure read: PlatformFindTouch marks the slot as looked up, which lets PlatformUpdateTouches
// free a released touch one step sooner. Every getter that takes an ID goes through here.
cTouchSlot* SlotOf(int id)
{
    return E::PlatformFindTouch(id);
}

// An ID without an active slot gives T's zero value, which callers can't tell from a stored 0.
template <class T, class Read>
T ReadSlot(int id, Read read)
{
    const cTouchSlot* slot = SlotOf(id);
    return slot ? read(*slot) : T{};
}

// The next listed slot from the walk's position, null at the end.
cTouchSlot* WalkOn()
{
    // The index moves past a slot before it is tested, so the next call resumes behind the one
    // returned. Position and filter live in EngineCommands, so there is one walk at a time.
    while (E::touchWalkIndex < cTouchSlot::kSlots) {
        cTouchSlot& slot = E::touchSlots[E::touchWalkIndex++];
        if (slot.Listed(E::touchWalkIncludeUnclassified != 0))
            return &slot;
    }
    return nullptr;
}

} // namespace

// Claims a slot for a host ID, or returns null when all ten are active. An active slot with the
// same ID is reset and reused, so that an ID never holds two slots. A reset slot has its released
// flag set, so the touch reads as released until Pressed is called.
cTouchSlot* EngineCommands::PlatformAddTouch(int id)
{
    id = cTouchSlot::StoredId(id);
    cTouchSlot* claimed = nullptr;
    for (cTouchSlot& slot : touchSlots) {
        if (slot.active && slot.id == id) {
            slot.Reset();
            claimed = &slot;
            break;
        }
    }
    // Searches from the end: with all slots free, the first touch gets slot 9 and the second slot
    // 8. The walk runs upwards from 0, so it meets the second one first.
    for (int i = cTouchSlot::kSlots - 1; !claimed && i >= 0; --i)
        if (!touchSlots[i].active)
            claimed = &touchSlots[i];
    if (!claimed)
        return nullptr;
    claimed->active = 1;
    claimed->id = id;
    return claimed;
}

cTouchSlot* EngineCommands::PlatformFindTouch(int id)
{
    id = cTouchSlot::StoredId(id);
    for (cTouchSlot& slot : touchSlots) {
        if (slot.active && slot.id == id) {
            slot.lookedUp = 1;
            return &slot;
        }
    }
    return nullptr;
}

// Tests releaseSeen, not released, so a touch let go during this frame still counts as down until
// the end-of-frame step.
int EngineCommands::PlatformAnyTouchDown()
{
    for (const cTouchSlot& slot : touchSlots)
        if (slot.active && !slot.captured && !slot.releaseSeen)
            return 1;
    return 0;
}

void EngineCommands::PlatformResetTouches()
{
    for (cTouchSlot& slot : touchSlots)
        slot.Reset();
}

void EngineCommands::PlatformUpdateTouches()
{
    // A released touch normally goes at the first step after its release
    // (the host's release looked it up); one nobody looked up goes a step
    // later, so that a script still sees it released once.
    for (cTouchSlot& slot : touchSlots) {
        if (!slot.active)
            continue;
        // A release that was looked up goes in this step. Otherwise the last loop sets releaseSeen
        // now and the slot goes in the next step; that loop must stay last, or the touch would be
        // freed without the extra frame.
        if (slot.releaseSeen || (slot.released && slot.lookedUp))
            slot.Reset();
    }
    const float now = GetElapsedSeconds();
    for (cTouchSlot& slot : touchSlots) {
        if (!slot.active)
            continue;
        slot.duration = now - slot.startTime;
        // Only an unclassified touch becomes a hold, so a drag stays a drag however long it lasts.
        if (!slot.released && slot.state == cTouchSlot::kUnclassified && slot.duration > cTouchSlot::kHoldSeconds)
            slot.state = cTouchSlot::kHold;
    }
    for (cTouchSlot& slot : touchSlots)
        if (slot.active && slot.released)
            slot.releaseSeen = 1;
}

int EngineCommands::PlatformIsTouchWindow()
{
    return platformWindow && cPointerSystem::WindowTakesTouches(platformWindow) ? 1 : 0;
}

// Counting, like walking, reads the slots directly and doesn't mark them as looked up.
int EngineCommands::GetRawTouchCount(int includeUnclassified)
{
    int count = 0;
    for (const cTouchSlot& slot : touchSlots)
        if (slot.Listed(includeUnclassified > 0))
            ++count;
    return count;
}

int EngineCommands::GetTouchCount(int includeUnclassified)
{
    return GetRawTouchCount(includeUnclassified);
}

// Restarts the shared walk and stores the filter that GetNextTouch goes on using. Calling it, or
// GetRawFirstTouchEvent, in the middle of a walk starts that walk over.
cTouchSlot* EngineCommands::GetFirstTouch(int includeUnclassified)
{
    touchWalkIndex = 0;
    touchWalkIncludeUnclassified = includeUnclassified > 0 ? 1 : 0;
    return WalkOn();
}

cTouchSlot* EngineCommands::GetNextTouch()
{
    return WalkOn();
}

// 0 can mean "no touch" because StoredId never lets a claimed slot keep ID 0.
int EngineCommands::GetRawFirstTouchEvent(int includeUnclassified)
{
    const cTouchSlot* slot = GetFirstTouch(includeUnclassified);
    return slot ? slot->id : 0;
}

int EngineCommands::GetRawNextTouchEvent()
{
    const cTouchSlot* slot = GetNextTouch();
    return slot ? slot->id : 0;
}

int EngineCommands::GetRawTouchType(int id)
{
    return ReadSlot<int>(id, [](const cTouchSlot& s) { return s.state; });
}

float EngineCommands::GetRawTouchStartX(int id)
{
    return ReadSlot<float>(id, [](const cTouchSlot& s) { return s.startX; });
}

float EngineCommands::GetRawTouchStartY(int id)
{
    return ReadSlot<float>(id, [](const cTouchSlot& s) { return s.startY; });
}

float EngineCommands::GetRawTouchCurrentX(int id)
{
    return ReadSlot<float>(id, [](const cTouchSlot& s) { return s.currentX; });
}

float EngineCommands::GetRawTouchCurrentY(int id)
{
    return ReadSlot<float>(id, [](const cTouchSlot& s) { return s.currentY; });
}

float EngineCommands::GetRawTouchLastX(int id)
{
    return ReadSlot<float>(id, [](const cTouchSlot& s) { return s.lastX; });
}

float EngineCommands::GetRawTouchLastY(int id)
{
    return ReadSlot<float>(id, [](const cTouchSlot& s) { return s.lastY; });
}

// An unknown ID counts as released, unlike the zero of the other getters, so a script waiting for
// the release still sees it after the slot is freed.
int EngineCommands::GetRawTouchReleased(int id)
{
    const cTouchSlot* slot = SlotOf(id);
    return !slot || slot->released ? 1 : 0;
}

// Ignored for an unknown ID; the value is lost when the slot is reset.
void EngineCommands::SetRawTouchValue(int id, int value)
{
    if (cTouchSlot* slot = SlotOf(id))
        slot->SetUserValue(value);
}

int EngineCommands::GetRawTouchValue(int id)
{
    return ReadSlot<int>(id, [](const cTouchSlot& s) { return s.GetUserValue(); });
}

float EngineCommands::GetRawTouchTime(int id)
{
    return ReadSlot<float>(id, [](const cTouchSlot& s) { return s.duration; });
}

// Outlives the touch: resetting a slot leaves the last position as it was.
float EngineCommands::GetLastTouchX()
{
    return lastTouchX;
}

float EngineCommands::GetLastTouchY()
{
    return lastTouchY;
}
