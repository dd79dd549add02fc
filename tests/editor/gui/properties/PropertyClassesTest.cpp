// The inspector's property classes: the dialog-string property opening the
// particle keys dialog and the image chooser for the selected entity, the
// long-string dialog holding the keyboard, and the value properties (point,
// font data, folders, arrays of doubles) with their class registration.

#include <gtest/gtest.h>

#include <wx/dirdlg.h>
#include <wx/fontdlg.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "editor/EditorState.h"
#include "editor/properties/ArrayDoubleProperty.h"
#include "editor/properties/DirsProperty.h"
#include "editor/properties/FontDataProperty.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/properties/ParticlesDialog.h"
#include "editor/properties/PropertyWrappers.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/editor/gui/properties/InspectorFixture.h"

namespace {

using zntest::ClickButton;
using zntest::ExpectModalAnswer;
using zntest::InspectorTest;
using zntest::PageLog;
using zntest::Pump;
using zntest::TestProperty;

// Puts one page with the dialog properties into the inspector and logs the changes it reports. The
// tests choose an entity, press a property's editor button, answer the dialog from a hook, then
// check the entity, the log and the keyboard flags.
class DialogPropertyTest : public InspectorTest {
protected:
    void SetUp() override
    {
        InspectorTest::SetUp();
        page = zntest::AddTestPage(inspector(), "Particles",
                                   {{TestProperty::kDialogString, "Image"},
                                    {TestProperty::kDialogString, "Image Up"},
                                    {TestProperty::kDialogString, "Image Down"},
                                    {TestProperty::kDialogString, "Colour keys"},
                                    {TestProperty::kDialogString, "Scale keys"},
                                    {TestProperty::kDialogString, "Forces"},
                                    {TestProperty::kLongString, "Text"}},
                                   &log);
        // The page has to be current before Select runs, because Select enables whichever page is
        // current.
        inspector()->SelectPageByName("Particles");
        Select(&particles);
    }

    // Makes an entity the selected one and gives it a starting value of "Default" under the name
    // of each property on the page. The values must be in place before the page is enabled. A test
    // can call it again to switch from the emitter to another kind.
    void Select(zntest::FakeEntity* entity)
    {
        selection.first = entity;
        for (wxPGProperty* property : page->properties)
            entity->values[property->GetName()] = wxVariant("Default");
        inspector()->EnableCurrentPage(true);
    }

    wxPGProperty* Property(const char* name) { return page->gridPage->GetPropertyByName(name); }

    // Selecting the property with focus and pumping events lets the grid build the editor, and
    // with it the button to press. The press does not return until a modal dialog has been
    // answered, so calls that open one are wrapped in wxTEST_DIALOG.
    void OpenEditor(const char* name)
    {
        grid()->SelectProperty(Property(name), true);
        Pump(20);
        PressEditorButton();
    }

    PropertyPageInfo* page = nullptr;
    PageLog log;
    zntest::FakeEntity particles{cSelectedEntity::Kind::kParticles};
    zntest::FakeEntity button{cSelectedEntity::Kind::kVirtualButton};
};

TEST_F(DialogPropertyTest, ColourKeysOpenTheKeysDialogWhichWritesTheEmitterAndTheEditIsCommitted)
{
    // A key is time, red, green, blue, alpha. The second one is blue at half alpha, at 1.5.
    particles.colourKeys = {{0.0f, 255, 0, 0, 255}, {1.5f, 0, 0, 255, 128}};
    // The lambda runs while the dialog is open, so its checks see the state during the edit; the
    // checks after the macro see what is left once it has closed.
    wxTEST_DIALOG(OpenEditor("Colour keys"), ExpectModalAnswer<cParticlesDialog>([&](cParticlesDialog* d) {
                      EXPECT_TRUE(uiHasKeyboard);
                      EXPECT_FALSE(grid()->GetEvtHandlerEnabled()) << "the grid's events are off";
                      EXPECT_EQ(d->GetTitle(), "Colour keys");
                      // Row 1 is the second key and column 3 its blue value, after time, red and
                      // green.
                      EXPECT_EQ(d->GetGrid()->GetCellValue(1, 3), "255");
                      // Row 2 is the first free row. Just its time and red are filled in, and the
                      // expected key {3.0, 7, 0, 0, 255} shows what blanks become: 0 for green and
                      // blue, 255 for alpha.
                      d->GetGrid()->SetCellValue(2, 0, "3.0");
                      d->GetGrid()->SetCellValue(2, 1, "7");
                      ClickButton(d, cParticlesDialog::kOkId);
                  }));
    const std::vector<zntest::ColourKey> expected = {
        {0.0f, 255, 0, 0, 255}, {1.5f, 0, 0, 255, 128}, {3.0f, 7, 0, 0, 255}};
    EXPECT_EQ(particles.colourKeys, expected);
    // The grid's events were off while the dialog was open and have to be on again, or later edits
    // in the grid would go unnoticed.
    EXPECT_TRUE(grid()->GetEvtHandlerEnabled());
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_TRUE(keysToEngine);
    // The unchanged text is committed, so the page's change handling runs.
    ASSERT_EQ(log.changedNames.size(), 1u);
    EXPECT_EQ(log.changedNames[0], "Colour keys");
    EXPECT_EQ(log.changedValues[0].GetString(), "Default");
}

TEST_F(DialogPropertyTest, EachKeyListOpensItsOwnTableAndCancelLeavesTheEmitterAlone)
{
    particles.scaleKeys = {{0.5f, 2.0f}};
    particles.forces = {{0.0f, 1.0f, 10.0f, -5.0f}};
    // The kind number tells which key list the dialog edits, and the column count follows from it:
    // time and scale make 2, start, end, x and y make 4.
    const struct {
        const char* name;
        int kind;
        int columns;
    } lists[] = {{"Scale keys", 1, 2}, {"Forces", 2, 4}};
    for (const auto& list : lists) {
        wxTEST_DIALOG(OpenEditor(list.name), ExpectModalAnswer<cParticlesDialog>([&](cParticlesDialog* d) {
                          EXPECT_EQ(d->GetKeysKind(), list.kind);
                          EXPECT_EQ(d->GetGrid()->GetNumberCols(), list.columns);
                          // The table is emptied before Cancel, so a dialog that wrote its cells
                          // back regardless would leave the emitter's lists empty and fail the
                          // size checks below.
                          d->GetGrid()->ClearGrid();
                          ClickButton(d, cParticlesDialog::kCancelId);
                          EXPECT_FALSE(d->IsAccepted());
                      }));
    }
    EXPECT_EQ(particles.scaleKeys.size(), 1u);
    EXPECT_EQ(particles.forces.size(), 1u);
    // Cancel leaves the keys alone but the property edit is still committed, once for each of the
    // two dialogs.
    EXPECT_EQ(log.changedNames.size(), 2u);
}

TEST_F(DialogPropertyTest, RestoreDefaultImageForImageUpGivesTheButtonAndThePropertyDefault)
{
    Select(&button);
    // The entity and the property are both given the path, so the checks can tell whether both
    // were set back and not just one of them.
    button.imageUp = "raw:/somewhere/up.png";
    Property("Image Up")->SetValue(wxVariant("raw:/somewhere/up.png"));
    wxTEST_DIALOG(OpenEditor("Image Up"), ExpectModalAnswer<cImageChooserDialog>([&](cImageChooserDialog* d) {
                      EXPECT_TRUE(uiHasKeyboard);
                      EXPECT_EQ(d->GetTitle(), "Select an image");
                      ClickButton(d, cImageChooserDialog::kRestoreDefaultId);
                  }));
    EXPECT_EQ(button.imageUp, "Default");
    // The down image must stay untouched: the chooser is opened in the same way for both, and the
    // property's name decides which image is written.
    EXPECT_EQ(button.imageDown, "");
    EXPECT_EQ(Property("Image Up")->GetValueAsString(), "Default");
    ASSERT_EQ(log.changedNames.size(), 1u);
    EXPECT_EQ(log.changedValues[0].GetString(), "Default");
    EXPECT_FALSE(uiHasKeyboard);
}

// Runs the chooser twice on the same property: Cancel first, which has to keep the path, then the
// default, which shows that the same route does write when a choice is made.
TEST_F(DialogPropertyTest, AChooserClosedWithoutAChoiceChangesNothing)
{
    particles.image = "raw:/p/spark.png";
    Property("Image")->SetValue(wxVariant("raw:/p/spark.png"));
    wxTEST_DIALOG(OpenEditor("Image"), ExpectModalAnswer<cImageChooserDialog>([](cImageChooserDialog* d) {
                      ClickButton(d, cImageChooserDialog::kCancelId);
                  }));
    EXPECT_EQ(particles.image, "raw:/p/spark.png");
    EXPECT_EQ(Property("Image")->GetValueAsString(), "raw:/p/spark.png");
    // The emitter's image: the chooser's default goes to SetImage.
    wxTEST_DIALOG(OpenEditor("Image"), ExpectModalAnswer<cImageChooserDialog>([](cImageChooserDialog* d) {
                      ClickButton(d, cImageChooserDialog::kRestoreDefaultId);
                  }));
    EXPECT_EQ(particles.image, "Default");
}

TEST_F(DialogPropertyTest, ForOtherKindsTheButtonOpensNothingAndStillCommits)
{
    Select(&sprite);
    // A modal hook without expectations reports a failure for any modal dialog that appears, which
    // is how this test proves that none was opened.
    wxTestingModalHook noDialog;
    OpenEditor("Image Up");
    noDialog.CheckUnmetExpectations();
    // The commit does not depend on a dialog: one change is logged although the selected sprite
    // gave the button nothing to open.
    ASSERT_EQ(log.changedNames.size(), 1u);
    EXPECT_EQ(log.changedNames[0], "Image Up");
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_TRUE(grid()->GetEvtHandlerEnabled());
}

TEST_F(DialogPropertyTest, TheLongTextDialogHoldsTheKeyboardWhileItIsOpen)
{
    wxTEST_DIALOG(OpenEditor("Text"), ExpectModalAnswer<wxDialog>(
                                          [&](wxDialog* d) {
                                              EXPECT_TRUE(uiHasKeyboard);
                                              // The text control is found by type, as the dialog
                                              // is known here just as a wxDialog. The first one
                                              // among the direct children is taken.
                                              wxTextCtrl* text = nullptr;
                                              for (wxWindow* child : d->GetChildren())
                                                  if (!text)
                                                      text = dynamic_cast<wxTextCtrl*>(child);
                                              // A failed ASSERT leaves the lambda, not the whole
                                              // test, which is enough to keep a null pointer from
                                              // being used on the next line.
                                              ASSERT_NE(text, nullptr);
                                              text->SetValue("first\nsecond");
                                          },
                                          wxID_OK));
    // The committed edit handed the keyboard back.
    EXPECT_FALSE(uiHasKeyboard);
    ASSERT_EQ(log.changedNames.size(), 1u);
    // The real line break typed above is committed as two characters, a backslash and an n, so the
    // value stays on one line in the grid.
    EXPECT_EQ(log.changedValues[0].GetString(), "first\\nsecond");

    // Cancelled, nothing is committed and the still open editor keeps the
    // keyboard: what is typed there next must not reach the engine.
    wxTEST_DIALOG(OpenEditor("Text"), ExpectModalAnswer<wxDialog>([](wxDialog*) {}, wxID_CANCEL));
    // The count is still 1 from the accepted edit before, so the cancelled dialog added no change.
    EXPECT_EQ(log.changedNames.size(), 1u);
    EXPECT_EQ(grid()->GetSelection(), Property("Text"));
    EXPECT_TRUE(uiHasKeyboard);
}

// The assert handler is a plain function pointer and cannot capture anything, so its count and
// last message are kept in globals. A test that uses them has to reset them first.
int g_asserts = 0;
wxString g_assertMessage;

// Takes the place of wxWidgets' own handler, so a failed assertion is counted and the code after
// it goes on running.
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString& message)
{
    ++g_asserts;
    g_assertMessage = message;
}

// The value properties, on a page of their own where they need a grid.
class ValuePropertyTest : public InspectorTest {
protected:
    // Adds a property to the shared page, which is made on first use. The grid owns the property
    // from then on, so it must come from new and must not be deleted by the test. The pointer
    // comes back with its own type, so members of the derived class can be called on it.
    template <class Property>
    Property* Attach(Property* property)
    {
        if (!values)
            values = inspector()->AddPage("Values");
        values->Append(property);
        return property;
    }

    wxPropertyGridPage* values = nullptr;
};

TEST_F(ValuePropertyTest, ThePropertyClassesNoPageUsesCanBeMadeByClassName)
{
    const wxArrayString names = cPropertyManager::GetRegisteredClassNames();
    // Five property classes and one dialog class. The exact count makes a newly registered class
    // fail here, since a property name without a branch below would otherwise pass with no check
    // of its value.
    ASSERT_EQ(names.size(), 6u);
    for (const wxString& name : names) {
        wxObject* made = wxCreateDynamicObject(name);
        ASSERT_NE(made, nullptr) << name;
        // The objects come back as plain wxObject pointers, and the cast separates the properties
        // from the dialog. Neither kind is given to a grid or a parent window, so the test deletes
        // them itself.
        if (auto* property = dynamic_cast<wxPGProperty*>(made)) {
            const wxString type = property->GetValue().GetType();
            if (name == "wxArrayDoubleProperty") {
                EXPECT_EQ(type, "wxArrayDouble");
                EXPECT_TRUE(wxArrayDoubleRefFromVariant(property->GetValue()).empty());
            } else if (name == "wxSizeProperty") {
                EXPECT_EQ(wxSizeRefFromVariant(property->GetValue()), wxSize(0, 0));
            } else if (name == "wxPointProperty") {
                EXPECT_EQ(wxPointRefFromVariant(property->GetValue()), wxPoint(0, 0));
            } else if (name == "wxFontDataProperty") {
                EXPECT_EQ(type, "wxFontData");
                // The seven children are the font's own six and the colour, which sits last at
                // index 6.
                EXPECT_EQ(property->GetChildCount(), 7u);
            } else if (name == "wxDirsProperty") {
                EXPECT_EQ(type, "arrstring");
            }
            delete property;
        } else {
            EXPECT_EQ(name, "wxArrayDoubleEditorDialog");
            EXPECT_NE(dynamic_cast<wxArrayDoubleEditorDialog*>(made), nullptr);
            delete made;
        }
    }
}

TEST_F(ValuePropertyTest, APointIsEditedThroughItsChildren)
{
    // The property lives on the stack and is never put on a grid, so its children and conversions
    // are tested without an editor.
    wxPointProperty point("Offset", wxPG_LABEL, wxPoint(3, 4));
    ASSERT_EQ(point.GetChildCount(), 2u);
    EXPECT_EQ(point.Item(0)->GetValue().GetLong(), 3);
    EXPECT_EQ(point.Item(1)->GetValue().GetLong(), 4);
    // The three ChildChanged calls start from this same value of (3, 4), so their results do not
    // build on one another. Child 1 set to 40 gives (3, 40), child 0 gives (40, 4), and index 2,
    // which is no child, gives the point back as it was.
    wxVariant value = point.GetValue();
    wxVariant child(40L);
    EXPECT_EQ(wxPointRefFromVariant(point.ChildChanged(value, 1, child)), wxPoint(3, 40));
    EXPECT_EQ(wxPointRefFromVariant(point.ChildChanged(value, 0, child)), wxPoint(40, 4));
    EXPECT_EQ(wxPointRefFromVariant(point.ChildChanged(value, 2, child)), wxPoint(3, 4));
    // Setting the whole point has to refresh the children too, or the grid would go on showing 3
    // and 4 in them.
    point.SetValue(WXVARIANT(wxPoint(-7, 9)));
    EXPECT_EQ(point.Item(0)->GetValue().GetLong(), -7);
    EXPECT_EQ(point.Item(1)->GetValue().GetLong(), 9);
    // A child beyond an int is held at the limit.
    wxVariant huge(wxLongLong(1LL << 40));
    // 1 << 40 has 32 zero low bits, so plain truncation to an int would give 0. The expected x is
    // the largest int instead.
    EXPECT_EQ(wxPointRefFromVariant(point.ChildChanged(value, 0, huge)).x, 2147483647);
}

TEST_F(ValuePropertyTest, FontDataKeepsItsColourAndRefusesOtherValues)
{
    wxFontData data;
    // The font is set as both chosen and initial, so the data is consistent whichever of the two
    // is read.
    data.SetChosenFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    data.SetInitialFont(data.GetChosenFont());
    data.SetColour(wxColour(10, 20, 30));
    wxFontDataProperty property("Font", wxPG_LABEL, data);
    ASSERT_EQ(property.GetChildCount(), 7u);
    EXPECT_EQ(property.Item(6)->GetLabel(), "Colour");
    wxColour shown;
    // For colours the << operator works in both directions: here it reads the colour out of the
    // variant, and further down it puts wxRED into one.
    shown << property.Item(6)->GetValue();
    EXPECT_EQ(shown, wxColour(10, 20, 30));

    // A font keeps the colour.
    property.SetValue(WXVARIANT(wxFont(9, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL)));
    // The value set was a bare wxFont, yet the property still holds font data: the size is the new
    // 9 and the colour is the one from before.
    const wxFontData& kept = wxFontDataRefFromVariant(property.GetValue());
    EXPECT_EQ(kept.GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(kept.GetChosenFont().GetPointSize(), 9);

    // The colour child changes the colour, a font child the chosen font.
    wxVariant value = property.GetValue();
    wxVariant red;
    red << *wxRED;
    // Child 6 is the colour and child 0 the point size. ChildChanged returns a changed value
    // without storing it in the property, which is why the last check of this test still finds
    // size 9 and not 20.
    EXPECT_EQ(wxFontDataRefFromVariant(property.ChildChanged(value, 6, red)).GetColour(), *wxRED);
    wxVariant size(20L);
    EXPECT_EQ(wxFontDataRefFromVariant(property.ChildChanged(value, 0, size)).GetChosenFont().GetPointSize(), 20);

    // Another type of value: the assertion, and the value stays.
    g_asserts = 0;
    g_assertMessage.clear();
    // The handler is swapped for this one call and put back before the checks, so assertions
    // raised elsewhere are still handled in the usual way.
    wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    property.SetValue(wxVariant(5L));
    wxSetAssertHandler(previous);
    EXPECT_EQ(g_asserts, 1);
    EXPECT_EQ(g_assertMessage, "Value to wxFontDataProperty must be either wxFontData or wxFont");
    EXPECT_EQ(wxFontDataRefFromVariant(property.GetValue()).GetChosenFont().GetPointSize(), 9);
}

TEST_F(ValuePropertyTest, TheFontDialogEditsTheFontData)
{
    wxPropertyGridPage* page = inspector()->AddPage("Fonts");
    auto* property = new wxFontDataProperty("Font", wxPG_LABEL, wxFontData());
    page->Append(property);
    inspector()->SelectPage(page);
    // The font property must be selected and its editor built before there is a button to press,
    // hence the pumping of events first.
    grid()->SelectProperty(property, true);
    Pump(20);
    wxTEST_DIALOG(PressEditorButton(), ExpectModalAnswer<wxFontDialog>(
                                           [](wxFontDialog* d) {
                                               EXPECT_TRUE(uiHasKeyboard);
                                               // The hook answers in place of the user, so the
                                               // lambda writes the choice straight into the
                                               // dialog's font data. With wxID_OK as the answer,
                                               // the property then reads the font and the colour
                                               // from there.
                                               d->GetFontData().SetChosenFont(wxFont(
                                                   17, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
                                               d->GetFontData().SetColour(*wxBLUE);
                                           },
                                           wxID_OK));
    const wxFontData& data = wxFontDataRefFromVariant(property->GetValue());
    EXPECT_EQ(data.GetChosenFont().GetPointSize(), 17);
    EXPECT_EQ(data.GetColour(), *wxBLUE);
    EXPECT_FALSE(uiHasKeyboard);
}

TEST_F(ValuePropertyTest, FoldersAreShownWithCommasAndBrowsedForWithAFolderDialog)
{
    wxArrayString folders;
    folders.Add("/a");
    folders.Add("/b");
    // The comma and space between folders belong to the shown text; the value itself is an array
    // of strings.
    auto* property = Attach(new wxDirsProperty("Folders", wxPG_LABEL, folders));
    EXPECT_EQ(property->GetValueAsString(), "/a, /b");
    EXPECT_NE(property->GetValidator(), nullptr);
    // The native folder dialog reports a path only when the user accepts it,
    // which the testing hook cannot do; its question and a refusal can be seen.
    wxString value = "/start";
    // Starts as true, so the false expected below can have come from the call alone. The path
    // passed in must also survive the refusal.
    bool chosen = true;
    wxTEST_DIALOG(chosen = property->OnCustomStringEdit(frame(), value),
                  ExpectModalAnswer<wxDirDialog>(
                      [](wxDirDialog* d) {
                          EXPECT_EQ(d->GetMessage(), "Select a directory to be added to the list:");
                      },
                      wxID_CANCEL));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(value, "/start");
}

TEST_F(ValuePropertyTest, AnArrayOfDoublesIsShownAndReadAsText)
{
    wxArrayDouble values;
    for (double v : {1.5, 2.0, 3.25})
        values.push_back(v);
    auto& property = *Attach(new wxArrayDoubleProperty("Weights", wxPG_LABEL, values));
    // Checked first because the texts below, both shown and parsed, are written for a comma.
    ASSERT_EQ(property.GetDelimiter(), wxUniChar(','));
    // Doubles are shown without needless zeroes, so 2.0 appears as "2".
    EXPECT_EQ(property.GetValueAsString(), "1.5, 2, 3.25");

    // An element that is no number fails validation with its message.
    wxVariant parsed;
    // Parsing and validation are separate steps: StringToValue accepts the text as a change even
    // with the "x" in it, and it is ValidateValue that rejects the result and supplies the
    // message.
    EXPECT_TRUE(property.StringToValue(parsed, "1.5,x"));
    wxPGValidationInfo info;
    EXPECT_FALSE(property.ValidateValue(parsed, info));
    EXPECT_EQ(info.GetFailureMessage(), "At least one element is not a valid floating-point number.");

    // Empty fields are skipped; the same array is no change.
    ASSERT_TRUE(property.StringToValue(parsed, "1.5,,2"));
    // This refers into parsed, so the checks on it come before parsed is handed to StringToValue
    // again.
    const wxArrayDouble& read = wxArrayDoubleRefFromVariant(parsed);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], 1.5);
    EXPECT_EQ(read[1], 2.0);
    // Compared with the property's own 1.5, 2, 3.25. Spaces around the numbers do not matter, and
    // a difference of 0.00000000000001 is small enough to count as equal, so false is returned for
    // no change.
    EXPECT_FALSE(property.StringToValue(parsed, " 1.5 , 2.00000000000001 ,3.25 "));

    // Precision: digits after the point, trailing zeroes removed.
    wxArrayDouble third;
    // With a precision of 2, a third becomes "0.33", while 2.5 would be "2.50" and loses its last
    // zero.
    third.push_back(1.0 / 3.0);
    third.push_back(2.5);
    property.SetValue(WXVARIANT(third));
    property.SetAttribute("Precision", 2L);
    EXPECT_EQ(property.GetValueAsString(), "0.33, 2.5");
    wxVariant current = property.GetValue();
    // The full value ignores the precision and gives enough digits to keep the number, so text
    // made for storage does not lose what the grid hides.
    EXPECT_EQ(property.ValueToString(current, wxPG_FULL_VALUE), "0.3333333333333333, 2.5");
}

TEST_F(ValuePropertyTest, TheArrayEditorDialogEditsACopyOfTheValue)
{
    wxPropertyGridPage* page = inspector()->AddPage("Arrays");
    wxArrayDouble values;
    values.push_back(1.0);
    auto* property = new wxArrayDoubleProperty("Weights", wxPG_LABEL, values);
    page->Append(property);
    inspector()->SelectPage(page);
    grid()->SelectProperty(property, true);
    Pump(20);
    wxTEST_DIALOG(PressEditorButton(), ExpectModalAnswer<wxArrayDoubleEditorDialog>(
                                           [](wxArrayDoubleEditorDialog* d) {
                                               EXPECT_TRUE(uiHasKeyboard);
                                               // The dialog starts from the property's one value,
                                               // 1.0. The steps that follow call its array methods
                                               // directly and leave the list control alone.
                                               EXPECT_EQ(d->ArrayGetCount(), 1u);
                                               // Text that is no number is refused and the array
                                               // stays as it was; the same goes for "two" further
                                               // down.
                                               EXPECT_FALSE(d->ArrayInsert("nope", -1));
                                               // Position -1 appends, giving 1, 4.5. Inserting at 0
                                               // then gives 0.5, 1, 4.5, and setting index 1 gives
                                               // 0.5, 2, 4.5.
                                               EXPECT_TRUE(d->ArrayInsert("4.5", -1));
                                               EXPECT_TRUE(d->ArrayInsert("0.5", 0));
                                               EXPECT_TRUE(d->ArraySet(1, "2"));
                                               EXPECT_FALSE(d->ArraySet(1, "two"));
                                               // Swapping the ends gives 4.5, 2, 0.5, so index 0
                                               // reads "4.5". Removing index 1 leaves two values in
                                               // the dialog, which differs from the one value
                                               // expected in the property afterwards.
                                               d->ArraySwap(0, 2);
                                               EXPECT_EQ(d->ArrayGet(0), "4.5");
                                               d->ArrayRemoveAt(1);
                                           },
                                           wxID_OK));
    // The dialog reports no modification of its own here (its list was not
    // touched), so the value stays; the array it edited is a copy.
    EXPECT_EQ(wxArrayDoubleRefFromVariant(property->GetValue()).size(), 1u);
    // The keyboard is handed back even though the accepted dialog brought no new value.
    EXPECT_FALSE(uiHasKeyboard);
}

}  // namespace
