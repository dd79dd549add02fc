/*
 * Drives a cTextInputBox one simulated frame at a time and checks its text, cursor, blink and
 * focus callback. The fixture's Frame builds the input from the keys named in the call and the key
 * state kept from the call before, so a press, a hold and a release differ only by the sequence of
 * Frame calls. Pressing the same key twice therefore needs a frame without it in between. Some
 * tests set the box's public cursor, timers and flags directly to reach a case.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/platform/TextInputBox.h"

namespace {

// Drives the box frame by frame the way the input tables would: keys held
// down this frame, a character typed this frame, the frame's duration.
class TextInputBox : public ::testing::Test {
protected:
    void Frame(std::initializer_list<int> down = {}, std::uint32_t typed = 0, float seconds = 1.0f / 60)
    {
        TextInputFrame frame;
        // Last frame's key state goes in before Update, which tells a new press from a held key by
        // comparing the two tables.
        for (int k = 0; k < 256; ++k)
            frame.keyDownBefore[k] = previousDown[k];
        for (int key : down)
            frame.keyDown[key] = true;
        // A typed character shows as a change of the last character.
        frame.lastChar = typed;
        // With zero as the earlier character, any nonzero one counts as new, so the same letter
        // can be typed in two calls running.
        frame.lastCharBefore = 0;
        frame.frameSeconds = seconds;
        box.Update(frame, [] { ++focusDrops; });
        for (int k = 0; k < 256; ++k)
            previousDown[k] = frame.keyDown[k];
    }
    // Feeds one byte per frame, so it suits ASCII only; the bytes of a longer UTF-8 sequence would
    // arrive as separate characters.
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            Frame({}, static_cast<unsigned char>(*c));
    }
    std::string Text() const { return box.text.GetStr(); }

    void SetUp() override { focusDrops = 0; }

    cTextInputBox box;
    bool previousDown[256] = {};
    // Static because the callback passed to Update captures nothing. It outlives each fixture
    // object, so SetUp has to clear it.
    static inline int focusDrops = 0;
};

constexpr int kBack = cTextInputBox::kKeyBackspace;
constexpr int kDel = cTextInputBox::kKeyDelete;
constexpr int kLeft = cTextInputBox::kKeyLeft;
constexpr int kRight = cTextInputBox::kKeyRight;

TEST_F(TextInputBox, StartPutsTheCursorAtTheEndOnlyOnce)
{
    EXPECT_TRUE(box.Start("h\xc3\xa9llo"));
    EXPECT_TRUE(box.active);
    // The cursor counts characters, not bytes: the two-byte \xc3\xa9 is one character, so six
    // bytes give 5.
    EXPECT_EQ(box.cursor, 5);
    box.cursor = 1;
    EXPECT_FALSE(box.Start("other"));
    EXPECT_EQ(Text(), "h\xc3\xa9llo");
    EXPECT_EQ(box.cursor, 1);
}

TEST_F(TextInputBox, TypingInsertsBeforeTheCursor)
{
    box.Start("ac");
    Frame({kLeft});
    Frame();
    Type("b");
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(box.cursor, 2);
    Frame({}, 0x65e5);  // a character beyond ASCII
    // The literal is split because a hex escape takes every hex digit that follows, and the c
    // would be read as part of \xa5.
    EXPECT_EQ(Text(), "ab\xe6\x97\xa5" "c");
    EXPECT_EQ(box.cursor, 3);
}

TEST_F(TextInputBox, MaximumDropsTheCharacterAndShowsTheCursor)
{
    box.maxChars = 5;
    box.Start("");
    Type("abcde");
    // A hidden cursor with its timer nearly run out makes both effects of the refused character
    // visible.
    box.cursorVisible = 0;
    box.blinkTimer = 0.01f;
    Type("f");
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(box.cursor, 5);
    EXPECT_EQ(box.cursorVisible, 1);
    EXPECT_FLOAT_EQ(box.blinkTimer, box.blinkPeriod);
}

TEST_F(TextInputBox, ControlCharactersAreNotText)
{
    box.Start("ab");
    Frame({}, 8);
    Frame({}, 13);
    Frame({}, 27);
    Frame({}, 0x7f);
    EXPECT_EQ(Text(), "ab");
}

TEST_F(TextInputBox, HeldBackspaceRepeatsAfterHalfASecondThenEveryTwentiethSecond)
{
    box.Start("0123456789abcdefghij");
    const float dt = 0.01f;
    Frame({kBack}, 0, dt);  // the press deletes at once
    EXPECT_EQ(box.text.CharCount(), 19);
    int frames = 1;
    // Held: nothing more until half a second has passed.
    while (box.text.CharCount() == 19 && frames < 200) {
        Frame({kBack}, 0, dt);
        ++frames;
    }
    EXPECT_NEAR(frames * dt, 0.51, 0.015);
    // Then one every 0.05 seconds.
    int start = frames;
    while (box.text.CharCount() == 18 && frames < 400) {
        Frame({kBack}, 0, dt);
        ++frames;
    }
    // At 0.01 seconds a frame this is about five frames, taking the count from 18 to 17; the new
    // press below makes it 16.
    EXPECT_NEAR((frames - start) * dt, 0.05, 0.015);
    // Released: the timer is cleared, and a new press deletes at once.
    Frame({}, 0, dt);
    EXPECT_EQ(box.RepeatTimer(kBack), 0);
    Frame({kBack}, 0, dt);
    EXPECT_EQ(box.text.CharCount(), 16);
}

TEST_F(TextInputBox, RepeatNeverActsTwiceInOneFrame)
{
    box.Start("0123456789");
    Frame({kBack}, 0, 0.01f);
    // Five seconds would cover many repeat periods, yet only one more character goes: 10, 9, 8.
    Frame({kBack}, 0, 5.0f);  // one long frame
    EXPECT_EQ(box.text.CharCount(), 8);
}

TEST_F(TextInputBox, EditingKeysMoveAndDelete)
{
    struct Step {
        int key;
        const char* text;
        int cursor;
    };
    // Each row holds the state expected after its key, starting from "abcd" with the cursor at 4.
    // Delete at 2 removes the c, then Backspace removes the b and steps back to 1. Keys with
    // nothing to act on at either end leave the text and cursor as they were.
    const Step steps[] = {
        {kLeft, "abcd", 3},   {kLeft, "abcd", 2},
        {kDel, "abd", 2},     {kBack, "ad", 1},
        {cTextInputBox::kKeyHome, "ad", 0}, {kLeft, "ad", 0},
        {kBack, "ad", 0},     {kDel, "d", 0},
        {cTextInputBox::kKeyEnd, "d", 1},   {kRight, "d", 1},
        {kDel, "d", 1},
    };
    box.Start("abcd");
    for (const Step& step : steps) {
        Frame({step.key});
        // Releases the key, so that the second kLeft in a row is a new press and not a hold.
        Frame();
        EXPECT_EQ(Text(), step.text) << "key " << step.key;
        EXPECT_EQ(box.cursor, step.cursor) << "key " << step.key;
    }
}

TEST_F(TextInputBox, EnterKeepsTheTextAndEscapeEmptiesIt)
{
    box.Start("keep");
    // Set beforehand to show that Enter clears the flag and does not merely leave it alone.
    box.cancelled = true;
    Frame({cTextInputBox::kKeyEnter, kBack});
    EXPECT_FALSE(box.active);
    EXPECT_FALSE(box.cancelled);
    EXPECT_EQ(Text(), "keep");  // nothing after Enter edits the final text
    EXPECT_EQ(focusDrops, 0);

    Frame();
    box.Start("drop");
    Frame({cTextInputBox::kKeyEscape});
    EXPECT_FALSE(box.active);
    EXPECT_TRUE(box.cancelled);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(focusDrops, 1);

    // Closed: frames change nothing.
    Type("x");
    EXPECT_EQ(Text(), "");
}

TEST_F(TextInputBox, ChangeKeepsTheCursorInsideTheText)
{
    box.Start("long text");
    box.Change("ab");
    EXPECT_EQ(box.cursor, 2);
    Frame({kBack});
    EXPECT_EQ(Text(), "a");
    box.cursor = 0;
    // The cursor is pulled back only when it lies past the new end; at 0 it stays, although the
    // text grew.
    box.Change("xyz");
    EXPECT_EQ(box.cursor, 0);
}

TEST_F(TextInputBox, BlinkFlipsWhenTheTimerRunsOut)
{
    box.blinkPeriod = 0.5f;
    box.Start("");
    EXPECT_EQ(box.cursorVisible, 1);
    box.AdvanceBlink(0.3f);
    EXPECT_EQ(box.cursorVisible, 1);
    box.AdvanceBlink(0.3f);
    EXPECT_EQ(box.cursorVisible, 0);
    // The second step overshoots by 0.1, but the timer restarts at the full period and does not
    // carry the excess over to give 0.4.
    EXPECT_FLOAT_EQ(box.blinkTimer, 0.5f);
    // The text is empty, so the cursor cannot move, yet the key press still shows it.
    Frame({kLeft});  // moving shows the cursor again
    EXPECT_EQ(box.cursorVisible, 1);
}

} // namespace
