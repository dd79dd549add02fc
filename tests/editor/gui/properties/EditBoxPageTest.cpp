// The "Edit Box" page over a real edit box entity: position, size and text
// in the engine box, the settings through the entity, colours drawn, and
// the undo steps.

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/properties/PageValues.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityEditBox.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/properties/PagesFixture.h"

namespace {

using E = EngineCommands;
using zntest::PagesTest;

// Packs a colour into the variant that the page's colour properties take in Edit();
// PageValues::ColourFrom is the way back when a test reads one from the grid.
wxVariant Colour(int red, int green, int blue)
{
    return PageValues::ColourValue(red, green, blue);
}

class EditBoxPageTest : public PagesTest {
protected:
    // The base SetUp has to run first, because manager() and Show() work on the window it builds.
    // A null box fails the ASSERT, which keeps GetEngineId() from being called on it and makes
    // gtest skip the test body.
    void SetUp() override
    {
        PagesTest::SetUp();
        box = manager().CreateEditBoxEntity(20, 30, "typed");
        ASSERT_NE(box, nullptr);
        id = box->GetEngineId();
        Show(box);
    }

    // Creating the box in SetUp adds nothing here: the first edit of a test brings the count to 1,
    // so tests can compare with absolute numbers.
    size_t UndoSteps() { return manager().GetHistory().GetUndoQueue().size(); }

    // Made by the manager and not deleted here. The reopening test looks its entity up again
    // instead of going on with this pointer.
    cEntityEditBox* box = nullptr;
    std::uint32_t id = 0;
};

// The order matters because page->properties is addressed by index. The array below is therefore
// compared position by position, and a failure prints the index that differs.
TEST_F(EditBoxPageTest, ThePageHoldsItsPropertiesInItsHandlersOrder)
{
    const PropertyPageInfo* page = inspector()->GetPages()[2].get();
    EXPECT_EQ(page->name, "Edit Box");
    ASSERT_EQ(page->properties.size(), 26u);
    const char* const order[] = {"Edit Box ID", "Name", "Text", "Position", "Size", "Depth", "Text Size",
                                 "Text Colour", "Background Colour", "Background Alpha", "Border Colour",
                                 "Border Alpha", "Border Size", "Maximum Characters", "Maximum Lines", "Multi Line",
                                 "Password", "Cursor Colour", "Cursor Width", "Wrap Mode", "Dynamic Res.",
                                 "Fix To Screen", "A", "B", "C", "D"};
    for (size_t i = 0; i < 26; ++i)
        EXPECT_EQ(page->properties[i]->GetName(), order[i]) << i;
    // The two lists are ordered differently: index 3 is "Position" in properties but "Dynamic
    // Res." in enableList, so an index from one must not be used in the other.
    EXPECT_EQ(page->enableList[3]->GetName(), "Dynamic Res.") << "grid order";
    EXPECT_TRUE(page->readOnly.empty());
    // The id is shown but can't be edited, although readOnly is empty: the property itself is
    // disabled while the box is selected.
    EXPECT_FALSE(Prop("Edit Box ID")->IsEnabled());
    EXPECT_EQ(Prop("Edit Box ID")->GetValue().GetLong(), long(id));
}

TEST_F(EditBoxPageTest, WithNothingSelectedEverythingButTheTextIsReset)
{
    // Fills the page from the box first. Without shown contents to begin with, the later check
    // that "typed" stays would prove nothing.
    Refresh();
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "typed");
    manager().ClearSelection();
    inspector()->EnableCurrentPage(false);
    for (const char* name : {"Edit Box ID", "Depth", "Text Size", "Background Alpha", "Border Alpha", "Border Size",
                             "Maximum Characters", "Maximum Lines", "Cursor Width"})
        EXPECT_EQ(Prop(name)->GetValue().GetLong(), 0) << name;
    EXPECT_EQ(Prop("Name")->GetValueAsString(), "");
    EXPECT_EQ(PageValues::PairFrom(Prop("Size")->GetValue()), wxSize(0, 0));
    EXPECT_EQ(PageValues::ColourFrom(Prop("Background Colour")->GetValue()), wxColour(0, 0, 0));
    EXPECT_FALSE(Prop("Password")->GetValue().GetBool());
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "typed") << "the text keeps the last shown contents";
    for (wxPGProperty* property : inspector()->GetPages()[2]->enableList)
        EXPECT_FALSE(property->IsEnabled()) << property->GetName();
}

TEST_F(EditBoxPageTest, ASecondBoxShowsItsOwnTextAndStrings)
{
    // Custom strings count from 0 and the page letters them: 0 is "A", 1 is "B", 2 is "C".
    box->SetCustomString(0, "first");
    box->SetTextSize(14.4f);
    cEntityEditBox* second = manager().CreateEditBoxEntity(100, 150, "other");
    second->SetCustomString(1, "second");
    // The first box is shown before the second so that the page holds its values. "A" then has to
    // change from "first" to empty, which catches a string left over from the previous selection.
    Show(box);
    EXPECT_EQ(Prop("Text Size")->GetValue().GetLong(), 14) << "14.4 is shown as 14";
    Show(second);
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "other");
    EXPECT_EQ(Prop("A")->GetValueAsString(), "");
    EXPECT_EQ(Prop("B")->GetValueAsString(), "second");
    EXPECT_EQ(PageValues::PairFrom(Prop("Position")->GetValue()), wxSize(100, 150));
    // No size is given on creation, so this is the size a new edit box starts with.
    EXPECT_EQ(PageValues::PairFrom(Prop("Size")->GetValue()), wxSize(300, 100));
}

// Four edits make undo steps, in this order: size, position, depth 10000, depth 1. The undos at
// the end take them back from the newest.
TEST_F(EditBoxPageTest, PositionSizeAndDepthAreUndoSteps)
{
    Edit("Size", PageValues::PairValue(200, 40));
    EXPECT_FLOAT_EQ(E::GetEditBoxWidth(id), 200);
    EXPECT_FLOAT_EQ(E::GetEditBoxHeight(id), 40);
    EXPECT_EQ(UndoSteps(), 1u);
    Edit("Position", PageValues::PairValue(5, 6));
    EXPECT_FLOAT_EQ(E::GetEditBoxX(id), 5);
    EXPECT_FLOAT_EQ(E::GetEditBoxY(id), 6);
    // Depth is limited at both ends: 12000 is stored as 10000 here, and the negative value below
    // ends as 1.
    Edit("Depth", wxVariant(12000L));
    EXPECT_EQ(box->GetDepth(), 10000);
    Edit("Depth", wxVariant(-3L));
    EXPECT_EQ(box->GetDepth(), 1) << "-3 reaches the box as 0, which it stores as 1";
    EXPECT_EQ(UndoSteps(), 4u);
    Edit("Text Size", wxVariant(14L));
    EXPECT_FLOAT_EQ(box->GetTextSize(), 14.0f);
    // The text size reached the box, but the count is still 4: this edit can't be undone, and the
    // undos below skip it.
    EXPECT_EQ(UndoSteps(), 4u);
    // Three undos take back both depth edits and the position, so x is 20 again while the width is
    // still the edited 200. Only the fourth reaches the size edit and restores 300 by 100.
    for (int i = 0; i < 3; ++i)
        manager().Undo();
    EXPECT_FLOAT_EQ(E::GetEditBoxWidth(id), 200);
    EXPECT_FLOAT_EQ(E::GetEditBoxX(id), 20);
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetEditBoxWidth(id), 300);
    EXPECT_FLOAT_EQ(E::GetEditBoxHeight(id), 100);
}

TEST_F(EditBoxPageTest, AlphasKeepTheirColoursAndColoursTheirAlphas)
{
    // An empty text leaves no glyphs that could cover the sampled pixel.
    Edit("Text", wxVariant(""));
    Edit("Background Colour", Colour(0, 0, 255));
    // The border is drawn under the whole box.
    Edit("Border Colour", Colour(0, 255, 0));
    // Each call renders a new frame, so it sees the edits made before it. The point lies well
    // within the box, which covers x 20 to 320 and y 30 to 130, away from its edges.
    auto inside = [&] { return RenderAndRead().colourAt(120, 80); };
    EXPECT_EQ(inside().b, 255);
    EXPECT_LT(inside().r, 40);
    Edit("Background Alpha", wxVariant(0L));
    EXPECT_EQ(box->GetBackgroundBlue(), 255) << "the colour stays";
    EXPECT_EQ(box->GetBackgroundAlpha(), 0);
    // One frame is kept for both checks. With the blue background at alpha 0, the pixel should
    // turn from blue to the green of the border.
    const zntest::Rgba through = inside();
    EXPECT_GT(through.g, 200) << "the border under it shows through";
    EXPECT_LT(through.b, 40);
    // The background is invisible at this point, so the new colour can only be read from the
    // entity. Raising the alpha to 255 afterwards shows that red was stored meanwhile.
    Edit("Background Colour", Colour(255, 0, 0));
    EXPECT_EQ(box->GetBackgroundRed(), 255);
    EXPECT_EQ(box->GetBackgroundAlpha(), 0) << "the alpha stays";
    Edit("Background Alpha", wxVariant(255L));
    EXPECT_EQ(inside().r, 255);
    EXPECT_LT(inside().b, 40);

    // 128 is neither end of the range, so a colour edit that reset the alpha to 0 or 255 would be
    // noticed.
    Edit("Border Alpha", wxVariant(128L));
    EXPECT_EQ(box->GetBorderGreen(), 255);
    EXPECT_EQ(box->GetBorderAlpha(), 128);
    Edit("Border Colour", Colour(1, 2, 3));
    EXPECT_EQ(box->GetBorderAlpha(), 128);
}

TEST_F(EditBoxPageTest, EverySettingReachesTheBox)
{
    // The three channels differ, so swapping red and blue on the way to the box would fail the
    // checks.
    Edit("Text Colour", Colour(9, 8, 7));
    EXPECT_EQ(box->GetTextRed(), 9);
    EXPECT_EQ(box->GetTextBlue(), 7);
    Edit("Cursor Colour", Colour(4, 5, 6));
    EXPECT_EQ(box->GetCursorGreen(), 5);
    Edit("Border Size", wxVariant(6L));
    EXPECT_FLOAT_EQ(box->GetBorderSize(), 6);
    Edit("Cursor Width", wxVariant(4L));
    EXPECT_FLOAT_EQ(box->GetCursorWidth(), 4);
    Edit("Maximum Characters", wxVariant(12L));
    EXPECT_EQ(box->GetMaxCharacters(), 12);
    Edit("Maximum Lines", wxVariant(3L));
    EXPECT_EQ(box->GetMaxLines(), 3);
    for (const char* name : {"Multi Line", "Password", "Wrap Mode", "Fix To Screen"})
        Edit(name, wxVariant(true));
    EXPECT_TRUE(box->GetMultiLine());
    EXPECT_TRUE(box->GetPasswordMode());
    EXPECT_TRUE(box->GetCursorWrap());
    EXPECT_TRUE(box->GetFixToScreen());
    Edit("C", wxVariant("see"));
    EXPECT_EQ(box->GetCustomString(2), "see");
    Edit("Name", wxVariant("entry"));
    EXPECT_EQ(box->GetName(), "entry");
    // The value typed is four characters, with a backslash and an n in the middle. The page turns
    // that pair into a real line break, so the engine holds three characters.
    Edit("Text", wxVariant("a\\nb"));
    EXPECT_EQ(TakeEngineText(E::GetEditBoxText(id)), "a\nb");
    // Up to here the checks read the box and the engine. Refreshing loads the page from the entity
    // again, so the last two cover the opposite direction.
    Refresh();
    EXPECT_EQ(Prop("Maximum Lines")->GetValue().GetLong(), 3);
    EXPECT_EQ(PageValues::ColourFrom(Prop("Cursor Colour")->GetValue()), wxColour(4, 5, 6));
}

// The numbers and colours differ from one property to the next, so a value saved or loaded under
// the wrong setting shows up as a mismatch.
TEST_F(EditBoxPageTest, EditsSurviveSavingAndReopening)
{
    Edit("Name", wxVariant("login"));
    Edit("Text", wxVariant("user"));
    Edit("Position", PageValues::PairValue(11, 22));
    Edit("Size", PageValues::PairValue(150, 40));
    Edit("Depth", wxVariant(42L));
    Edit("Text Size", wxVariant(20L));
    Edit("Text Colour", Colour(1, 2, 3));
    Edit("Background Colour", Colour(4, 5, 6));
    Edit("Background Alpha", wxVariant(7L));
    Edit("Border Colour", Colour(8, 9, 10));
    Edit("Border Alpha", wxVariant(11L));
    Edit("Border Size", wxVariant(3L));
    Edit("Maximum Characters", wxVariant(30L));
    Edit("Maximum Lines", wxVariant(2L));
    Edit("Password", wxVariant(true));
    Edit("Cursor Colour", Colour(12, 13, 14));
    Edit("Cursor Width", wxVariant(2L));
    Edit("Wrap Mode", wxVariant(true));
    Edit("A", wxVariant("ay"));
    SaveAndReopen();
    // The entity is fetched by index from the reopened project, and the cast checks that it came
    // back as an edit box and not as another kind.
    auto* reopened = dynamic_cast<cEntityEditBox*>(EntityAt(0));
    ASSERT_NE(reopened, nullptr);
    // The page is filled from the loaded entity, so the checks below cover both the saved file and
    // the way the page reads it.
    Show(reopened);
    EXPECT_EQ(Prop("Name")->GetValueAsString(), "login");
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "user");
    EXPECT_EQ(PageValues::PairFrom(Prop("Position")->GetValue()), wxSize(11, 22));
    EXPECT_EQ(PageValues::PairFrom(Prop("Size")->GetValue()), wxSize(150, 40));
    EXPECT_EQ(Prop("Depth")->GetValue().GetLong(), 42);
    EXPECT_EQ(Prop("Text Size")->GetValue().GetLong(), 20);
    EXPECT_EQ(PageValues::ColourFrom(Prop("Text Colour")->GetValue()), wxColour(1, 2, 3));
    EXPECT_EQ(PageValues::ColourFrom(Prop("Background Colour")->GetValue()), wxColour(4, 5, 6));
    EXPECT_EQ(Prop("Background Alpha")->GetValue().GetLong(), 7);
    EXPECT_EQ(PageValues::ColourFrom(Prop("Border Colour")->GetValue()), wxColour(8, 9, 10));
    EXPECT_EQ(Prop("Border Alpha")->GetValue().GetLong(), 11);
    EXPECT_EQ(Prop("Border Size")->GetValue().GetLong(), 3);
    EXPECT_EQ(Prop("Maximum Characters")->GetValue().GetLong(), 30);
    EXPECT_EQ(Prop("Maximum Lines")->GetValue().GetLong(), 2);
    EXPECT_TRUE(Prop("Password")->GetValue().GetBool());
    EXPECT_EQ(PageValues::ColourFrom(Prop("Cursor Colour")->GetValue()), wxColour(12, 13, 14));
    EXPECT_EQ(Prop("Cursor Width")->GetValue().GetLong(), 2);
    EXPECT_TRUE(Prop("Wrap Mode")->GetValue().GetBool());
    EXPECT_EQ(Prop("A")->GetValueAsString(), "ay");
}

}  // namespace
