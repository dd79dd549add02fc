/*
 * Exercises the touch commands with a clock that moves only when a test advances it.
 * PlatformAddTouch claims a slot in the shared touchSlots array for an ID, and Pressed, Moved and
 * Released then act on that slot. PlatformUpdateTouches ends a frame: it turns long presses into
 * holds and frees released slots. The reading commands look at the same slots, by ID or in a walk.
 * The expected counts and indexes assume that no slot is taken when a test begins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/TouchSlot.h"

namespace {

using E = EngineCommands;

class TouchInput : public testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock is installed before the reset, so that the time base comes from the
        // clock that Advance moves.
        cMonotonicClock::SetSource(&clock);
        E::PlatformResetTime();
    }
    // The clock is a member of the fixture, so the engine must let go of the pointer before the
    // fixture is destroyed.
    void TearDown() override { cMonotonicClock::SetSource(nullptr); }

    void Advance(double seconds) { clock.Advance(static_cast<int64_t>(seconds * 1e9)); }

    // A touch as the host's events make it (the positions are already
    // virtual here).
    cTouchSlot* Press(int id, float x, float y)
    {
        // Null when all slots are taken; it is passed on to the caller.
        cTouchSlot* slot = E::PlatformAddTouch(id);
        if (slot)
            slot->Pressed(x, y);
        return slot;
    }

    std::vector<int> Walk(int includeUnclassified)
    {
        std::vector<int> ids;
        // The choice is given only to the first call, and the next calls continue that walk. An ID
        // of 0 ends it.
        for (int id = E::GetRawFirstTouchEvent(includeUnclassified); id; id = E::GetRawNextTouchEvent())
            ids.push_back(id);
        return ids;
    }

    cManualClock clock;
};

TEST_F(TouchInput, HostIdZeroIsKeptAsAStandInAndFoundByZero)
{
    Press(0, 1, 1);
    EXPECT_EQ(Walk(1), std::vector<int>{268435455});
    EXPECT_NE(E::PlatformFindTouch(0), nullptr);
    EXPECT_EQ(E::GetRawTouchStartX(0), 1.0f);
}

TEST_F(TouchInput, FreshTouchIsCountedOnlyWithUnclassifiedOnes)
{
    Press(5, 10, 10);
    EXPECT_EQ(E::GetRawTouchCount(0), 0);
    EXPECT_EQ(E::GetRawTouchCount(1), 1);
    EXPECT_EQ(E::GetTouchCount(1), 1);
    EXPECT_TRUE(Walk(0).empty());
}

TEST_F(TouchInput, SlotsAreTakenFromTheHighestAndWalkedInIndexOrder)
{
    Press(11, 0, 0);
    Press(22, 0, 0);
    Press(33, 0, 0);
    // Presses take index 9, then 8, then 7, so a walk by rising index meets the newest touch
    // first.
    EXPECT_EQ(E::PlatformFindTouch(11), &E::touchSlots[9]);
    EXPECT_EQ(E::PlatformFindTouch(33), &E::touchSlots[7]);
    EXPECT_EQ(Walk(1), (std::vector<int>{33, 22, 11}));
    // A press with an ID already held reuses its slot, cleared.
    E::SetRawTouchValue(22, 9);
    cTouchSlot* again = E::PlatformAddTouch(22);
    EXPECT_EQ(again, &E::touchSlots[8]);
    EXPECT_EQ(again->userValue, 0);
}

TEST_F(TouchInput, EleventhTouchIsDropped)
{
    for (int id = 1; id <= 10; ++id)
        ASSERT_NE(Press(id, 0, 0), nullptr) << id;
    EXPECT_EQ(E::PlatformAddTouch(11), nullptr);
    EXPECT_EQ(E::GetRawTouchCount(1), 10);
}

TEST_F(TouchInput, TapHoldAndDragClassification)
{
    Press(1, 50, 50);
    E::PlatformFindTouch(1)->Released(50, 50);
    EXPECT_EQ(E::GetRawTouchType(1), cTouchSlot::kTap);

    Press(2, 50, 50);
    Advance(1.01);
    // The end of the frame makes the unmoved touch a hold. It also frees touch 1, which was
    // released and then looked up.
    E::PlatformUpdateTouches();
    EXPECT_EQ(E::GetRawTouchType(2), cTouchSlot::kHold);
    EXPECT_NEAR(E::GetRawTouchTime(2), 1.01f, 0.001f);

    // More than 6 units out and back: still a drag, also after release.
    Press(3, 50, 50);
    E::PlatformFindTouch(3)->Moved(57, 50);
    E::PlatformFindTouch(3)->Moved(50, 50);
    EXPECT_EQ(E::GetRawTouchType(3), cTouchSlot::kDrag);
    // Last is the position before the latest move, not the farthest one: the touch went 50, 57,
    // 50.
    EXPECT_EQ(E::GetRawTouchLastX(3), 57.0f);
    EXPECT_EQ(E::GetRawTouchCurrentX(3), 50.0f);
    E::PlatformFindTouch(3)->Released(50, 50);
    EXPECT_EQ(E::GetRawTouchType(3), cTouchSlot::kDrag);

    // Exactly 6 units is not a drag.
    Press(4, 0, 0);
    E::PlatformFindTouch(4)->Moved(6, 0);
    EXPECT_EQ(E::GetRawTouchType(4), cTouchSlot::kUnclassified);
}

TEST_F(TouchInput, ReleasedTouchIsWalkedUntilTheNextEndOfFrame)
{
    Press(8, 1, 2);
    E::PlatformFindTouch(8)->Released(3, 4);
    EXPECT_EQ(Walk(0), std::vector<int>{8});
    EXPECT_EQ(E::GetRawTouchReleased(8), 1);
    // This touch was looked up by ID, so a single update frees it.
    E::PlatformUpdateTouches();
    EXPECT_TRUE(Walk(1).empty());
    EXPECT_EQ(E::PlatformFindTouch(8), nullptr);
    EXPECT_EQ(E::GetRawTouchReleased(8), 1);  // unknown IDs read released
    EXPECT_EQ(E::GetRawTouchCurrentX(8), 0.0f);
}

TEST_F(TouchInput, ReleaseNobodyLookedUpIsFreedOneStepLater)
{
    cTouchSlot* slot = Press(9, 1, 2);
    slot->Released(1, 2);  // not through a lookup by ID
    // The first update only marks the release as seen and keeps the slot for another frame; the
    // second one frees it.
    E::PlatformUpdateTouches();
    EXPECT_TRUE(slot->active);
    EXPECT_TRUE(slot->releaseSeen);
    E::PlatformUpdateTouches();
    EXPECT_FALSE(slot->active);
}

TEST_F(TouchInput, CapturedTouchIsNotCountedWalkedOrRemembered)
{
    cTouchSlot* slot = E::PlatformAddTouch(4);
    // Must be set before Pressed, or the press at 30, 40 would be remembered as the last touch.
    slot->captured = 1;
    slot->Pressed(30, 40);
    slot->Moved(60, 40);
    EXPECT_EQ(E::GetRawTouchCount(1), 0);
    EXPECT_TRUE(Walk(1).empty());
    EXPECT_EQ(E::PlatformAnyTouchDown(), 0);
    EXPECT_EQ(E::GetLastTouchX(), 0.0f);
    EXPECT_EQ(E::GetRawTouchCurrentX(4), 60.0f);  // still readable by ID

    Press(5, 7, 8);
    EXPECT_EQ(E::GetLastTouchX(), 7.0f);
    EXPECT_EQ(E::GetLastTouchY(), 8.0f);
    EXPECT_EQ(E::PlatformAnyTouchDown(), 1);
}

TEST_F(TouchInput, UserValueAndReset)
{
    Press(3, 0, 0);
    E::SetRawTouchValue(3, 42);
    EXPECT_EQ(E::GetRawTouchValue(3), 42);
    E::SetRawTouchValue(99, 1);  // unknown: nothing
    EXPECT_EQ(E::GetRawTouchValue(99), 0);
    E::PlatformResetTouches();
    // The reset gave up the slot, so ID 3 now reads like any unknown one.
    EXPECT_EQ(E::GetRawTouchValue(3), 0);
    EXPECT_EQ(E::GetRawTouchCount(1), 0);
}

} // namespace
