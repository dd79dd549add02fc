// "Grid Settings" and "Scene Settings": what they show and what OK stores.

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/GridDialog.h"
#include "editor/scene/SceneSettings.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/SceneViewFixture.h"

namespace {

using E = EngineCommands;
using zntest::ClickButton;
using zntest::ExpectDialog;
using zntest::MainWindowTest;
using zntest::SceneViewTest;

// Checks the way values travel between two settings dialogs and the state behind them. The grid
// dialog reads and writes the ProjectSettings statics, while the scene dialog works on the
// SceneValues of the scene it is given. Most tests build a dialog on the stack, fill its fields
// and click a button without showing it; the command tests open it modally through the main
// window. Each fixture first gives the state known values, so that a stored value, a corrected one
// and an untouched one can be told apart.
class GridDialogTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The main window has to exist before the tests can use it as parent, and the grid values
        // are set afterwards so that they are the ones the dialogs find.
        MainWindowTest::SetUp();
        ProjectSettings::gridWidth = 64;
        ProjectSettings::gridHeight = 32;
        ProjectSettings::gridOriginX = 5;
        ProjectSettings::gridOriginY = -7;
        ProjectSettings::gridRed = 64 + 256;  // only the low 8 bits are a colour
        ProjectSettings::gridGreen = 255;
        ProjectSettings::gridBlue = 255;
        // The two flags differ on purpose: a dialog that mixed up its two check boxes would be
        // caught.
        ProjectSettings::gridSnap = true;
        ProjectSettings::gridVisible = false;
    }
};

TEST_F(GridDialogTest, ItShowsTheGridAsItIs)
{
    cGridDialog d("Grid Settings", frame());
    EXPECT_EQ(d.GetTitle(), "Grid Settings");
    EXPECT_EQ(d.GetWidthField()->GetValue(), "64");
    EXPECT_EQ(d.GetHeightField()->GetValue(), "32");
    EXPECT_EQ(d.GetOriginXField()->GetValue(), "5");
    EXPECT_EQ(d.GetOriginYField()->GetValue(), "-7");
    // The stored red is 320, and 320 - 256 leaves 64 in the low 8 bits.
    EXPECT_EQ(d.GetColourPicker()->GetColour(), wxColour(64, 255, 255));
    EXPECT_TRUE(d.GetSnapBox()->GetValue());
    EXPECT_FALSE(d.GetViewBox()->GetValue());
    EXPECT_EQ(d.GetWidthField()->GetPosition().y, 10);
    EXPECT_EQ(d.GetOriginYField()->GetPosition().y, 200);
    EXPECT_EQ(d.FindWindow(cGridDialog::kOkId)->GetPosition(), wxPoint(35, 340));
    EXPECT_EQ(d.FindWindow(cGridDialog::kCancelId)->GetPosition(), wxPoint(135, 340));
    // No label runs under the column of controls.
    for (wxWindow* child : d.GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            // The best size is the room the text needs, even if the label itself was made
            // narrower, so a text that would be cut off is caught too.
            EXPECT_LE(label->GetPosition().x + label->GetBestSize().x, d.GetWidthField()->GetPosition().x)
                << label->GetLabel();
        }
    }
}

TEST_F(GridDialogTest, OkStoresEveryValueAndRaisesCellsBelowTwo)
{
    // Anything that is not a number of at least 2 becomes 2: too small (0.5), negative (-4),
    // unreadable (abc), too large for a float (1e99) and nan. A value of exactly 2 and a fraction
    // such as 32.5 are kept as they are.
    const struct {
        const char* width;
        const char* height;
        float storedWidth, storedHeight;
    } cases[] = {{"0.5", "32.5", 2, 32.5f}, {"abc", "-4", 2, 2}, {"1e99", "nan", 2, 2}, {"100", "2", 100, 2}};
    for (const auto& c : cases) {
        cGridDialog d("Grid Settings", frame());
        d.GetWidthField()->ChangeValue(c.width);
        d.GetHeightField()->ChangeValue(c.height);
        // The limit of 2 is for the cell size only; an origin may be negative and is stored
        // unchanged.
        d.GetOriginXField()->ChangeValue("-10");
        d.GetOriginYField()->ChangeValue("12.5");
        // Three different parts, so that swapped colour channels would show.
        d.GetColourPicker()->SetColour(wxColour(1, 2, 3));
        d.GetSnapBox()->SetValue(false);
        d.GetViewBox()->SetValue(true);
        ClickButton(&d, cGridDialog::kOkId);
        // Raising a cell size is a silent correction: the dialog still counts as accepted.
        EXPECT_TRUE(d.IsAccepted());
        EXPECT_FLOAT_EQ(ProjectSettings::gridWidth, c.storedWidth) << c.width;
        EXPECT_FLOAT_EQ(ProjectSettings::gridHeight, c.storedHeight) << c.height;
        EXPECT_FLOAT_EQ(ProjectSettings::gridOriginX, -10);
        EXPECT_FLOAT_EQ(ProjectSettings::gridOriginY, 12.5f);
        EXPECT_EQ(ProjectSettings::gridRed, 1);
        EXPECT_EQ(ProjectSettings::gridGreen, 2);
        EXPECT_EQ(ProjectSettings::gridBlue, 3);
        EXPECT_FALSE(ProjectSettings::gridSnap);
        EXPECT_TRUE(ProjectSettings::gridVisible);
    }
}

TEST_F(GridDialogTest, CancelStoresNothing)
{
    cGridDialog d("Grid Settings", frame());
    d.GetWidthField()->ChangeValue("10");
    d.GetViewBox()->SetValue(true);
    ClickButton(&d, cGridDialog::kCancelId);
    EXPECT_FALSE(d.IsAccepted());
    // Still the value from SetUp, not the 10 typed into the field.
    EXPECT_FLOAT_EQ(ProjectSettings::gridWidth, 64);
    EXPECT_FALSE(ProjectSettings::gridVisible);
}

TEST_F(GridDialogTest, TheCommandMarksTheProjectChangedOnlyWhenAccepted)
{
    // Cleared first, since a flag left set by earlier work would hide the difference between
    // Cancel and OK.
    EditorState::projectChanged = false;
    // The command returns whether the dialog was accepted, and only an accepted dialog may mark
    // the project as changed.
    wxTEST_DIALOG(EXPECT_FALSE(frame()->ShowGridSettings()), ExpectDialog<cGridDialog>([](cGridDialog* d) {
                      ClickButton(d, cGridDialog::kCancelId);
                  }));
    EXPECT_FALSE(EditorState::projectChanged);
    wxTEST_DIALOG(EXPECT_TRUE(frame()->ShowGridSettings()), ExpectDialog<cGridDialog>([](cGridDialog* d) {
                      d->GetViewBox()->SetValue(true);
                      ClickButton(d, cGridDialog::kOkId);
                  }));
    EXPECT_TRUE(EditorState::projectChanged);
    // The grid was hidden until OK stored the ticked box, so the menu must now offer the opposite
    // action. GetItemLabelText leaves out mnemonics and shortcuts.
    EXPECT_EQ(frame()->GetMenuBar()->FindItem(6057)->GetItemLabelText(), "Hide Grid");
}

// Opens a 640 x 960 scene with three different colour parts. That size is also the base, and the
// scene dialog measures the typed sizes against it.
class SceneSettingsTest : public SceneViewTest {
protected:
    void SetUp() override
    {
        SceneViewTest::SetUp();
        OpenScene(640, 960, 10, 20, 30);
        Draw();  // the background takes the scene's colour
    }

    // Reads the values from the scene again on each call, so a check after a click sees what is
    // stored and not an old copy.
    SceneValues Values() { return scene->GetSceneValues(scene->GetCurrentScene()); }

    // Reads, changes and writes back the whole set, so the colour survives. The automatic size has
    // to be off, because the dialog leaves the size alone while it is on.
    void SetOwnSize(unsigned width, unsigned height)
    {
        SceneValues values = Values();
        values.autoSize = false;
        values.width = width;
        values.height = height;
        scene->SetSceneValues(scene->GetCurrentScene(), values);
    }
};

TEST_F(SceneSettingsTest, ItShowsTheBackgroundColourTheAutoFlagAndTheSize)
{
    // Both numbers differ from the 640 x 960 base, so the fields can only be showing the scene's
    // own size.
    SetOwnSize(700, 1000);
    cSceneSettings d("Scene Settings", scene->GetCurrentScene(), frame());
    EXPECT_EQ(d.GetTitle(), "Scene Settings");
    EXPECT_EQ(d.GetColourPicker()->GetColour(), wxColour(10, 20, 30));
    EXPECT_FALSE(d.GetAutoBackgroundBox()->GetValue());
    EXPECT_EQ(d.GetWidthField()->GetValue(), "700");
    EXPECT_EQ(d.GetHeightField()->GetValue(), "1000");
    EXPECT_TRUE(d.GetWidthField()->IsEditable());
    d.GetAutoBackgroundBox()->SetValue(true);
    // SetValue ticks the box without an event. The dialog locks the size fields in its event
    // handler, so the event is sent by hand.
    wxCommandEvent toggled(wxEVT_CHECKBOX, d.GetAutoBackgroundBox()->GetId());
    toggled.SetEventObject(d.GetAutoBackgroundBox());
    d.GetAutoBackgroundBox()->GetEventHandler()->ProcessEvent(toggled);
    EXPECT_FALSE(d.GetWidthField()->IsEditable());
    EXPECT_FALSE(d.GetHeightField()->IsEditable());
    EXPECT_EQ(d.FindWindow(cSceneSettings::kOkId)->GetPosition(), wxPoint(35, 300));
}

TEST_F(SceneSettingsTest, OkStoresTheColourAndASizeNoSmallerThanTheBase)
{
    SetOwnSize(700, 1000);
    // Width and height are judged separately, and one below the base keeps its previous value
    // instead of being raised to the base: 600 is under 640, so 700 stays. The cases build on each
    // other: in the third, 900 is under 960, so the height remains the 1000 stored before. A size
    // equal to the base is accepted.
    const struct {
        const char* width;
        const char* height;
        unsigned storedWidth, storedHeight;
    } cases[] = {{"600", "1000", 700, 1000}, {"800", "1000", 800, 1000}, {"800", "900", 800, 1000},
                 {"640", "960", 640, 960}};
    for (const auto& c : cases) {
        cSceneSettings d("Scene Settings", scene->GetCurrentScene(), frame());
        d.GetColourPicker()->SetColour(wxColour(200, 100, 50));
        d.GetWidthField()->ChangeValue(c.width);
        d.GetHeightField()->ChangeValue(c.height);
        ClickButton(&d, cSceneSettings::kOkId);
        EXPECT_TRUE(d.IsAccepted());
        EXPECT_EQ(Values().width, c.storedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(Values().height, c.storedHeight) << c.width << " x " << c.height;
        EXPECT_EQ(Values().red, 200);
        EXPECT_FALSE(Values().autoSize);
    }
    // The background is fitted to the scene's own size (at scale 1 here).
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(1), 640);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(1), 960);
}

TEST_F(SceneSettingsTest, WithAutoBackgroundTheSizeIsLeftWhateverTheFieldsSay)
{
    SetOwnSize(700, 1000);
    cSceneSettings d("Scene Settings", scene->GetCurrentScene(), frame());
    d.GetAutoBackgroundBox()->SetValue(true);
    // This text would be refused with an error message if the box were not ticked. No dialog is
    // expected here, so the size fields must not be checked at all.
    d.GetWidthField()->ChangeValue("-1");
    ClickButton(&d, cSceneSettings::kOkId);
    EXPECT_TRUE(d.IsAccepted());
    EXPECT_TRUE(Values().autoSize);
    EXPECT_EQ(Values().width, 700u);
}

TEST_F(SceneSettingsTest, ASizeThatIsNotPositiveOrAbsurdIsRefusedAndNothingIsStored)
{
    SetOwnSize(700, 1000);
    // "-1" was once read as 4294967295: a scene whose grid never finished drawing.
    for (const char* width : {"-1", "0", "abc", "4294967295", "40000"}) {
        cSceneSettings d("Scene Settings", scene->GetCurrentScene(), frame());
        // A changed colour next to the bad width shows whether the dialog stores anything before
        // it has checked the size.
        d.GetColourPicker()->SetColour(wxColour(1, 1, 1));
        d.GetWidthField()->ChangeValue(width);
        // The message box opens during the click, so the click itself has to run inside the
        // expectation.
        wxTEST_DIALOG(ClickButton(&d, cSceneSettings::kOkId), ExpectDialog<wxMessageDialog>([](wxMessageDialog* m) {
                          EXPECT_EQ(m->GetMessage(), "Please enter a valid scene size.");
                          EXPECT_EQ(m->GetTitle(), "Error");
                      }));
        // A refused size does not accept the dialog, so its values can still be corrected.
        EXPECT_FALSE(d.IsAccepted()) << width;
        EXPECT_EQ(Values().width, 700u);
        EXPECT_EQ(Values().red, 10) << "nothing is stored";
    }
}

TEST_F(SceneSettingsTest, CancelLeavesTheSceneAsItWas)
{
    cSceneSettings d("Scene Settings", scene->GetCurrentScene(), frame());
    d.GetColourPicker()->SetColour(wxColour(90, 90, 90));
    ClickButton(&d, cSceneSettings::kCancelId);
    EXPECT_FALSE(d.IsAccepted());
    EXPECT_EQ(Values().red, 10);
}

TEST_F(SceneSettingsTest, TheSceneSettingsCommandOpensTheDialogOnTheCurrentScene)
{
    wxTEST_DIALOG(EXPECT_TRUE(frame()->ShowSceneSettings()), ExpectDialog<cSceneSettings>([](cSceneSettings* d) {
                      EXPECT_TRUE(uiHasKeyboard);
                      d->GetColourPicker()->SetColour(wxColour(0, 255, 0));
                      ClickButton(d, cSceneSettings::kOkId);
                  }));
    // The keyboard goes back once the modal dialog has closed; inside the dialog the flag was
    // true.
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_EQ(Values().green, 255);
    // The next frame paints the background in the new colour.
    Draw();
    // This second frame is the one examined; the result of the first is dropped.
    const zntest::CanvasFrame drawn = Draw();
    // Scene point (320, 480) is the middle of the 640 x 960 scene, converted to canvas pixels
    // before the frame is read.
    EXPECT_TRUE(zntest::Near(drawn.At(CanvasX(320), CanvasY(480)), 0, 255, 0));
}

}  // namespace
