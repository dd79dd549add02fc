// Edit boxes by ID: creation, deletion, the messages, the flag rules, and
// the look and sizes a new box has and how its setters keep them in step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxHooks.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteDrawEntry.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "engine/text/TextBlock.h"
#include "tests/editbox/EditBoxFixture.h"

namespace {

using E = EngineCommands;

// Adds nothing to the host fixture but a suite name for these tests. Box(), Text(), LastError()
// and errors, used below, are not defined in this file.
class EditBoxCommands : public zntest::EditBoxOnHost {};

// The draw list's edit box entries.
unsigned EditBoxEntries()
{
    unsigned count = 0;
    // Walks the linked draw list, which also holds entries of other kinds, so only the edit box
    // kind is counted.
    for (const SpriteDrawEntry* entry = E::spriteManager.GetFirstEntry(); entry; entry = entry->next)
        if (entry->kind == kDrawKindEditBox)
            ++count;
    return count;
}

// A failure here is reported at these lines and not at the caller's, so the component that differs
// is the clue to which sprite was checked.
void ExpectColour(const cSprite2D* sprite, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    EXPECT_EQ(sprite->GetRed(), r);
    EXPECT_EQ(sprite->GetGreen(), g);
    EXPECT_EQ(sprite->GetBlue(), b);
    EXPECT_EQ(sprite->GetAlpha(), a);
}

TEST_F(EditBoxCommands, ANewBoxHasTheDefaultLook)
{
    const uint32_t id = E::CreateEditBox();
    EXPECT_EQ(id, 100001u);
    const cEditBoxWidget* box = Box(id);
    // An ASSERT, because the pointer is dereferenced from here on.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(E::GetEditBoxWidth(id), 150.0f);
    EXPECT_EQ(E::GetEditBoxHeight(id), 18.0f);
    EXPECT_EQ(E::GetEditBoxX(id), 0.0f);
    // Four fifths of the height: 18 * 0.8 = 14.4.
    EXPECT_FLOAT_EQ(box->GetTextSize(), 14.4f);
    EXPECT_FLOAT_EQ(box->GetBlinkTime(), 0.6f);
    EXPECT_EQ(box->GetDepth(), 10);
    // The depth divided by 10000: 10 gives 0.001.
    EXPECT_FLOAT_EQ(box->GetZ(), 0.001f);
    EXPECT_EQ(box->GetBorderSize(), 1.0f);
    EXPECT_EQ(E::GetEditBoxActive(id), 1);
    EXPECT_EQ(E::GetEditBoxVisible(id), 1);
    EXPECT_EQ(E::GetEditBoxHasFocus(id), 0);
    EXPECT_TRUE(box->GetOptionFlag());
    EXPECT_FALSE(box->GetPassword());
    EXPECT_EQ(box->GetFontFlags(), 0u);

    ExpectColour(box->GetCursorSprite(), 102, 213, 255, 255);
    ExpectColour(box->GetBorderSprite(), 190, 190, 190, 255);
    ExpectColour(box->GetBackgroundSprite(), 255, 255, 255, 255);
    const cTextBlock* text = box->GetTextBlock();
    EXPECT_EQ(text->GetRed(), 0u);
    EXPECT_EQ(text->GetAlpha(), 255u);
    EXPECT_EQ(text->GetFontImage(), cEditBoxWidget::GetDefaultFontImage());
    EXPECT_TRUE(cEditBoxWidget::GetDefaultFontImage()->HasSubImageList()) << "a proportional font";

    // A bitmap font sits a tenth of its size inside the box; the border
    // lies around the background.
    EXPECT_FLOAT_EQ(text->GetX(), 1.44f);
    // 14.4 / 10 = 1.44, the inset that the text gets on both axes.
    EXPECT_FLOAT_EQ(text->GetY(), 1.44f);
    EXPECT_FLOAT_EQ(text->GetSpacing(), 1.44f);
    // The border adds its size of 1 on both sides: 150 + 2 = 152, starting at 0 - 1.
    EXPECT_FLOAT_EQ(box->GetBorderSprite()->GetWidth(), 152.0f);
    EXPECT_FLOAT_EQ(box->GetBorderSprite()->GetX(), -1.0f);
    // 14.4 / 25 is below one device pixel, so the cursor is one pixel wide.
    EXPECT_FLOAT_EQ(box->GetCursorSprite()->GetWidth(), 1.0f);
    EXPECT_FLOAT_EQ(box->GetCursorSprite()->GetHeight(), 14.4f);
    EXPECT_EQ(EditBoxEntries(), 1u) << "the box is a draw-list entry";
}

TEST_F(EditBoxCommands, TrueTypeDefaultBoxesStartInTheBuiltInFontWithoutInset)
{
    // Set before the box is made, because the test is about the font a box starts with.
    E::SetTrueTypeDefaultFonts(1);
    const uint32_t id = E::CreateEditBox();
    const cEditBoxWidget* box = Box(id);
    EXPECT_EQ(box->GetFontFlags(), cEditBoxWidget::kFontFlagDefaultTrueType);
    EXPECT_TRUE(box->GetTextBlock()->UsesTrueType());
    E::SetEditBoxPosition(id, 30.0f, 40.0f);
    // A bitmap font would be set in by a tenth of its size; here the text starts exactly at the
    // box position.
    EXPECT_FLOAT_EQ(box->GetTextBlock()->GetX(), 30.0f);
    EXPECT_FLOAT_EQ(box->GetTextBlock()->GetY(), 40.0f);
}

TEST_F(EditBoxCommands, SizesAndTextSizeKeepTheTextInsideTheBox)
{
    const uint32_t id = E::CreateEditBox();
    const cEditBoxWidget* box = Box(id);
    // The limit falls to 10 * 0.8 = 8, below the current 14.4, so the text shrinks. The cursor
    // height and the inset, 8 / 10, follow it.
    E::SetEditBoxSize(id, 100.0f, 10.0f);
    EXPECT_FLOAT_EQ(box->GetTextSize(), 8.0f);
    EXPECT_FLOAT_EQ(box->GetCursorSprite()->GetHeight(), 8.0f);
    EXPECT_FLOAT_EQ(box->GetTextBlock()->GetX(), 0.8f);

    // The limit is now 50 * 0.8 = 40, but resizing the box only ever lowers the text size in these
    // checks.
    E::SetEditBoxSize(id, 100.0f, 50.0f);
    EXPECT_FLOAT_EQ(box->GetTextSize(), 8.0f) << "a taller box keeps the text size";
    // Asking for more than the limit gives the limit, 40, and a negative size gives 0.
    E::SetEditBoxTextSize(id, 100.0f);
    EXPECT_FLOAT_EQ(box->GetTextSize(), 40.0f);
    E::SetEditBoxTextSize(id, -3.0f);
    EXPECT_FLOAT_EQ(box->GetTextSize(), 0.0f);

    // A size below the limit of 40, so that the cursor has a real height again before its width is
    // tested.
    E::SetEditBoxTextSize(id, 30.0f);
    E::SetEditBoxCursorWidth(id, 4.0f);
    EXPECT_FLOAT_EQ(box->GetCursorSprite()->GetWidth(), 4.0f);
    E::SetEditBoxCursorWidth(id, -4.0f);
    EXPECT_LT(box->GetCursorSprite()->GetWidth(), 0.001f) << "as thin as a sprite gets";
    E::SetEditBoxCursorWidth(id, 4.0f);
    // The width set by hand is replaced by 25 / 25 = 1.
    E::SetEditBoxTextSize(id, 25.0f);
    EXPECT_FLOAT_EQ(box->GetCursorSprite()->GetWidth(), 1.0f) << "a new text size sizes the cursor again";

    E::SetEditBoxBorderSize(id, -2.0f);
    EXPECT_EQ(box->GetBorderSize(), 0.0f);
    // With the border size held at 0, the border sprite is exactly as wide as the box.
    EXPECT_FLOAT_EQ(box->GetBorderSprite()->GetWidth(), 100.0f);
    E::SetEditBoxCursorBlinkTime(id, -1.0f);
    EXPECT_EQ(box->GetBlinkTime(), 0.0f);

    // Wrapping width: only multi-line or wrap mode 1.
    EXPECT_EQ(box->GetTextBlock()->GetMaxWidth(), 0.0f);
    E::SetEditBoxMultiLine(id, 1);
    // The text wraps five units short of the box width of 100.
    EXPECT_FLOAT_EQ(box->GetTextBlock()->GetMaxWidth(), 100.0f - 5.0f);
    // Multi-line goes off first, so that the wrap mode alone decides the next results: mode 2 sets
    // no width and mode 1 does.
    E::SetEditBoxMultiLine(id, 0);
    E::SetEditBoxWrapMode(id, 2);
    EXPECT_EQ(box->GetTextBlock()->GetMaxWidth(), 0.0f);
    E::SetEditBoxWrapMode(id, 1);
    EXPECT_FLOAT_EQ(box->GetTextBlock()->GetMaxWidth(), 95.0f);

    E::SetEditBoxDepth(id, 250);
    EXPECT_FLOAT_EQ(box->GetZ(), 0.025f);
    // The depth is passed on to the parts of the box, since they are drawn as separate sprites and
    // text.
    EXPECT_EQ(box->GetCursorSprite()->GetDepth(), 250);
    EXPECT_EQ(box->GetTextBlock()->GetDepth(), 250);
}

TEST_F(EditBoxCommands, CreationRefusesUsedIdsAndZero)
{
    E::CreateEditBox(5);
    E::SetEditBoxText(5, "kept");
    // The second creation is refused and leaves the existing box, with its text, as it was.
    E::CreateEditBox(5);
    EXPECT_EQ(LastError(), "Failed to add edit box 5 - ID already exists");
    EXPECT_EQ(Text(5), "kept");

    // Cleared so that the count near the end of this test covers only what follows.
    errors.clear();
    E::CreateEditBox(0);
    EXPECT_EQ(LastError(), "Failed to add edit box 0 - ID must be greater than 0");
    EXPECT_EQ(E::GetEditBoxExists(0), 0);

    // The box with the chosen ID 5 does not move the automatic numbering, which still begins at
    // 100001.
    EXPECT_EQ(E::CreateEditBox(), 100001u);
    EXPECT_EQ(E::GetEditBoxExists(100001), 1);
    E::DeleteEditBox(5);
    E::DeleteEditBox(5);  // silent
    EXPECT_EQ(E::GetEditBoxExists(5), 0);
    // The one message is the refusal of ID 0; neither deletion added another.
    EXPECT_EQ(errors.size(), 1u);
    // Only the automatic box is left, so deleting box 5 also took it out of the draw list.
    EXPECT_EQ(EditBoxEntries(), 1u);
}

TEST_F(EditBoxCommands, MissingBoxesAreReportedAndReadAsZero)
{
    E::SetEditBoxPosition(42, 1.0f, 2.0f);
    EXPECT_EQ(LastError(), "Edit box 42 does not exist");
    // The ID is unsigned, 4294967293 here, but the message prints it as signed.
    E::SetEditBoxText(uint32_t(-3), "x");
    EXPECT_EQ(LastError(), "Edit box -3 does not exist");
    EXPECT_EQ(E::GetEditBoxX(42), 0.0f);
    EXPECT_EQ(E::GetEditBoxChanged(42), 0);
    EXPECT_EQ(E::GetEditBoxLines(42), 0);
    // Cleared so that the message checked below must come from GetEditBoxText.
    errors.clear();
    char* empty = E::GetEditBoxText(42);
    // The caller releases the array even when the box is missing, so it must be a real, empty one.
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    E::FreeMemory(empty);
    EXPECT_EQ(LastError(), "Edit box 42 does not exist");

    // The box is looked up first: with the image missing too, only the box
    // is reported.
    errors.clear();
    // Neither box 42 nor image 77 exists, so the single message shows which lookup comes first.
    E::SetEditBoxFontImage(42, 77);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Edit box 42 does not exist");
    EXPECT_EQ(E::GetEditBoxExists(42), 0) << "asking is silent";
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(EditBoxCommands, FontCommandsReportMissingImagesAndFonts)
{
    const uint32_t id = E::CreateEditBox();
    cEditBoxWidget* box = Box(id);
    E::SetEditBoxFontImage(id, 77);
    EXPECT_EQ(LastError(), "Failed to set edit box font - Image 77 does not exist");
    E::SetEditBoxExtendedFontImage(id, 78);
    EXPECT_EQ(LastError(), "Failed to set edit box extended font - Image 78 does not exist");
    E::SetEditBoxFont(id, 79);
    EXPECT_EQ(LastError(), "Failed to set edit box font - Font 79 does not exist");
    EXPECT_FALSE(box->HasExtendedFontImage());

    const uint32_t image = E::LoadImage("ascii.png");
    E::SetEditBoxFontImage(id, image);
    EXPECT_EQ(box->GetTextBlock()->GetFontImage(), E::FindImageByID(image));
    // Image 0 is a request for the default font and not a missing image, so it raises no error.
    E::SetEditBoxFontImage(id, 0);
    EXPECT_EQ(box->GetTextBlock()->GetFontImage(), cEditBoxWidget::GetDefaultFontImage());
    E::SetEditBoxExtendedFontImage(id, image);
    EXPECT_TRUE(box->HasExtendedFontImage());
    E::SetEditBoxExtendedFontImage(id, 0);
    EXPECT_FALSE(box->HasExtendedFontImage());
    // The default image takes the place of the extended one, so the pointer is not null.
    // HasExtendedFontImage is what tells whether one was set.
    EXPECT_EQ(box->GetTextBlock()->GetExtendedFontImage(), cEditBoxWidget::GetDefaultFontImage());
    // Font 0 chooses the built-in TrueType font, unlike the unknown font 79, which is reported.
    E::SetEditBoxFont(id, 0);
    EXPECT_TRUE(box->GetTextBlock()->UsesTrueType());
    EXPECT_EQ(box->GetFontFlags(), 0u) << "the font flags stay as made";
}

TEST_F(EditBoxCommands, BorderAndBackgroundImagesByIdOrNone)
{
    const uint32_t id = E::CreateEditBox();
    const uint32_t image = E::LoadImage("ascii.png");
    E::SetEditBoxBorderImage(id, image);
    E::SetEditBoxBackgroundImage(id, image);
    EXPECT_EQ(Box(id)->GetBorderSprite()->GetImage(), E::FindImageByID(image));
    EXPECT_EQ(Box(id)->GetBackgroundSprite()->GetImage(), E::FindImageByID(image));
    // From here on no message is expected. Unlike the font commands, these two take an unknown
    // image, such as 12345, the same way as 0: the sprite loses its image in silence.
    errors.clear();
    E::SetEditBoxBorderImage(id, 12345);
    E::SetEditBoxBackgroundImage(id, 0);
    EXPECT_EQ(Box(id)->GetBorderSprite()->GetImage(), nullptr);
    EXPECT_EQ(Box(id)->GetBackgroundSprite()->GetImage(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditBoxCommands, FlagRules)
{
    const uint32_t id = E::CreateEditBox();
    const cEditBoxWidget* box = Box(id);
    struct Case {
        int value;
        bool on;       // flags on above 0
        bool onlyOne;  // password and the option flag: on only for 1
    };
    // The value 2 separates the two rules. The cases run on one box, so password and the option
    // flag, turned on by 1, are actively turned off by 2. The value -1 shows that not every
    // nonzero value means on.
    const Case cases[] = {{1, true, true}, {2, true, false}, {0, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        E::SetEditBoxActive(id, c.value);
        E::SetEditBoxVisible(id, c.value);
        E::SetEditBoxMultiLine(id, c.value);
        E::FixEditBoxToScreen(id, c.value);
        E::SetEditBoxFocus(id, c.value);
        E::SetEditBoxIsPassword(id, c.value);
        E::SetEditBoxOptionFlag(id, c.value);
        EXPECT_EQ(E::GetEditBoxActive(id), c.on ? 1 : 0) << c.value;
        EXPECT_EQ(E::GetEditBoxVisible(id), c.on ? 1 : 0) << c.value;
        EXPECT_EQ(box->GetMultiLine(), c.on) << c.value;
        EXPECT_EQ(box->GetFixedToScreen(), c.on) << c.value;
        // A box fixed to the screen must not move with the view, so this flag is the opposite of
        // the one set.
        EXPECT_EQ(box->GetCursorSprite()->GetFollowsView(), !c.on) << c.value;
        EXPECT_EQ(E::GetEditBoxHasFocus(id), c.on ? 1 : 0) << c.value;
        EXPECT_EQ(box->GetPassword(), c.onlyOne) << c.value;
        EXPECT_EQ(box->GetOptionFlag(), c.onlyOne) << c.value;
    }
}

TEST_F(EditBoxCommands, TextAndCursorPosition)
{
    const uint32_t id = E::CreateEditBox();
    E::SetEditBoxText(id, "h\xC3\xA9llo");
    // Setting the text also moves the cursor to its end.
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 5) << "characters, not bytes";
    // Positions are held between 0 and the number of characters, so 99 becomes 5 and -4 becomes 0.
    E::SetEditBoxCursorPosition(id, 99);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 5);
    E::SetEditBoxCursorPosition(id, -4);
    EXPECT_EQ(E::GetEditBoxCursorPosition(id), 0);
    // Text that is not UTF-8 is taken as Windows-1252.
    E::SetEditBoxText(id, "caf\xE9");
    EXPECT_EQ(Text(id), "caf\xC3\xA9");
    E::SetEditBoxText(id, nullptr);
    EXPECT_EQ(Text(id), "");
}

TEST_F(EditBoxCommands, DeletingTheFocusedBoxLeavesNoFocusedBox)
{
    const uint32_t first = E::CreateEditBox();
    const uint32_t second = E::CreateEditBox();
    E::SetEditBoxFocus(first, 1);
    // Focusing the second box does not take the focus from the first, which is why one is left to
    // find after the deletion.
    E::SetEditBoxFocus(second, 1);
    E::DeleteEditBox(second);
    // The static pointer is cleared and does not move on to the first box, while GetCurrentEditBox
    // still finds that box by its own focus.
    EXPECT_EQ(cEditBoxWidget::GetFocusedBox(), nullptr);
    EXPECT_EQ(E::GetCurrentEditBox(), first) << "the other box keeps its focus";
    E::DeleteEditBox(first);
    // 0 can stand for no box because creation refuses it as an ID.
    EXPECT_EQ(E::GetCurrentEditBox(), 0u);
    EXPECT_EQ(EditBoxEntries(), 0u);
}

TEST_F(EditBoxCommands, TheResetDeletesEveryBox)
{
    // One box with a chosen ID and one with an automatic ID, so that both kinds are covered by the
    // reset.
    E::CreateEditBox(3);
    const uint32_t automatic = E::CreateEditBox();
    E::SetEditBoxFocus(3, 1);
    EditBoxHooks::DeleteAllEditBoxes();
    EXPECT_EQ(E::GetEditBoxExists(3), 0);
    EXPECT_EQ(E::GetEditBoxExists(automatic), 0);
    EXPECT_EQ(cEditBoxWidget::GetFocusedBox(), nullptr);
    // A box is known in several places: by its ID, in the draw list, in the focus pointer and in
    // the widgets' own list. The reset has to clear them all, or one would keep pointing at a
    // destroyed box.
    EXPECT_EQ(EditBoxEntries(), 0u);
    EXPECT_EQ(cEditBoxWidget::FirstBox(), nullptr) << "every box was destroyed";
    // The automatic numbering starts again after the reset, so the first ID is given out a second
    // time.
    EXPECT_EQ(E::CreateEditBox(), 100001u);
}

} // namespace
