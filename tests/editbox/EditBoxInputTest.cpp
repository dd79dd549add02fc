// The keyboard of edit boxes, frame by frame: typing, the repeating keys,
// Enter and Escape, the limits, the extended-character rule and the focus.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"
#include "tests/editbox/EditBoxFixture.h"

namespace {

using E = EngineCommands;

class EditBoxInput : public zntest::EditBoxOnHost {};

TEST_F(EditBoxInput, TypedCharactersGoInAtTheCursor)
{
    const uint32_t id = FocusedBox();
    Type("ace");
    EXPECT_EQ(Text(id), "ace");
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 3);
    Tap(kLeft);
    Tap(kLeft);
    Type('b');
    EXPECT_EQ(Text(id), "abce");
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 2);
    Tap(kRight);
    Type('d');
    EXPECT_EQ(Text(id), "abcde");

    // A frame without a new character types nothing, even though the last
    // character stays what it was.
    Frame();
    Frame();
    EXPECT_EQ(Text(id), "abcde");

    // The same character twice in a row is two characters.
    Type('e');
    Type('e');
    EXPECT_EQ(Text(id), "abcdeee");
}

TEST_F(EditBoxInput, LeftStopsAtTheStartAndRightAtTheEnd)
{
    const uint32_t id = FocusedBox();
    E::SetEditBoxText(id, "ab");
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 2);
    Tap(kRight);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 2);
    Tap(kHome);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 0);
    Tap(kLeft);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 0);
    Tap(kDelete);
    EXPECT_EQ(Text(id), "b");
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 0) << "Delete keeps the cursor";
    Tap(kBackspace);
    EXPECT_EQ(Text(id), "b") << "nothing before the cursor";
    Tap(kEnd);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 1);
    Tap(kDelete);
    EXPECT_EQ(Text(id), "b") << "nothing at the cursor";
    Tap(kBackspace);
    EXPECT_EQ(Text(id), "");
}

// Holding Backspace: one character at once, the next after 0.5 s, then one
// every 0.05 s; letting go starts the delay again.
TEST_F(EditBoxInput, HeldBackspaceRepeatsAfterADelay)
{
    const uint32_t id = FocusedBox();
    E::SetEditBoxText(id, std::string(60, 'x').c_str());

    std::vector<float> deletedAt;
    float now = 0.0f;
    int length = 60;
    E::KeyDown(kBackspace);
    for (int frame = 0; frame < 80; ++frame) {
        Frame();
        const int newLength = int(Text(id).size());
        if (newLength != length)
            deletedAt.push_back(now);
        EXPECT_GE(newLength, length - 1) << "at most one a frame";
        length = newLength;
        now += kFrame;
    }
    // Frame times do not add up to the delays exactly, so each may end a
    // frame late.
    ASSERT_GE(deletedAt.size(), 5u);
    EXPECT_EQ(deletedAt[0], 0.0f);
    EXPECT_NEAR(deletedAt[1], 0.5f, kFrame * 1.01f);
    for (size_t i = 2; i < deletedAt.size(); ++i)
        EXPECT_NEAR(deletedAt[i] - deletedAt[i - 1], 0.05f, kFrame * 1.01f) << "deletion " << i;

    // Let go and hold again: one at once, then the full delay.
    E::KeyUp(kBackspace);
    Frame();
    E::KeyDown(kBackspace);
    Frame();
    EXPECT_EQ(int(Text(id).size()), length - 1);
    for (int frame = 0; frame < 45; ++frame)
        Frame();
    EXPECT_EQ(int(Text(id).size()), length - 1) << "0.45 s is inside the delay";
}

// A repeating key whose frames are longer than the interval acts once a
// frame, not once per interval passed.
TEST_F(EditBoxInput, RepeatsAtMostOnceAFrame)
{
    const uint32_t id = FocusedBox();
    E::SetEditBoxText(id, "abcdefghij");
    E::KeyDown(kLeft);
    Frame();
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 9);
    E::frameTime = 2.0f;
    Frame();
    Frame();
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 7);
}

TEST_F(EditBoxInput, EnterInASingleLineBoxTakesTheFocusAndMarksTheBoxChanged)
{
    const uint32_t id = FocusedBox();
    Type("hi");
    EXPECT_EQ(E::GetCurrentEditBox(), id);
    E::KeyDown(kEnter);
    Frame();
    EXPECT_EQ(E::GetEditBoxHasFocus(id), 0);
    EXPECT_EQ(E::GetCurrentEditBox(), 0u);
    EXPECT_EQ(cEditBoxWidget::GetFocusedBox(), nullptr);
    EXPECT_EQ(E::GetEditBoxChanged(id), 1) << "until the next input step";
    EXPECT_EQ(Text(id), "hi");
    E::KeyUp(kEnter);
    Frame();
    EXPECT_EQ(E::GetEditBoxChanged(id), 0);
}

TEST_F(EditBoxInput, EnterInAMultiLineBoxStartsANewLine)
{
    const uint32_t id = FocusedBox();
    E::SetEditBoxSize(id, 150.0f, 60.0f);
    E::SetEditBoxMultiLine(id, 1);
    Type("ab");
    Tap(kEnter);
    Type("c");
    EXPECT_EQ(Text(id), "ab\nc");
    EXPECT_EQ(E::GetEditBoxHasFocus(id), 1);
    EXPECT_EQ(E::GetEditBoxLines(id), 2);
    EXPECT_EQ(E::GetEditBoxChanged(id), 0);
}

TEST_F(EditBoxInput, EscapeTakesTheFocusFromEitherKindOfBox)
{
    for (const int multi : {0, 1}) {
        const uint32_t id = FocusedBox();
        E::SetEditBoxMultiLine(id, multi);
        Type("x");
        E::KeyDown(kEscape);
        Frame();
        EXPECT_EQ(E::GetEditBoxHasFocus(id), 0) << "multi-line " << multi;
        EXPECT_EQ(E::GetEditBoxChanged(id), 1) << "multi-line " << multi;
        E::KeyUp(kEscape);
        Frame();
        EXPECT_EQ(Text(id), "x");
        E::DeleteEditBox(id);
    }
}

TEST_F(EditBoxInput, MaxCharsDropsTypedCharactersButNotSetText)
{
    const uint32_t id = FocusedBox();
    E::SetEditBoxMaxChars(id, 5);
    Type("abcdef");
    EXPECT_EQ(Text(id), "abcde");
    E::SetEditBoxMultiLine(id, 1);
    Tap(kEnter);
    EXPECT_EQ(Text(id), "abcde") << "a full box takes no new line either";

    E::SetEditBoxText(id, "12345678");
    EXPECT_EQ(Text(id), "12345678");
    Frame();
    EXPECT_EQ(Text(id), "12345678");
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 8);
}

// Typing in the middle of a full two-line box: the text grows a third line
// and loses characters from its end until two lines are left. Digits are all
// equally wide, so the box is as full after the insertion as before.
TEST_F(EditBoxInput, MaxLinesCutsTheEndOfTheText)
{
    const uint32_t id = FocusedBox();
    E::SetEditBoxSize(id, 60.0f, 40.0f);
    E::SetEditBoxWrapMode(id, 1);
    E::SetEditBoxMaxLines(id, 2);
    for (int i = 0; i < 40; ++i)
        Type('0' + i % 10);
    EXPECT_EQ(E::GetEditBoxLines(id), 2);
    const std::string full = Text(id);
    ASSERT_LT(full.size(), 40u) << "the third line was cut";
    ASSERT_GT(full.size(), 8u);

    E::SetEditBoxCursorPosition(id, 2);
    Type('9');
    EXPECT_EQ(E::GetEditBoxLines(id), 2);
    EXPECT_EQ(Text(id), full.substr(0, 2) + "9" + full.substr(2, full.size() - 3));
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 3);
}

TEST_F(EditBoxInput, ExtendedCharactersAreStrippedWithOneMessage)
{
    const uint32_t id = FocusedBox();
    Type("ab");
    Type(0xE9u);  // e acute
    EXPECT_EQ(Text(id), "ab");
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0],
              "Message|This edit box does not support extended characters, use "
              "SetEditBoxExtendedFontImage to add this");
    EXPECT_LE(E::GetEditBoxCursorPosition(id), 2);
    Type(0x20ACu);  // euro sign
    Type('c');
    EXPECT_EQ(Text(id), "abc");
    EXPECT_EQ(messageBoxes.size(), 1u) << "once per box";

    // A second box shows its own message once.
    const uint32_t other = FocusedBox();
    E::SetEditBoxFocus(id, 0);
    Type(0xE9u);
    EXPECT_EQ(Text(other), "");
    EXPECT_EQ(messageBoxes.size(), 2u);
}

// The host's message box may delete boxes before it returns, the one that
// shows it among them; the other boxes are still updated.
TEST_F(EditBoxInput, AMessageBoxThatDeletesBoxesEndsNoUpdateOnAFreedBox)
{
    static uint32_t shower = 0;
    static uint32_t deletedToo = 0;
    E::CreateEditBox(3);
    E::CreateEditBox(4);
    E::CreateEditBox(5);
    for (const uint32_t id : {3u, 4u, 5u})
        E::SetEditBoxFocus(id, 1);
    E::SetEditBoxExtendedFontImage(4, E::LoadImage("asciiExt.png"));
    E::SetEditBoxExtendedFontImage(5, E::LoadImage("asciiExt.png"));
    shower = 3;
    deletedToo = 5;
    MessageBoxProvider::Set([](const char*, const char*) {
        E::DeleteEditBox(shower);
        E::DeleteEditBox(deletedToo);
        messageBoxes.push_back("shown");
    });
    Type(0xE9u);
    EXPECT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(E::GetEditBoxExists(3), 0);
    EXPECT_EQ(E::GetEditBoxExists(5), 0);
    EXPECT_EQ(Text(4), "\xC3\xA9");
}

TEST_F(EditBoxInput, BoxesWithExtendedFontsOrTrueTypeKeepExtendedCharacters)
{
    const uint32_t withImage = FocusedBox();
    const uint32_t image = E::LoadImage("asciiExt.png");
    E::SetEditBoxExtendedFontImage(withImage, image);
    E::SetTrueTypeDefaultFonts(1);
    const uint32_t trueType = FocusedBox();
    EXPECT_EQ(Box(trueType)->GetFontFlags() & cEditBoxWidget::kFontFlagDefaultTrueType, 1u);
    EXPECT_EQ(Box(withImage)->GetFontFlags(), 0u);
    Type(0xE9u);
    EXPECT_EQ(Text(withImage), "\xC3\xA9");
    EXPECT_EQ(Text(trueType), "\xC3\xA9");
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(EditBoxInput, InactiveOrInvisibleBoxesTakeNoKeys)
{
    const uint32_t inactive = FocusedBox();
    const uint32_t invisible = FocusedBox();
    E::SetEditBoxActive(inactive, 0);
    E::SetEditBoxVisible(invisible, 0);
    Type("abc");
    Tap(kEnter);
    EXPECT_EQ(Text(inactive), "");
    EXPECT_EQ(Text(invisible), "");
    EXPECT_EQ(E::GetEditBoxHasFocus(inactive), 1) << "Enter never reached it";
    EXPECT_EQ(E::GetEditBoxHasFocus(invisible), 1);
}

TEST_F(EditBoxInput, TwoFocusedBoxesBothTakeTheCharacters)
{
    E::CreateEditBox(7);
    E::CreateEditBox(9);
    E::SetEditBoxFocus(9, 1);
    E::SetEditBoxFocus(7, 1);
    EXPECT_EQ(cEditBoxWidget::GetFocusedBox(), Box(7)) << "the last to take it";
    Type("hey");
    EXPECT_EQ(Text(7), "hey");
    EXPECT_EQ(Text(9), "hey");
    // The registry's walking order: buckets by index, so 7 before 9.
    EXPECT_EQ(E::GetCurrentEditBox(), 7u);
    E::SetEditBoxFocus(7, 0);
    EXPECT_EQ(E::GetCurrentEditBox(), 9u);
    EXPECT_EQ(cEditBoxWidget::GetFocusedBox(), nullptr);
}

TEST_F(EditBoxInput, EscapeInTheTextInputBoxTakesTheEditBoxFocus)
{
    const uint32_t id = FocusedBox();
    E::StartTextInput();
    E::KeyDown(kEscape);
    Frame();
    EXPECT_EQ(E::GetEditBoxHasFocus(id), 0);
    EXPECT_EQ(E::GetEditBoxChanged(id), 1);
}

// A multi-line box of three lines "abc", "def", "ghi": Up and Down move by
// a line and keep the column, Home and End go to the line's ends.
TEST_F(EditBoxInput, ArrowsHomeAndEndInAMultiLineBox)
{
    const uint32_t id = FocusedBox();
    E::SetEditBoxSize(id, 150.0f, 80.0f);
    E::SetEditBoxMultiLine(id, 1);
    E::SetEditBoxText(id, "abc\ndef\nghi");
    E::SetEditBoxCursorPosition(id, 6);
    Tap(kLeft);  // d|ef, with the cursor shown
    Box(id)->Draw();  // the cursor sprite follows the cursor
    Tap(kUp);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 1);
    Box(id)->Draw();
    Tap(kDown);
    Box(id)->Draw();
    Tap(kDown);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 9);
    Box(id)->Draw();
    Tap(kHome);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 8);
    Box(id)->Draw();
    Tap(kEnd);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 11);
    E::SetEditBoxCursorPosition(id, 5);
    Box(id)->Draw();
    Tap(kEnd);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 7) << "before the line's new line";
}

TEST_F(EditBoxInput, CursorFromAPointPicksTheNearerSideOfACharacter)
{
    const uint32_t id = E::CreateEditBox();
    E::SetEditBoxPosition(id, 20.0f, 30.0f);
    E::SetEditBoxText(id, "abcdef");
    Frame();
    cEditBoxWidget* box = Box(id);
    cTextBlock* text = box->GetTextBlock();
    text->SetString("abcdef");
    const float y = 30.0f + 5.0f;
    const float left = text->GetX() + text->GetCharX(2);
    const float w = text->GetCharWidth(2);
    box->SetCursorFromPoint(left + w * 0.25f, y);
    EXPECT_EQ(box->GetCursorPosition(), 2);
    box->SetCursorFromPoint(left + w * 0.75f, y);
    EXPECT_EQ(box->GetCursorPosition(), 3);
    box->SetCursorFromPoint(0.0f, y);
    EXPECT_EQ(box->GetCursorPosition(), 0);
    box->SetCursorFromPoint(300.0f, y);
    EXPECT_EQ(box->GetCursorPosition(), 6);
    EXPECT_TRUE(box->GetCursorShown());

    // U+010A ends in the byte 10 but is no line break.
    text->SetString("ab\xC4\x8A" "cd");
    box->SetCursorFromPoint(300.0f, y);
    EXPECT_EQ(box->GetCursorPosition(), 5);
    text->SetString("ab\ncd");
    box->SetCursorFromPoint(300.0f, y);
    EXPECT_EQ(box->GetCursorPosition(), 2) << "a real one ends the line";
}

// A left press on a box gives it the focus and places its cursor; a press
// elsewhere takes the focus away again.
TEST_F(EditBoxInput, MousePressesFocusTheBoxUnderThePointer)
{
    const uint32_t first = E::CreateEditBox();
    const uint32_t second = E::CreateEditBox();
    E::SetEditBoxPosition(first, 10.0f, 10.0f);
    E::SetEditBoxPosition(second, 10.0f, 100.0f);
    E::SetEditBoxText(second, "abcdef");
    E::SetEditBoxFocus(first, 1);
    Frame();
    Box(second)->GetTextBlock()->SetString("abcdef");

    E::MouseMove(0, 11, 105);
    E::MouseLeftButton(0, 1);
    EXPECT_EQ(E::GetEditBoxHasFocus(second), 1);
    EXPECT_EQ(E::GetEditBoxHasFocus(first), 0);
    EXPECT_EQ(E::GetEditBoxCursorPosition(second), 0);
    E::MouseLeftButton(0, 0);

    E::SetEditBoxBorderSize(second, 3.0f);
    E::MouseMove(0, 8, 98);  // on the border
    E::MouseLeftButton(0, 1);
    EXPECT_EQ(E::GetEditBoxHasFocus(second), 1);
    E::MouseLeftButton(0, 0);

    E::SetEditBoxActive(first, 0);
    E::MouseMove(0, 50, 15);  // on the inactive box
    E::MouseLeftButton(0, 1);
    EXPECT_EQ(E::GetCurrentEditBox(), 0u);
    EXPECT_EQ(E::GetEditBoxHasFocus(first), 0);
}

TEST_F(EditBoxInput, HitTestHonoursTheScissor)
{
    const uint32_t id = E::CreateEditBox();
    E::SetEditBoxPosition(id, 10.0f, 10.0f);
    cEditBoxWidget* box = Box(id);
    EXPECT_TRUE(box->HitTest(100.0f, 20.0f));
    EXPECT_TRUE(box->HitTest(9.5f, 9.5f)) << "the border counts";
    EXPECT_FALSE(box->HitTest(200.0f, 20.0f));
    E::SetEditBoxScissor(id, 0.0f, 0.0f, 50.0f, 50.0f);
    EXPECT_TRUE(box->HitTest(40.0f, 20.0f));
    EXPECT_FALSE(box->HitTest(100.0f, 20.0f));
    box->Draw();
    E::SetEditBoxScissor(id, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(box->HitTest(100.0f, 20.0f)) << "even before the next draw";
}

} // namespace

namespace {

// A touch on a box moves the focus to it from the box that had it; a touch
// on no box takes the focus away.
TEST_F(EditBoxInput, TouchesMoveTheFocusBetweenBoxes)
{
    const uint32_t top = E::CreateEditBox();
    const uint32_t bottom = E::CreateEditBox();
    E::SetEditBoxPosition(top, 10.0f, 10.0f);
    E::SetEditBoxPosition(bottom, 10.0f, 100.0f);
    E::SetEditBoxFocus(top, 1);

    E::TouchPressed(1, 50, 105);
    EXPECT_EQ(E::GetEditBoxHasFocus(bottom), 1);
    EXPECT_EQ(E::GetEditBoxHasFocus(top), 0);
    EXPECT_EQ(E::GetEditBoxChanged(top), 1);
    E::TouchReleased(1, 50, 105);

    E::TouchPressed(2, 300, 200);
    EXPECT_EQ(E::GetCurrentEditBox(), 0u);
    EXPECT_EQ(E::GetEditBoxChanged(bottom), 1);
}

} // namespace

namespace {

// With the view moved, a press lands on a box fixed to the screen where the
// box is seen, and its cursor goes to the character under the pointer.
TEST_F(EditBoxInput, PressesOnABoxFixedToTheScreenIgnoreTheView)
{
    const uint32_t fixed = E::CreateEditBox();
    const uint32_t moving = E::CreateEditBox();
    E::SetEditBoxPosition(fixed, 20.0f, 30.0f);
    E::SetEditBoxPosition(moving, 20.0f, 130.0f);
    E::FixEditBoxToScreen(fixed, 1);
    E::SetEditBoxText(fixed, "abcdef");
    Box(fixed)->GetTextBlock()->SetString("abcdef");
    E::SetViewOffset(100.0f, 0.0f);

    E::MouseMove(0, 160, 35);  // where the fixed box is, past its text
    E::MouseLeftButton(0, 1);
    EXPECT_EQ(E::GetEditBoxHasFocus(fixed), 1);
    EXPECT_EQ(E::GetEditBoxCursorPosition(fixed), 6);
    E::MouseLeftButton(0, 0);

    E::MouseMove(0, 100, 135);  // where the moving box was before the view moved
    E::MouseLeftButton(0, 1);
    EXPECT_EQ(E::GetCurrentEditBox(), 0u);
}

} // namespace
