// Tweens playing on their targets: delays, steps, the end of a record,
// which properties are written and how, several records on one target, and
// what deleting a target or a tween does to the records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/IdRegistry.h"
#include "engine/scene3d/Camera.h"
#include "tests/tween/TweenFixture.h"

namespace {

using E = EngineCommands;

// Each case begins with sprite 5 already made but no tween: tween ID 1 is only set aside, and
// every case that plays it creates it with the kind and duration it needs.
class TweenPlayback : public zntest::TweenOnHost {
protected:
    static constexpr std::uint32_t kSprite = 5;
    static constexpr std::uint32_t kTween = 1;

    void SetUp() override
    {
        TweenOnHost::SetUp();
        MakeSprite(kSprite);
    }
};

// The delay uses up the first second and the 2 second duration follows, so the record lives
// through six steps of 0.5. It goes in the same step that writes the end value, not one step
// later.
TEST_F(TweenPlayback, DelayThenLinearStepsThenTheRecordGoes)
{
    E::CreateTweenSprite(kTween, 2.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, E::GetTweenModeLinear());
    // 7 is neither end of the tween, so a write made too early, by the play call or during the
    // delay, would show.
    E::SetSpriteX(kSprite, 7.0f);
    E::PlayTweenSprite(kTween, kSprite, 1.0f);
    EXPECT_EQ(E::GetSpriteX(kSprite), 7.0f) << "playing writes nothing";

    E::UpdateAllTweens(0.5f);
    EXPECT_EQ(E::GetSpriteX(kSprite), 7.0f) << "still in the delay";
    EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 1);

    // The first of these steps uses up the last 0.5 of the delay and lands on time 0, which
    // already writes the begin value 0. Each further step is 0.5 of 2 seconds, a quarter of the
    // way, or 25 units.
    const float expected[] = {0.0f, 25.0f, 50.0f, 75.0f, 100.0f};
    for (float x : expected) {
        // Checked before the step, so that the record is seen alive at 75 and gone only after the
        // step to 100.
        EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 1);
        E::UpdateAllTweens(0.5f);
        EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), x);
    }
    EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 0);
    EXPECT_EQ(PlayingRecords(), 0);
    EXPECT_EQ(E::GetTweenExists(kTween), 1) << "the tween outlives its records";
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenPlayback, AStepPastTheDelayRunsOnlyWhatIsLeftOfIt)
{
    E::CreateTweenSprite(kTween, 2.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 1.0f);
    // Of the 1.5 seconds, 1.0 goes to the delay and 0.5 is carried into the tween: 0.5 / 2 of 100
    // is 25. Dropping the rest would leave 0, and ignoring the delay would give 75.
    E::UpdateAllTweens(1.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 25.0f);
}

// Only the alpha is given begin, end and mode. Every other property gets a known value first, so
// that a tween writing its unset properties as well would be caught.
TEST_F(TweenPlayback, PropertiesWithoutAModeAreLeftAlone)
{
    E::SetSpritePosition(kSprite, 3.0f, 4.0f);
    E::SetSpriteAngle(kSprite, 30.0f);
    E::SetSpriteSize(kSprite, 12.0f, 8.0f);
    E::SetSpriteColor(kSprite, 10, 20, 30, 40);
    E::CreateTweenSprite(kTween, 1.0f);
    // A quarter of the way from 0 to 200 is 50, which differs from the 40 set above and so proves
    // that the alpha was written.
    E::SetTweenSpriteAlpha(kTween, 0, 200, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateAllTweens(0.25f);

    EXPECT_EQ(E::GetSpriteColorAlpha(kSprite), 50);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 3.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteY(kSprite), 4.0f);
    EXPECT_NEAR(E::GetSpriteAngle(kSprite), 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(kSprite), 12.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(kSprite), 8.0f);
    EXPECT_EQ(E::GetSpriteColorRed(kSprite), 10);
    EXPECT_EQ(E::GetSpriteColorGreen(kSprite), 20);
    EXPECT_EQ(E::GetSpriteColorBlue(kSprite), 30);
}

// Halfway, all three channels sit exactly on a half. Green and blue are needed together: rounding
// halves up would give 3 for green, and cutting off the fraction would give 3 for blue.
TEST_F(TweenPlayback, ColoursRoundToNearestWithHalvesToEven)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteRed(kTween, 0, 255, 0);   // 127.5 -> 128
    E::SetTweenSpriteGreen(kTween, 0, 5, 0);   // 2.5 -> 2
    E::SetTweenSpriteBlue(kTween, 0, 7, 0);    // 3.5 -> 4
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateAllTweens(0.5f);
    EXPECT_EQ(E::GetSpriteColorRed(kSprite), 128);
    EXPECT_EQ(E::GetSpriteColorGreen(kSprite), 2);
    EXPECT_EQ(E::GetSpriteColorBlue(kSprite), 4);
}

// The ends are compared exactly, without a tolerance, so a curve that only comes close to its
// begin or end value fails. The float rises and the integer falls through zero, which covers both
// directions.
TEST_F(TweenPlayback, EveryModeStartsAtTheBeginAndEndsAtTheEnd)
{
    for (int mode = 0; mode <= 8; ++mode) {
        const std::uint32_t id = E::CreateTweenCustom(1.0f);
        E::SetTweenCustomFloat1(id, -3.0f, 9.0f, mode);
        E::SetTweenCustomInteger1(id, 40, -60, mode);
        E::PlayTweenCustom(id, 0.0f);
        // A step of 0 still evaluates and writes the tween, here at time 0, without ending it.
        E::UpdateTweenCustom(id, 0.0f);
        EXPECT_EQ(E::GetTweenCustomFloat1(id), -3.0f) << "mode " << mode;
        EXPECT_EQ(E::GetTweenCustomInteger1(id), 40) << "mode " << mode;
        E::UpdateTweenCustom(id, 1.0f);
        EXPECT_EQ(E::GetTweenCustomFloat1(id), 9.0f) << "mode " << mode;
        EXPECT_EQ(E::GetTweenCustomInteger1(id), -60) << "mode " << mode;
        EXPECT_EQ(E::GetTweenCustomPlaying(id), 0) << "mode " << mode;
    }
}

// Properties are written in a fixed order within one step. Both X settings aim at the same sprite
// position, and the one by offset has to be the one that remains: 60, not 10.
TEST_F(TweenPlayback, LaterPropertiesWinAndSizeYSeesTheNewWidth)
{
    E::SetSpriteSize(kSprite, 10.0f, 10.0f);
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 10.0f, 0);
    E::SetTweenSpriteXByOffset(kTween, 50.0f, 60.0f, 0);
    // The width goes from 10 to 40 in this step. If the height were then written together with the
    // width from before the step, the width would fall back to 10.
    E::SetTweenSpriteSizeX(kTween, 20.0f, 40.0f, 0);
    E::SetTweenSpriteSizeY(kTween, 6.0f, 8.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateAllTweens(1.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteXByOffset(kSprite), 60.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(kSprite), 40.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(kSprite), 8.0f);
}

// The record played last stands first in the list and is stepped first, so the one played earlier
// writes over it. Both records belong to the same tween and sprite; a second play adds a record
// and does not restart the first.
TEST_F(TweenPlayback, TwoRecordsOnOneSpriteLeaveTheEarlierPlayedValues)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);   // played first
    E::PlayTweenSprite(kTween, kSprite, 0.5f);   // waits half a second
    EXPECT_EQ(PlayingRecords(), 2);
    E::UpdateAllTweens(0.75f);
    // The second record is at 0.25, the first at 0.75 and writes last.
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 75.0f);
    E::UpdateAllTweens(0.5f);
    // The first finished at 100 and is gone; the second is at 0.75.
    EXPECT_EQ(PlayingRecords(), 1);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 100.0f);
    // Only the second record is left, so its own value now shows: 0.75 + 0.125 = 0.875 of the way,
    // or 87.5.
    E::UpdateAllTweens(0.125f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 87.5f);
}

// A stop is matched by tween and sprite together. Of the three records, the two on sprite 5 go
// with one call, while the same tween on sprite 6 plays on.
TEST_F(TweenPlayback, OneStopRemovesEveryRecordOfThePair)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    const std::uint32_t other = MakeSprite(6);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::PlayTweenSprite(kTween, other, 0.0f);
    E::StopTweenSprite(kTween, kSprite);
    EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 0);
    EXPECT_EQ(E::GetTweenSpritePlaying(kTween, other), 1);
    EXPECT_EQ(PlayingRecords(), 1);
}

// Updating by tween and sprite steps the first matching record in the list, which is the newest.
// The other stays at time 0, unlike with UpdateAllTweens, which steps both.
TEST_F(TweenPlayback, UpdatingOneTweenStepsOnlyTheNewestRecordAndEndsBoth)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateTweenSprite(kTween, kSprite, 0.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 50.0f);
    EXPECT_FLOAT_EQ(TweenInstance::GetFirstPlaying()->time, 0.5f);
    EXPECT_FLOAT_EQ(TweenInstance::GetFirstPlaying()->next->time, 0.0f);
    // The newest record reaches 1.0 and finishes. That ends the whole pair, so the older record is
    // removed too, although it never moved from time 0.
    E::UpdateTweenSprite(kTween, kSprite, 0.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 100.0f);
    EXPECT_EQ(PlayingRecords(), 0);
}

// Time runs back from 1.5 to 1.0 of 2 seconds, so X falls from 75 to 50. Only reaching the end
// removes a record; reaching the begin does not.
TEST_F(TweenPlayback, ANegativeStepRunsBackToTheBeginAndKeepsTheRecord)
{
    E::CreateTweenSprite(kTween, 2.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateAllTweens(1.5f);
    E::UpdateAllTweens(-0.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 50.0f);
    E::UpdateAllTweens(-5.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 0.0f);
    EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 1);
    // The time is held at 0 instead of going to -4, so a later step forward takes effect at once.
    EXPECT_FLOAT_EQ(TweenInstance::GetFirstPlaying()->time, 0.0f);
}

// A duration of 0 or less would divide 0 by 0: such a tween finishes at
// once at its end values instead.
TEST_F(TweenPlayback, ADurationOfZeroOrLessFinishesAtTheEndValues)
{
    // NaN is in the list because every ordered comparison with it is false: a plain test for
    // duration <= 0 would let it through to the division.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Put back in each round, since the round before left X at the expected 30 and would hide
        // a missing write.
        E::SetSpriteX(kSprite, 7.0f);
        E::CreateTweenSprite(kTween, 1.0f);
        E::SetTweenSpriteX(kTween, 10.0f, 30.0f, 0);
        E::SetTweenSpriteAlpha(kTween, 0, 99, 1);
        E::SetTweenDuration(kTween, duration);
        EXPECT_TRUE(errors.empty()) << "any duration is stored: " << LastError();
        E::PlayTweenSprite(kTween, kSprite, 0.0f);
        // Any step finishes such a tween, even one this short.
        E::UpdateAllTweens(0.016f);
        EXPECT_EQ(E::GetSpriteX(kSprite), 30.0f) << "duration " << duration;
        EXPECT_EQ(E::GetSpriteColorAlpha(kSprite), 99) << "duration " << duration;
        EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 0) << "duration " << duration;
        // The next round creates the same ID again.
        E::DeleteTween(kTween);
    }
}

// The two steps add up to exactly the delay of 1.0. The step that uses it up also finishes the
// tween, so X goes from 7 straight to 30 and the begin value 10 is never seen after a step.
TEST_F(TweenPlayback, AZeroLengthTweenWaitsOutItsDelayThenWritesItsEnd)
{
    E::SetSpriteX(kSprite, 7.0f);
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 10.0f, 30.0f, 0);
    E::SetTweenDuration(kTween, 0.0f);
    E::PlayTweenSprite(kTween, kSprite, 1.0f);
    E::UpdateAllTweens(0.5f);
    EXPECT_EQ(E::GetSpriteX(kSprite), 7.0f);
    EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 1);
    E::UpdateAllTweens(0.5f);
    EXPECT_EQ(E::GetSpriteX(kSprite), 30.0f);
    EXPECT_EQ(E::GetTweenSpritePlaying(kTween, kSprite), 0);
}

// X is 20 before the NaN step and 20 again after the next 0.5. The NaN step therefore puts the
// time back to 0, and 0.5 leads halfway from 10 to 30 once more. Had it merely been ignored, the
// tween would have finished at 30.
TEST_F(TweenPlayback, ANaNStepWritesNoNaN)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 10.0f, 30.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateAllTweens(0.5f);
    E::UpdateAllTweens(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(std::isnan(E::GetSpriteX(kSprite)));
    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 20.0f);
}

// Both the running record and the one still in its delay must go with the sprite. The tween itself
// holds no target, so it can be played on a new sprite afterwards.
TEST_F(TweenPlayback, DeletingTheSpriteStopsItsTweensButKeepsTheTween)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::PlayTweenSprite(kTween, kSprite, 0.3f);
    E::DeleteSprite(kSprite);
    EXPECT_EQ(PlayingRecords(), 0);
    E::UpdateAllTweens(0.5f);  // would write to the freed sprite otherwise

    const std::uint32_t next = MakeSprite(8);
    E::PlayTweenSprite(kTween, next, 0.0f);
    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(next), 50.0f);
}

// Tween 2 plays on the same sprite, which shows that records are picked by their tween and not by
// their target.
TEST_F(TweenPlayback, DeletingTheTweenRemovesItsRecords)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::CreateTweenSprite(2, 1.0f);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::PlayTweenSprite(2, kSprite, 0.0f);
    E::DeleteTween(kTween);
    EXPECT_EQ(E::GetTweenExists(kTween), 0);
    EXPECT_EQ(PlayingRecords(), 1);
    EXPECT_EQ(E::GetTweenSpritePlaying(2, kSprite), 1);
    // Walks the list once more after the removal; a record left behind would lead to the deleted
    // tween.
    E::UpdateAllTweens(0.5f);
}

// A record keeps its elapsed seconds, not a fraction, and reads the settings from the tween at
// each step. After the change, 1.0 of 4 seconds is a quarter of 10, or 2.5; a stored fraction
// would have given 0.5 + 0.125 of 10, or 6.25.
TEST_F(TweenPlayback, SettingsChangedWhilePlayingTakeEffectAtTheNextStep)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateAllTweens(0.5f);
    E::SetTweenSpriteX(kTween, 0.0f, 10.0f, 0);
    E::SetTweenDuration(kTween, 4.0f);
    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(kSprite), 2.5f);
}

// Tweens advance only through the tween update calls. Neither the 2D scene update nor a whole
// frame moves the record's time or writes the begin value 0 over the 7.
TEST_F(TweenPlayback, TheFrameDoesNotStepTweens)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::SetTweenSpriteX(kTween, 0.0f, 100.0f, 0);
    E::SetSpriteX(kSprite, 7.0f);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::UpdateScene2D(0.5f);
    E::StepFrame();
    EXPECT_EQ(E::GetSpriteX(kSprite), 7.0f);
    EXPECT_FLOAT_EQ(TweenInstance::GetFirstPlaying()->time, 0.0f);
}

TEST_F(TweenPlayback, TheResetDeletesEveryTweenRecordAndChain)
{
    E::CreateTweenSprite(kTween, 1.0f);
    E::CreateTweenCustom(2, 1.0f);
    E::PlayTweenSprite(kTween, kSprite, 0.0f);
    E::PlayTweenCustom(2, 0.0f);
    E::CreateTweenChain(3);
    E::AddTweenChainCustom(3, 2, 0.0f);
    E::ResetEngine();
    EXPECT_EQ(E::GetTweenExists(kTween), 0);
    EXPECT_EQ(E::GetTweenExists(2), 0);
    // A chain that no longer exists reads as 0, but so could an empty one, which is why the
    // registry count is checked as well.
    EXPECT_EQ(E::GetTweenChainEndTime(3), 0.0f);
    EXPECT_EQ(E::tweenChainRegistry.GetCount(), 0u);
    EXPECT_EQ(PlayingRecords(), 0);
    EXPECT_EQ(E::CreateTweenCustom(1.0f), 100001u) << "free IDs start again";
}

// Texts and their characters.

class TextTweens : public zntest::TweenOnHost {
protected:
    static constexpr std::uint32_t kText = 4;
    static constexpr std::uint32_t kTween = 1;

    void SetUp() override
    {
        TweenOnHost::SetUp();
        // Five characters, so the valid indices are 0 to 4. The red of 10 set below is what an
        // untouched character reports in the cases that follow.
        E::CreateText(kText, "abcde");
        E::SetTextColor(kText, 10, 20, 30, 255);
    }
};

// 0.5 of 2 seconds is a quarter of 10, or 2.5, and the next 1.5 seconds reach the end exactly.
// Position and colour have no mode and must keep their values.
TEST_F(TextTweens, OnlyTheLineSpacingMoves)
{
    E::SetTextPosition(kText, 3.0f, 4.0f);
    E::CreateTweenText(kTween, 2.0f);
    E::SetTweenTextLineSpacing(kTween, 0.0f, 10.0f, 0);
    E::PlayTweenText(kTween, kText, 0.0f);
    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(E::GetTextLineSpacing(kText), 2.5f);
    E::UpdateAllTweens(1.5f);
    EXPECT_FLOAT_EQ(E::GetTextLineSpacing(kText), 10.0f);
    EXPECT_FLOAT_EQ(E::GetTextX(kText), 3.0f);
    EXPECT_FLOAT_EQ(E::GetTextY(kText), 4.0f);
    EXPECT_EQ(E::GetTextColorRed(kText), 10u);
    EXPECT_EQ(E::GetTweenTextPlaying(kTween, kText), 0);
}

// Every property has its own end value and its own mode, so two properties swapped by mistake
// cannot pass. One step of the full duration takes them all to the end.
TEST_F(TextTweens, EveryTextPropertyReachesItsEnd)
{
    E::CreateTweenText(kTween, 1.0f);
    E::SetTweenTextX(kTween, 0.0f, 11.0f, 1);
    E::SetTweenTextY(kTween, 0.0f, 12.0f, 2);
    E::SetTweenTextSize(kTween, 1.0f, 13.0f, 3);
    E::SetTweenTextSpacing(kTween, 0.0f, 2.0f, 4);
    E::SetTweenTextRed(kTween, 0, 200, 5);
    E::SetTweenTextGreen(kTween, 0, 201, 6);
    E::SetTweenTextBlue(kTween, 0, 202, 7);
    E::SetTweenTextAlpha(kTween, 0, 203, 8);
    E::PlayTweenText(kTween, kText, 0.0f);
    E::UpdateAllTweens(1.0f);
    EXPECT_FLOAT_EQ(E::GetTextX(kText), 11.0f);
    EXPECT_FLOAT_EQ(E::GetTextY(kText), 12.0f);
    EXPECT_FLOAT_EQ(E::GetTextSize(kText), 13.0f);
    EXPECT_FLOAT_EQ(E::GetTextSpacing(kText), 2.0f);
    EXPECT_EQ(E::GetTextColorRed(kText), 200u);
    EXPECT_EQ(E::GetTextColorGreen(kText), 201u);
    EXPECT_EQ(E::GetTextColorBlue(kText), 202u);
    EXPECT_EQ(E::GetTextColorAlpha(kText), 203u);
}

// Halfway gives a red of 50 and an angle of 20 on character 2; its neighbours 1 and 3 keep the
// text's red of 10.
TEST_F(TextTweens, ACharTweenWritesItsCharacterOnly)
{
    E::CreateTweenChar(kTween, 1.0f);
    E::SetTweenCharRed(kTween, 0, 100, 0);
    E::SetTweenCharAngle(kTween, 0.0f, 40.0f, 0);
    E::PlayTweenChar(kTween, kText, 2, 0.0f);
    E::UpdateAllTweens(0.5f);
    EXPECT_EQ(E::GetTextCharColorRed(kText, 2), 50u);
    EXPECT_NEAR(E::GetTextCharAngle(kText, 2), 20.0f, 1e-4f);
    EXPECT_EQ(E::GetTextCharColorRed(kText, 1), 10u);
    EXPECT_EQ(E::GetTextCharColorRed(kText, 3), 10u);
}

// Playing does not check the index, so neither call reports an error. When playing, -1 is simply
// an index outside the text and does not stand for every character, as it does for stopping and
// asking.
TEST_F(TextTweens, AnIndexOutsideTheTextIsPlayedAndWritesNothing)
{
    E::CreateTweenChar(kTween, 1.0f);
    E::SetTweenCharRed(kTween, 0, 100, 0);
    E::PlayTweenChar(kTween, kText, -1, 0.0f);
    E::PlayTweenChar(kTween, kText, 5000, 0.0f);
    EXPECT_TRUE(errors.empty()) << LastError();
    E::UpdateAllTweens(0.5f);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(E::GetTextCharColorRed(kText, i), 10u);
}

TEST_F(TextTweens, ANegativeIndexStopsTheTweenOnEveryCharacter)
{
    E::CreateTweenChar(kTween, 1.0f);
    E::SetTweenCharY(kTween, 0.0f, 5.0f, 0);
    E::PlayTweenChar(kTween, kText, 0, 0.0f);
    E::PlayTweenChar(kTween, kText, 3, 0.0f);
    EXPECT_EQ(E::GetTweenCharPlaying(kTween, kText, 3), 1);
    EXPECT_EQ(E::GetTweenCharPlaying(kTween, kText, 1), 0);
    // With -1 the question is whether the tween plays on any character of the text.
    EXPECT_EQ(E::GetTweenCharPlaying(kTween, kText, -1), 1);
    E::StopTweenChar(kTween, kText, 3);
    EXPECT_EQ(E::GetTweenCharPlaying(kTween, kText, 3), 0);
    EXPECT_EQ(E::GetTweenCharPlaying(kTween, kText, 0), 1);
    // Adds a second record beside the one on character 0, so that the stop with -1 has more than
    // one to remove.
    E::PlayTweenChar(kTween, kText, 4, 0.0f);
    E::StopTweenChar(kTween, kText, -1);
    EXPECT_EQ(PlayingRecords(), 0);
}

// A character tween has the text as its target too, so deleting the text has to remove both kinds
// of record.
TEST_F(TextTweens, DeletingTheTextStopsItsTextAndCharTweens)
{
    E::CreateTweenChar(kTween, 1.0f);
    E::SetTweenCharX(kTween, 0.0f, 5.0f, 0);
    E::CreateTweenText(2, 1.0f);
    E::SetTweenTextX(2, 0.0f, 5.0f, 0);
    E::PlayTweenChar(kTween, kText, 1, 0.0f);
    E::PlayTweenText(2, kText, 0.0f);
    E::DeleteText(kText);
    EXPECT_EQ(PlayingRecords(), 0);
    E::UpdateAllTweens(0.5f);
}

// Cameras are written through their local placement.

TEST_F(TweenPlayback, ACameraTweenMovesTurnsAndZoomsTheCamera)
{
    // Camera 1 is there from the engine start; no case creates it.
    cCamera* camera = E::cameraRegistry.GetItem(1);
    ASSERT_NE(camera, nullptr);
    // Only X gets a mode below, so Y and Z must still read 2 and 3 after the step.
    camera->SetLocalPosition(1.0f, 2.0f, 3.0f);
    E::CreateTweenCamera(kTween, 1.0f);
    E::SetTweenCameraX(kTween, 0.0f, 10.0f, 0);
    E::SetTweenCameraAngleY(kTween, 0.0f, 90.0f, 0);
    E::SetTweenCameraFOV(kTween, 70.0f, 90.0f, 0);
    E::PlayTweenCamera(kTween, 1, 0.0f);
    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(camera->GetLocalPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(camera->GetLocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(camera->GetLocalPosition().z, 3.0f);
    EXPECT_NEAR(camera->GetLocalRotation().GetEulerY(), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->GetFOV(), 80.0f);
    EXPECT_TRUE(camera->IsTransformDirty());
}

// The camera is held in two places, by the playing records and by the chain's entry. Both have to
// let go of it when the engine start replaces it.
TEST_F(TweenPlayback, ReplacingTheDefaultCameraStopsItsTweens)
{
    E::CreateTweenCamera(kTween, 1.0f);
    E::SetTweenCameraZ(kTween, 0.0f, 10.0f, 0);
    E::PlayTweenCamera(kTween, 1, 0.0f);
    E::CreateTweenChain(2);
    E::AddTweenChainCamera(2, kTween, 1, 0.0f);
    E::PlayTweenChain(2);
    // A second start makes a new camera 1 in place of the old one.
    ASSERT_TRUE(E::InitForExternalHost(nullptr, kSize, kSize, &Present, host_.get()));
    EXPECT_EQ(PlayingRecords(), 0);
    // The entry alone would make the chain 1 second long, so an end time of 0 shows that it was
    // removed.
    EXPECT_EQ(E::GetTweenChainEndTime(2), 0.0f);
    E::UpdateAllTweens(0.5f);
}

// Without an object 1 the play call reports both IDs and adds no record.
TEST_F(TweenPlayback, ObjectTweensHaveNoObjectsToPlayOnYet)
{
    E::CreateTweenObject(kTween, 1.0f);
    E::SetTweenObjectRed(kTween, 0, 255, 0);
    E::PlayTweenObject(kTween, 1, 0.0f);
    EXPECT_EQ(LastError(), "Failed to play object tween 1 on object 1, object ID does not exist");
    EXPECT_EQ(PlayingRecords(), 0);
}

} // namespace
