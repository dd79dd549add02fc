// The "Text" page over a real text entity: its values read from the engine
// text, each edit written into it, typed line breaks, the font choices
// that follow the media library's font list, and the undo steps.

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/media/MediaFont.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityText.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/properties/PagesFixture.h"

namespace {

using E = EngineCommands;
using zntest::PagesTest;

// Tests the inspector's second page against one text entity that SetUp creates and shows. Values
// go in through Edit, or straight into the engine followed by Refresh, and are read back from the
// grid, the entity and the engine. The font choices depend on two globals, MediaFontList and
// FontListChanged, which SetUp resets so that no test sees another's fonts. Fonts a test puts in
// the list are deleted by TearDown, so the list must be complete again when the test ends.
class TextPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // List and flag are global. They are reset before the text is shown, so the Font property
        // starts with Default as its one choice.
        MediaFontList.clear();
        FontListChanged = false;
        text = manager().CreateTextEntity(40, 50, "Hello");
        ASSERT_NE(text, nullptr);
        id = text->GetEngineId();
        Show(text);
    }

    void TearDown() override
    {
        // Each entry is taken to own its engine font. An entry removed from the list and not put
        // back would leave its font loaded.
        for (const MediaFont& font : MediaFontList)
            E::DeleteFont(static_cast<std::uint32_t>(font.fontId));
        MediaFontList.clear();
        PagesTest::TearDown();
    }

    // Reads the string from the engine, not from the entity or the grid, so it shows what the text
    // is drawn from.
    std::string EngineString() { return TakeEngineText(E::GetTextString(id)); }
    size_t UndoSteps() { return manager().GetHistory().GetUndoQueue().size(); }

    cEntityText* text = nullptr;
    std::uint32_t id = 0;
};

TEST_F(TextPageTest, ThePageHoldsSeventeenPropertiesInItsHandlersOrder)
{
    // Index 1 is the Text page. As on the sprite page, properties follows the handlers and
    // enableList the grid: Font is twelfth in the first and fourth in the second.
    const PropertyPageInfo* page = inspector()->GetPages()[1].get();
    EXPECT_EQ(page->name, "Text");
    ASSERT_EQ(page->properties.size(), 17u);
    const char* const order[] = {"Text ID",   "Name",   "Text",         "Position", "Size", "Depth",
                                 "Angle",     "Alignment", "Colour",    "Alpha",    "Dynamic Res.", "Font",
                                 "Fix To Screen", "A",  "B",            "C",        "D"};
    for (size_t i = 0; i < 17; ++i)
        EXPECT_EQ(page->properties[i]->GetName(), order[i]) << i;
    ASSERT_EQ(page->enableList.size(), 17u);
    EXPECT_EQ(page->enableList[3]->GetName(), "Font") << "grid order";
    // No property is marked read-only on this page. Text ID is disabled all the same, so an empty
    // list does not mean that each property can be edited.
    EXPECT_TRUE(page->readOnly.empty());
    EXPECT_EQ(inspector()->fontProperty, Prop("Font"));
    EXPECT_NE(dynamic_cast<wxLongStringPropertyEx*>(Prop("Text")), nullptr);
    EXPECT_FALSE(Prop("Text ID")->IsEnabled()) << "disabled whenever the page is enabled";
    EXPECT_EQ(Prop("Alignment")->GetChoices().GetLabel(1), "Centre");
}

TEST_F(TextPageTest, WithNothingSelectedThePageShowsItsBlankValuesDisabled)
{
    manager().ClearSelection();
    inspector()->EnableCurrentPage(false);
    EXPECT_EQ(Prop("Text ID")->GetValue().GetLong(), 0);
    EXPECT_EQ(Prop("Name")->GetValueAsString(), "");
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "");
    // Blank values are not all zero: Depth shows 5000 and Font shows Default, while the id and the
    // colour go to 0.
    EXPECT_EQ(Prop("Depth")->GetValue().GetLong(), 5000);
    EXPECT_EQ(PageValues::ColourFrom(Prop("Colour")->GetValue()), wxColour(0, 0, 0));
    EXPECT_EQ(Prop("Font")->GetValueAsString(), "Default");
    for (wxPGProperty* property : inspector()->GetPages()[1]->enableList)
        EXPECT_FALSE(property->IsEnabled()) << property->GetName();
    EXPECT_TRUE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN));
}

TEST_F(TextPageTest, TheRefreshShowsTheEngineText)
{
    E::SetTextColor(id, 10, 20, 30, 40);
    E::SetTextSize(id, 32.7f);
    // Alignment is stored as a number and shown as a label; 2 is Right, 1 is Centre.
    text->SetAlignment(2);
    text->SetCustomString(3, "dee");
    Refresh();
    EXPECT_EQ(Prop("Text ID")->GetValue().GetLong(), long(id));
    EXPECT_EQ(Prop("Name")->GetValueAsString(), wxString::FromUTF8(text->GetName()));
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "Hello");
    EXPECT_EQ(PageValues::PairFrom(Prop("Position")->GetValue()), wxSize(40, 50));
    // The expected value is taken from the engine and cut to a long, so 32.7 shows as 32 if the
    // engine keeps the size as given.
    EXPECT_EQ(Prop("Size")->GetValue().GetLong(), long(E::GetTextSize(id))) << "truncated";
    EXPECT_EQ(Prop("Depth")->GetValue().GetLong(), 5000);
    EXPECT_EQ(Prop("Alignment")->GetValueAsString(), "Right");
    EXPECT_EQ(PageValues::ColourFrom(Prop("Colour")->GetValue()), wxColour(10, 20, 30));
    EXPECT_EQ(Prop("Alpha")->GetValue().GetLong(), 40);
    EXPECT_EQ(Prop("D")->GetValueAsString(), "dee");
}

TEST_F(TextPageTest, ATypedBackslashNIsALineBreakAndARealOnePassesUnchanged)
{
    // In the source this is four characters: a, backslash, n, b. The engine must receive three,
    // with a real line break in the middle.
    Edit("Text", wxVariant("a\\nb"));
    EXPECT_EQ(EngineString(), "a\nb");
    // Measured before the text is replaced. Two lines should be about twice as high as one; the
    // factor 1.5 leaves room for line spacing.
    const float twoLines = E::GetTextTotalHeight(id);
    Edit("Text", wxVariant("ab"));
    EXPECT_GT(twoLines, E::GetTextTotalHeight(id) * 1.5f) << "two lines are drawn";
    // Mixes a real line break and a typed one. Both must end up as the same character.
    Edit("Text", wxVariant("first\nsecond\\nthird"));
    EXPECT_EQ(EngineString(), "first\nsecond\nthird");
    // Replacing the typed break must not damage characters that take several bytes in UTF-8, here
    // two for ü and ß and three for the euro sign.
    Edit("Text", wxVariant(wxString::FromUTF8("Grüße \\n€")));
    EXPECT_EQ(EngineString(), "Grüße \n€");
    Refresh();
    EXPECT_EQ(Prop("Text")->GetValueAsString(), wxString::FromUTF8("Grüße \n€"));
}

TEST_F(TextPageTest, ColourKeepsTheAlphaAndDepthIsClamped)
{
    E::SetTextColorAlpha(id, 100);
    wxVariant colour;
    colour << wxColour(200, 100, 50);
    Edit("Colour", colour);
    EXPECT_EQ(E::GetTextColorRed(id), 200u);
    EXPECT_EQ(E::GetTextColorGreen(id), 100u);
    EXPECT_EQ(E::GetTextColorBlue(id), 50u);
    EXPECT_EQ(E::GetTextColorAlpha(id), 100u);
    Edit("Alpha", wxVariant(30L));
    EXPECT_EQ(E::GetTextColorAlpha(id), 30u);
    EXPECT_EQ(E::GetTextColorRed(id), 200u);

    // A text takes the lower limit 0 as it is, whereas a sprite turns it into 1.
    Edit("Depth", wxVariant(-5L));
    EXPECT_EQ(E::GetTextDepth(id), 0);
    Edit("Depth", wxVariant(20000L));
    EXPECT_EQ(E::GetTextDepth(id), 10000);
    EXPECT_EQ(UndoSteps(), 0u) << "a text's depth edit is no undo step";
}

TEST_F(TextPageTest, PositionSizeAndAngleAreOneUndoStepEach)
{
    Edit("Position", PageValues::PairValue(70, 80));
    EXPECT_FLOAT_EQ(E::GetTextX(id), 70);
    EXPECT_FLOAT_EQ(E::GetTextY(id), 80);
    Edit("Size", wxVariant(20L));
    EXPECT_FLOAT_EQ(E::GetTextSize(id), 20);
    Edit("Angle", wxVariant(12.5));
    // The angle is kept in two places: the entity stores it, and the engine holds it for each
    // character. Character 0 stands for the drawn text.
    EXPECT_FLOAT_EQ(text->GetStoredAngle(), 12.5f);
    EXPECT_FLOAT_EQ(E::GetTextCharAngle(id, 0), 12.5f);
    EXPECT_EQ(UndoSteps(), 3u);
    for (const char* name : {"Fix To Screen"})
        Edit(name, wxVariant(true));
    Edit("Alignment", wxVariant(1L));
    EXPECT_EQ(UndoSteps(), 3u);
    // Fix To Screen and Alignment left no step, so the three undos go back through angle, size and
    // position in that order.
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetTextCharAngle(id, 0), 0);
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetTextSize(id), 48);
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetTextX(id), 40);
}

TEST_F(TextPageTest, AlignmentMovesTheDrawnText)
{
    E::SetTextSize(id, 30);
    Edit("Position", PageValues::PairValue(160, 100));
    // Counts dark pixels from the left edge of the screen up to x 160, where the text is anchored.
    // A pixel counts as ink if red, green and blue are all below 100, which needs a light
    // background.
    auto inkLeftOfAnchor = [&] {
        const zntest::PixelReadback frame = RenderAndRead();
        return frame.count(0, 100, 160, 130, [](zntest::Rgba c) { return c.r < 100 && c.g < 100 && c.b < 100; });
    };
    EXPECT_EQ(inkLeftOfAnchor(), 0) << "left aligned: everything right of x";
    Edit("Alignment", wxVariant(2L));
    EXPECT_EQ(text->GetAlignment(), 2);
    // More than 20 pixels are asked for, so a few stray dark ones would not pass as text.
    EXPECT_GT(inkLeftOfAnchor(), 20) << "right aligned: the text ends at x";
}

TEST_F(TextPageTest, FontChoicesFollowTheMediaFontListAfterItChanged)
{
    wxPGProperty* font = Prop("Font");
    EXPECT_EQ(font->GetChoices().GetCount(), 1u);
    const char* const files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};
    for (const char* file : files) {
        MediaFont entry;
        entry.path = file;
        // Turns the path into the bare name, for example DejaVuSansMono, which is the label
        // expected among the choices.
        entry.name = wxString(file).AfterLast('/').BeforeLast('.');
        entry.fontId = static_cast<int>(E::LoadFont((std::string("raw:") + file).c_str()));
        // The test needs both font files on the machine. An id of 0 counts as not loaded and ends
        // the test with the file's path.
        ASSERT_NE(entry.fontId, 0) << file;
        MediaFontList.push_back(entry);
    }
    Refresh();
    EXPECT_EQ(font->GetChoices().GetCount(), 1u) << "the list has not said it changed";
    // The page rebuilds the choices when this flag is set, not when the list's length differs.
    // Code that changes the list has to set it, or the page keeps showing the old fonts.
    FontListChanged = true;
    Refresh();
    EXPECT_FALSE(FontListChanged) << "the page clears the flag";
    ASSERT_EQ(font->GetChoices().GetCount(), 3u);
    EXPECT_EQ(font->GetChoices().GetLabel(0), "Default");
    // A choice's value is its index in MediaFontList, with -1 for the engine's default font.
    // Default comes first, so the label at place 2 has the value 1.
    EXPECT_EQ(font->GetChoices().GetValue(0), -1);
    EXPECT_EQ(font->GetChoices().GetLabel(2), "DejaVuSansMono");
    EXPECT_EQ(font->GetChoices().GetValue(2), 1);
    EXPECT_EQ(font->GetValueAsString(), "Default");

    // Eight narrow letters make the fonts easy to tell apart: a monospaced font gives the i as
    // much room as any other letter.
    E::SetTextString(id, "iiiiiiii");
    const float defaultWidth = E::GetTextTotalWidth(id);
    Edit("Font", wxVariant(1L));
    EXPECT_EQ(text->GetFont(), 1);
    EXPECT_GT(E::GetTextTotalWidth(id), defaultWidth * 1.3f) << "a monospaced i is wider";
    Edit("Font", wxVariant(-1L));
    EXPECT_EQ(text->GetFont(), -1);
    EXPECT_FLOAT_EQ(E::GetTextTotalWidth(id), defaultWidth) << "the engine's default font again";

    // The list shrank after the choices were built: the index is kept, the
    // engine text's font is not changed.
    Edit("Font", wxVariant(1L));
    const float monoWidth = E::GetTextTotalWidth(id);
    // Keeps the entry with its font id, so it can be put back at the end for TearDown to delete.
    const MediaFont gone = MediaFontList.back();
    MediaFontList.pop_back();
    // The list now has one entry, so index 1 lies past its end and must not be used to read it.
    Edit("Font", wxVariant(1L));
    EXPECT_EQ(text->GetFont(), 1);
    EXPECT_FLOAT_EQ(E::GetTextTotalWidth(id), monoWidth);
    MediaFontList.push_back(gone);
}

TEST_F(TextPageTest, OutsideTheBaseAnAutomaticTextLocksPositionAndSize)
{
    ShowResolution(800, 600);
    Refresh();
    EXPECT_FALSE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(Prop("Dynamic Res.")->GetValue().GetBool());
    EXPECT_FALSE(Prop("Position")->IsEnabled());
    EXPECT_FALSE(Prop("Size")->IsEnabled());
    EXPECT_TRUE(Prop("Angle")->IsEnabled());
    // Turned off at 800 x 600, the setting also makes the 640 x 480 layout manual. The locks on
    // the page follow with the next refresh.
    Edit("Dynamic Res.", wxVariant(false));
    EXPECT_FALSE(text->GetAutoLayout(800, 600));
    EXPECT_FALSE(text->GetAutoLayout(640, 480));
    Refresh();
    EXPECT_TRUE(Prop("Position")->IsEnabled());
    EXPECT_FALSE(Prop("Dynamic Res.")->GetValue().GetBool());
}

TEST_F(TextPageTest, EditsSurviveSavingAndReopening)
{
    Edit("Name", wxVariant("title"));
    // Typed as a backslash and an n, stored as a real line break. Reading one and two on separate
    // lines below shows that the break survives the project file.
    Edit("Text", wxVariant("one\\ntwo"));
    Edit("Position", PageValues::PairValue(12, 34));
    Edit("Size", wxVariant(30L));
    Edit("Depth", wxVariant(77L));
    Edit("Angle", wxVariant(45.0));
    Edit("Alignment", wxVariant(1L));
    wxVariant colour;
    colour << wxColour(9, 8, 7);
    Edit("Colour", colour);
    Edit("Alpha", wxVariant(66L));
    Edit("Fix To Screen", wxVariant(true));
    Edit("B", wxVariant("bee"));
    SaveAndReopen();
    // The reopened scene's first entity is looked up again, since text still refers to the one
    // created in SetUp. A different kind of entity would give null and end the test.
    auto* reopened = dynamic_cast<cEntityText*>(EntityAt(0));
    ASSERT_NE(reopened, nullptr);
    Show(reopened);
    EXPECT_EQ(Prop("Name")->GetValueAsString(), "title");
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "one\ntwo");
    EXPECT_EQ(PageValues::PairFrom(Prop("Position")->GetValue()), wxSize(12, 34));
    EXPECT_EQ(Prop("Size")->GetValue().GetLong(), 30);
    EXPECT_EQ(Prop("Depth")->GetValue().GetLong(), 77);
    EXPECT_DOUBLE_EQ(Prop("Angle")->GetValue().GetDouble(), 45.0);
    EXPECT_EQ(Prop("Alignment")->GetValueAsString(), "Centre");
    EXPECT_EQ(PageValues::ColourFrom(Prop("Colour")->GetValue()), wxColour(9, 8, 7));
    EXPECT_EQ(Prop("Alpha")->GetValue().GetLong(), 66);
    EXPECT_TRUE(Prop("Fix To Screen")->GetValue().GetBool());
    EXPECT_EQ(Prop("B")->GetValueAsString(), "bee");
}

}  // namespace
