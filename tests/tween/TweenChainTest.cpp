// Tween chains: the time line, which entry a step writes, finishing and
// rewinding the entry a step leaves, jumps, pauses, stops, and what changing
// or deleting a tween or a target does to a chain.
#include <gtest/gtest.h>

#include "engine/base/IdRegistry.h"
#include "engine/tween/TweenChain.h"
#include "tests/tween/TweenFixture.h"

namespace {

using E = EngineCommands;

// Tween A (1 s, no delay) on sprite 5, then tween B (1 s after a delay of
// 0.5) on sprite 6; both move X from 0 to 100. The sprites start at X = -1,
// so a value shows whether an entry was written.
class TweenChainAB : public zntest::TweenOnHost {
protected:
    // A runs from 0 to 1.0, B waits from 1.0 to 1.5 and runs from 1.5 to 2.5. The tests' numbers
    // come from this time line.
    static constexpr std::uint32_t kChain = 9;
    static constexpr std::uint32_t kA = 1, kB = 2;
    static constexpr std::uint32_t kSpriteA = 5, kSpriteB = 6;

    void SetUp() override
    {
        TweenOnHost::SetUp();
        for (std::uint32_t sprite : {kSpriteA, kSpriteB}) {
            MakeSprite(sprite);
            E::SetSpriteX(sprite, -1.0f);
        }
        // Mode 0 is linear, so X is 100 times the seconds a tween has run: 0.5 s gives 50.
        for (std::uint32_t tween : {kA, kB}) {
            E::CreateTweenSprite(tween, 1.0f);
            E::SetTweenSpriteX(tween, 0.0f, 100.0f, 0);
        }
        E::CreateTweenChain(kChain);
        E::AddTweenChainSprite(kChain, kA, kSpriteA, 0.0f);
        E::AddTweenChainSprite(kChain, kB, kSpriteB, 0.5f);
        ASSERT_TRUE(errors.empty()) << LastError();
    }

    float XA() const { return E::GetSpriteX(kSpriteA); }
    float XB() const { return E::GetSpriteX(kSpriteB); }
    // Dereferences the lookup unchecked, so the chain must exist. SetUp creates it before a test
    // body can call this.
    TweenChain& Chain() const { return *E::tweenChainRegistry.GetItem(kChain); }
};

// Walks the whole time line in four steps, to 0.5, 1.2, 2.2 and the end, and checks both sprites
// on the way.
TEST_F(TweenChainAB, EntriesFollowEachOtherOnTheTimeLine)
{
    EXPECT_FLOAT_EQ(E::GetTweenChainEndTime(kChain), 2.5f);
    const TweenInstance* a = Chain().GetFirstEntry();
    EXPECT_FLOAT_EQ(a->chainBeginTime, 0.0f);
    // An entry's begin time is where its delay starts, not where its values start to move: B
    // begins at 1.0 although it first writes at 1.5.
    EXPECT_FLOAT_EQ(a->next->chainBeginTime, 1.0f);
    E::PlayTweenChain(kChain);
    EXPECT_EQ(XA(), -1.0f) << "playing writes nothing";

    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(XA(), 50.0f);
    EXPECT_EQ(XB(), -1.0f);

    // The time goes from 0.5 to 1.2, past A's end at 1.0. A gets its exact end value, not the 50
    // of the last step, and B has 0.3 of its delay left.
    E::UpdateAllTweens(0.7f);  // A is finished; B is in its delay
    EXPECT_FLOAT_EQ(XA(), 100.0f);
    EXPECT_EQ(XB(), -1.0f);

    // The time is 2.2, and B began to move at 1.5, so it is 0.7 in.
    E::UpdateAllTweens(1.0f);
    EXPECT_FLOAT_EQ(XB(), 70.0f);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 1);

    E::UpdateAllTweens(1.0f);  // clamped to 2.5: B's end, and the chain stops
    EXPECT_FLOAT_EQ(XB(), 100.0f);
    EXPECT_FLOAT_EQ(Chain().GetTime(), 2.5f);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 0);
    EXPECT_EQ(E::GetTweenSpritePlaying(kA, kSpriteA), 0) << "chain entries are not playing records";
    // Stopping the tween on its sprite finds no playing record, and it must not take the chain's
    // entry for one. The unchanged total of 2.5 shows that the entry is still there.
    E::StopTweenSprite(kA, kSpriteA);
    EXPECT_FLOAT_EQ(E::GetTweenChainEndTime(kChain), 2.5f);
}

// A playing record and a chain entry for the same tween and sprite keep separate times, and
// stopping the record leaves the chain as it is.
TEST_F(TweenChainAB, ATweenPlaysOnItsOwnAndInTheChainAtOnce)
{
    // With the delay of 0.25 the record lags behind the chain. After 0.5 s the record would give
    // 25 and the chain 50, so the value shows who wrote last.
    E::PlayTweenSprite(kA, kSpriteA, 0.25f);
    E::PlayTweenChain(kChain);
    E::UpdateAllTweens(0.5f);
    // The playing record (at 0.25) writes first, then the chain (at 0.5).
    EXPECT_FLOAT_EQ(XA(), 50.0f);
    EXPECT_EQ(E::GetTweenSpritePlaying(kA, kSpriteA), 1);
    // Moves the record alone, from 0.25 to 0.75 in. The chain's time stays at 0.5.
    E::UpdateTweenSprite(kA, kSpriteA, 0.5f);
    EXPECT_FLOAT_EQ(XA(), 75.0f);
    E::StopTweenSprite(kA, kSpriteA);
    EXPECT_EQ(E::GetTweenSpritePlaying(kA, kSpriteA), 0);
    EXPECT_FLOAT_EQ(E::GetTweenChainEndTime(kChain), 2.5f);
    E::UpdateAllTweens(0.25f);
    EXPECT_FLOAT_EQ(XA(), 75.0f);
}

TEST_F(TweenChainAB, SteppingBackRewindsTheEntryAndStopsAtTheStart)
{
    E::PlayTweenChain(kChain);
    E::UpdateTweenChain(kChain, 2.0f);
    EXPECT_FLOAT_EQ(XB(), 50.0f);
    // An entry left backwards is put at its begin value. Without this B would keep the 50 of the
    // last step while the chain is already before its run.
    E::UpdateTweenChain(kChain, -0.9f);  // back to 1.1: before B's begin plus delay
    EXPECT_FLOAT_EQ(XB(), 0.0f);
    E::UpdateTweenChain(kChain, -0.6f);  // 0.5: A again
    EXPECT_FLOAT_EQ(XA(), 50.0f);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 1);
    // 0.5 minus 1.0 is clamped to 0, where A's begin value is written. Reaching the start by a
    // negative step stops the chain, as reaching the end does by a positive one.
    E::UpdateTweenChain(kChain, -1.0f);
    EXPECT_FLOAT_EQ(XA(), 0.0f);
    EXPECT_FLOAT_EQ(Chain().GetTime(), 0.0f);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 0);
}

TEST_F(TweenChainAB, SettingTheTimeWritesTheEntryThereWhilePlaying)
{
    E::SetTweenChainTime(kChain, 2.0f);  // stopped: moves the time only
    EXPECT_EQ(XB(), -1.0f);
    E::PlayTweenChain(kChain);
    EXPECT_FLOAT_EQ(Chain().GetTime(), 0.0f) << "playing a stopped chain starts from 0";
    E::SetTweenChainTime(kChain, 1.2f);
    EXPECT_EQ(XB(), -1.0f) << "B is in its delay";
    E::SetTweenChainTime(kChain, 2.0f);
    EXPECT_FLOAT_EQ(XB(), 50.0f);
    // Clamped to the total of 2.5, so B gets its end value, but the chain is still playing, unlike
    // after a step that arrives there.
    E::SetTweenChainTime(kChain, 99.0f);
    EXPECT_FLOAT_EQ(Chain().GetTime(), 2.5f);
    EXPECT_FLOAT_EQ(XB(), 100.0f);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 1) << "a step of 0 never ends the chain";
}

TEST_F(TweenChainAB, ADurationChangeMovesTheLaterEntries)
{
    // The begin times of entries already in the chain follow the change: B now begins at 2.0, and
    // the total is 2.0 + 0.5 + 1.0.
    E::SetTweenDuration(kA, 2.0f);
    EXPECT_FLOAT_EQ(Chain().GetFirstEntry()->next->chainBeginTime, 2.0f);
    EXPECT_FLOAT_EQ(E::GetTweenChainEndTime(kChain), 3.5f);
}

TEST_F(TweenChainAB, DeletingATweenTakesItsEntriesOutAndTheChainGoesOn)
{
    E::PlayTweenChain(kChain);
    E::UpdateTweenChain(kChain, 2.0f);  // B is current
    // The chain stands at 2.0 inside the entry that goes away. The next step has to find its entry
    // anew among those left, here A.
    E::DeleteTween(kB);
    EXPECT_FLOAT_EQ(E::GetTweenChainEndTime(kChain), 1.0f);
    EXPECT_EQ(Chain().GetFirstEntry()->next, nullptr);
    E::UpdateTweenChain(kChain, 0.1f);  // clamped to A's end
    EXPECT_FLOAT_EQ(XA(), 100.0f);
}

// Deleting a target would leave a chain entry pointing at freed memory:
// the entry goes with the target instead.
TEST_F(TweenChainAB, DeletingATargetTakesItsEntriesOut)
{
    E::PlayTweenChain(kChain);
    E::UpdateTweenChain(kChain, 0.5f);
    // The time stays at 0.5 while B moves up to begin at 0. After the next step the time is 1.0,
    // and less B's delay of 0.5 that is halfway.
    E::DeleteSprite(kSpriteA);
    EXPECT_FLOAT_EQ(E::GetTweenChainEndTime(kChain), 1.5f);
    EXPECT_FLOAT_EQ(Chain().GetFirstEntry()->chainBeginTime, 0.0f);
    E::UpdateTweenChain(kChain, 0.5f);  // time 1.0: B at 0.5 now
    EXPECT_FLOAT_EQ(XB(), 50.0f);
    E::DeleteSprite(kSpriteB);
    EXPECT_EQ(Chain().GetFirstEntry(), nullptr);
    // The chain has lost both entries by now, and updating it must cope with an empty list.
    E::UpdateAllTweens(0.5f);
    EXPECT_EQ(E::GetTweenExists(kA), 1);
}

TEST_F(TweenChainAB, PauseHoldsTheTimeAndPlayResumes)
{
    E::PauseTweenChain(kChain);  // stopped: nothing
    E::StopTweenChain(kChain);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 0);
    EXPECT_FALSE(Chain().IsPaused());

    E::PlayTweenChain(kChain);
    E::UpdateAllTweens(0.25f);
    E::PauseTweenChain(kChain);
    // A paused chain still counts as playing. IsPaused() tells the two states apart.
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 1);
    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(XA(), 25.0f);
    // Playing a paused chain goes on from 0.25, where a stopped one would start from 0. The next
    // 0.25 therefore gives 50 and not 25.
    E::PlayTweenChain(kChain);
    E::UpdateAllTweens(0.25f);
    EXPECT_FLOAT_EQ(XA(), 50.0f);

    E::StopTweenChain(kChain);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 0);
    EXPECT_FLOAT_EQ(Chain().GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(XA(), 50.0f) << "stopping leaves the values";
}

TEST_F(TweenChainAB, ClearingKeepsTheTimeAndThePlayingFlag)
{
    E::PlayTweenChain(kChain);
    E::UpdateTweenChain(kChain, 2.0f);
    // Clearing leaves the time at 2.0 although the total is now 0. It is clamped by the first step
    // that finds an entry again: 2.1 becomes 1.0, A's end.
    E::ClearTweenChain(kChain);
    EXPECT_EQ(E::GetTweenChainEndTime(kChain), 0.0f);
    EXPECT_EQ(E::GetTweenChainPlaying(kChain), 1);
    EXPECT_FLOAT_EQ(Chain().GetTime(), 2.0f);
    E::UpdateTweenChain(kChain, 0.1f);  // no entries: nothing
    EXPECT_FLOAT_EQ(Chain().GetTime(), 2.0f);
    E::AddTweenChainSprite(kChain, kA, kSpriteA, 0.0f);
    E::UpdateTweenChain(kChain, 0.1f);  // clamped to the new total
    EXPECT_FLOAT_EQ(Chain().GetTime(), 1.0f);
    EXPECT_FLOAT_EQ(XA(), 100.0f);
}

// Three entries of 1 s without delays, begun at 0, 1 and 2. The end values 10, 20 and 30 differ
// per sprite, so a value tells which tween wrote it. The chain is already playing when a test
// starts.
class TweenChainOfThree : public zntest::TweenOnHost {
protected:
    void SetUp() override
    {
        TweenOnHost::SetUp();
        E::CreateTweenChain(1);
        for (std::uint32_t i = 1; i <= 3; ++i) {
            MakeSprite(i);
            E::SetSpriteX(i, -1.0f);
            E::CreateTweenSprite(i, 1.0f);
            E::SetTweenSpriteX(i, 0.0f, 10.0f * float(i), 0);
            E::AddTweenChainSprite(1, i, i, 0.0f);
        }
        E::PlayTweenChain(1);
    }
};

TEST_F(TweenChainOfThree, AStepPastTheEndFinishesTheFirstAndWritesTheLast)
{
    // This small step makes the first entry the current one, so the long step has an entry to
    // leave and finish.
    E::UpdateTweenChain(1, 0.1f);
    E::UpdateTweenChain(1, 10.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(1), 10.0f);
    EXPECT_EQ(E::GetSpriteX(2), -1.0f) << "passed over: not written";
    EXPECT_FLOAT_EQ(E::GetSpriteX(3), 30.0f);
}

// Here no entry was written before the long step, so there is none to finish, and sprite 1 keeps
// its -1.
TEST_F(TweenChainOfThree, AFirstStepPastTheEndWritesOnlyTheLast)
{
    E::UpdateTweenChain(1, 10.0f);
    EXPECT_EQ(E::GetSpriteX(1), -1.0f);
    EXPECT_EQ(E::GetSpriteX(2), -1.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(3), 30.0f);
}

// Entries are told apart by target as well as by tween. At 1.5 the entry on sprite 1 is finished
// at 10 and the one on sprite 2 is halfway, at 5.
TEST_F(TweenChainOfThree, OneTweenOnTwoTargetsPlaysTwiceInTurn)
{
    E::CreateTweenChain(2);
    E::AddTweenChainSprite(2, 1, 1, 0.0f);
    E::AddTweenChainSprite(2, 1, 2, 0.0f);
    E::StopTweenChain(1);
    E::PlayTweenChain(2);
    E::UpdateTweenChain(2, 0.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(1), 5.0f);
    EXPECT_EQ(E::GetSpriteX(2), -1.0f);
    E::UpdateTweenChain(2, 1.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(1), 10.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(2), 5.0f);
}

using TweenChains = zntest::TweenOnHost;

// A total of 0 must not count as the end being reached: the step finds no entry and leaves the
// chain playing.
TEST_F(TweenChains, AnEmptyChainPlaysForever)
{
    E::CreateTweenChain(1);
    EXPECT_EQ(E::GetTweenChainEndTime(1), 0.0f);
    E::PlayTweenChain(1);
    E::UpdateAllTweens(5.0f);
    EXPECT_EQ(E::GetTweenChainPlaying(1), 1);
}

// One chain can mix tween kinds. The custom tween has no target and fills the first second, and
// the char tween runs on character 1 of text 3 in the next.
TEST_F(TweenChains, ChainsOfCustomAndCharTweens)
{
    E::CreateText(3, "xyz");
    E::CreateTweenCustom(1, 1.0f);
    E::SetTweenCustomInteger2(1, 0, 10, 0);
    E::CreateTweenChar(2, 1.0f);
    E::SetTweenCharAlpha(2, 255, 55, 0);
    E::CreateTweenChain(1);
    E::AddTweenChainCustom(1, 1, 0.0f);
    E::AddTweenChainChar(1, 2, 3, 1, 0.0f);
    E::PlayTweenChain(1);
    E::UpdateTweenChain(1, 0.5f);
    EXPECT_EQ(E::GetTweenCustomInteger2(1), 5);
    // The time is 1.5: the custom tween is finished at 10, and the alpha is halfway from 255 to
    // 55, which is 155. Character 0 has no entry and keeps 255.
    E::UpdateTweenChain(1, 1.0f);
    EXPECT_EQ(E::GetTweenCustomInteger2(1), 10);
    EXPECT_EQ(E::GetTextCharColorAlpha(3, 1), 155u);
    EXPECT_EQ(E::GetTextCharColorAlpha(3, 0), 255u);
    EXPECT_EQ(E::GetTweenCustomPlaying(1), 0);
    E::DeleteTweenChain(1);
    EXPECT_EQ(E::GetTweenChainEndTime(1), 0.0f);
    EXPECT_EQ(E::tweenChainRegistry.GetCount(), 0u);
}

} // namespace
