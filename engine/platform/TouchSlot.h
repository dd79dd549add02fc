#pragma once
// One of the ten touch slots: a finger from its press to the end-of-frame
// step after its release. The host's touch events (engine/runtime/
// HostTouchEvents.cpp) claim and feed slots; the touch commands read them;
// the end-of-frame step (EngineCommands::PlatformUpdateTouches) classifies
// long presses and frees released slots.

#include <cstdint>

class cTouchSlot {
public:
    static constexpr int kSlots = 10;
    /// The host's touch ID 0 is kept as this, so that 0 means "no touch".
    static constexpr std::int32_t kZeroIdStandIn = 268435455;

    // Classification.
    static constexpr std::int32_t kUnclassified = 0;
    static constexpr std::int32_t kTap = 1;
    static constexpr std::int32_t kHold = 2;
    static constexpr std::int32_t kDrag = 3;
    /// Seconds down without moving far before a touch is a hold.
    static constexpr float kHoldSeconds = 1.0f;
    /// Squared virtual units from the start beyond which a touch is a drag.
    static constexpr float kDragDistanceSquared = 36.0f;

    std::uint8_t active;
    std::int32_t id;
    float startTime;    // engine timer at the press
    float duration;     // seconds since the press
    float startX, startY;
    float currentX, currentY;
    float lastX, lastY; // before the latest move or release
    std::int32_t state;
    std::uint8_t released;
    std::uint8_t releaseSeen;
    std::uint8_t lookedUp;
    std::int32_t userValue;
    /// The press was taken by an on-screen control, the advert banner or an
    /// edit box: the touch then moves neither the pointer nor the last touch
    /// position, is not counted or walked and never makes the pointer down.
    std::uint8_t captured;

    cTouchSlot() { Reset(); }

    /// Back to a free slot: inactive, ID 0, numbers 0, released.
    void Reset();

    void Pressed(float x, float y);
    void Moved(float x, float y);
    void Released(float x, float y);

    void SetUserValue(std::int32_t value) { userValue = value; }
    std::int32_t GetUserValue() const { return userValue; }

    /// Active and not captured, and classified unless unclassified touches
    /// are included: what the touch count and walk see.
    bool Listed(bool includeUnclassified) const;

    /// The ID as the engine keeps it.
    static std::int32_t StoredId(std::int32_t hostId) { return hostId == 0 ? kZeroIdStandIn : hostId; }
};
