// The "Virtual Button" page over a real button entity: its sprite and
// caption, the pictures chosen in the image chooser, the scene a tap leads
// to, and the undo steps.

#include <gtest/gtest.h>

#include <functional>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/properties/PageValues.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/SceneTreeView.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/editor/gui/properties/PagesFixture.h"

namespace {

using E = EngineCommands;
using zntest::ClickButton;
using zntest::ExpectDialog;
using zntest::PagesTest;

// Drives the property page of one button entity and checks the result in three places: the entity,
// the engine's sprite and caption text, and the value the grid shows. SetUp leaves a 100 x 60
// button at (20, 30) with the caption "Go" shown on the page. Edits go through the grid, while a
// value set directly on the entity needs a Refresh() before the page is read. For the pictures,
// the files are written first, ScanMedia() then fills the media tree, and OpenImageButton() opens
// the dialog that Choose() answers.
class VirtualButtonPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because manager() and the page used below come
        // from it.
        PagesTest::SetUp();
        button = manager().CreateVirtualButtonEntity(20, 30, "");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the button
        // without checking it again.
        ASSERT_NE(button, nullptr);
        button->SetSize(100, 60);
        button->SetText("Go");
        id = button->GetEngineId();
        Show(button);
    }

    // The calls in SetUp must add no step: the size test expects exactly 1 after its first edit.
    size_t UndoSteps() { return manager().GetHistory().GetUndoQueue().size(); }

    // The media tree knows the project's images, as after a scan.
    void ScanMedia()
    {
        // The thumbnails are added by hand as plain 48 x 48 bitmaps. Their key is "raw:" plus the
        // full path, the same form in which the button stores a chosen picture.
        cMediaList* media = frame()->GetMediaList();
        media->SetProjectFolder(wxString::FromUTF8(project.string()), "untitled folder");
        media->RefreshMediaTree();
        for (const char* file : {"up.png", "down.png"})
            media->AddThumbnail("raw:" + wxString::FromUTF8((project / "media" / file).string()),
                                wxBitmap(wxImage(48, 48)));
        // A scan clears the scene's selection: the user clicks the button again.
        Show(button);
    }

    // In the chooser's tree: selects the file and presses "Ok".
    static void Choose(cImageChooserDialog* chooser, const wxString& file)
    {
        // When the file is not in the tree, the assertion leaves this function before "Ok" is
        // pressed and the test is marked as failed.
        cMediaList* tree = chooser->GetMediaTree();
        tree->ExpandAll();
        wxTreeItemId found;
        // Visits the whole tree depth first without stopping at a match, so with two items of the
        // same label the last one visited is taken.
        std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId item) {
            if (tree->GetItemText(item) == file)
                found = item;
            // Each level of the recursion has its own cookie; a shared one would let the walk
            // through a child's items upset the parent's iteration.
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
                 child = tree->GetNextChild(item, cookie))
                walk(child);
        };
        walk(tree->GetRootItem());
        ASSERT_TRUE(found.IsOk()) << file;
        tree->SelectItem(found);
        zntest::Pump(10);
        ClickButton(chooser, cImageChooserDialog::kOkId);
    }

    void OpenImageButton(const char* name)
    {
        grid()->SelectProperty(Prop(name), true);
        zntest::Pump(20);
        // The grid creates the small button beside the field for the selected property, which is
        // why the property is selected first.
        wxWindow* pressed = grid()->GetEditorControlSecondary();
        ASSERT_NE(pressed, nullptr);
        wxCommandEvent press(wxEVT_BUTTON, pressed->GetId());
        press.SetEventObject(pressed);
        // ProcessEvent() handles the press before it returns, so the modal dialog opens and closes
        // inside the wxTEST_DIALOG around the call.
        pressed->GetEventHandler()->ProcessEvent(press);
    }

    cEntityVirtualButton* button = nullptr;
    std::uint32_t id = 0;
};

TEST_F(VirtualButtonPageTest, ThePageHoldsElevenPropertiesAndFiftyOneActions)
{
    const PropertyPageInfo* page = inspector()->GetPages()[3].get();
    EXPECT_EQ(page->name, "Virtual Button");
    const char* const order[] = {"Button Name", "Dynamic Res.", "Position", "Size", "Visible", "Colour",
                                 "Alpha", "Text", "Image Down", "Image Up", "On Tap"};
    ASSERT_EQ(page->properties.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(page->properties[i]->GetName(), order[i]);
        // The enable list must hold the same property objects in the same order, not copies, since
        // the blank page test disables the fields through it.
        EXPECT_EQ(page->enableList[i], page->properties[i]);
    }
    wxPGProperty* onTap = Prop("On Tap");
    EXPECT_EQ(inspector()->onTapProperty, onTap);
    // "Do Nothing" plus 50 scenes gives 51 choices. Value and index agree, so choice 50 is scene
    // 50 and a stored scene number can be used as the choice.
    ASSERT_EQ(onTap->GetChoices().GetCount(), 51u);
    EXPECT_EQ(onTap->GetChoices().GetLabel(0), "Do Nothing");
    EXPECT_EQ(onTap->GetChoices().GetLabel(50), "Go to Scene 50");
    EXPECT_EQ(onTap->GetChoices().GetValue(50), 50);
}

TEST_F(VirtualButtonPageTest, WithNothingSelectedThePageIsBlank)
{
    manager().ClearSelection();
    inspector()->EnableCurrentPage(false);
    for (const char* name : {"Button Name", "Text", "Image Down", "Image Up"})
        EXPECT_EQ(Prop(name)->GetValueAsString(), "") << name;
    EXPECT_EQ(PageValues::PairFrom(Prop("Size")->GetValue()), wxSize(0, 0));
    EXPECT_FALSE(Prop("Visible")->GetValue().GetBool());
    EXPECT_EQ(PageValues::ColourFrom(Prop("Colour")->GetValue()), wxColour(0, 0, 0));
    // The blank value differs by field: the colour falls back to black and the size to 0 x 0, but
    // alpha falls back to fully opaque.
    EXPECT_EQ(Prop("Alpha")->GetValue().GetLong(), 255);
    EXPECT_EQ(Prop("On Tap")->GetValueAsString(), "Do Nothing");
    for (wxPGProperty* property : inspector()->GetPages()[3]->enableList)
        EXPECT_FALSE(property->IsEnabled()) << property->GetName();
}

TEST_F(VirtualButtonPageTest, OnTapShowsTheStoredSceneAndStoresTheChoice)
{
    button->SetGotoScene(3);
    Refresh();
    EXPECT_EQ(Prop("On Tap")->GetValueAsString(), "Go to Scene 3");
    Edit("On Tap", wxVariant(0L));
    EXPECT_EQ(button->GetGotoScene(), 0);
    Edit("On Tap", wxVariant(50L));
    EXPECT_EQ(button->GetGotoScene(), 50);
    // One past the last choice. The page falls back to the first label, but showing it must not
    // write 0 into the entity.
    button->SetGotoScene(51);
    Refresh();
    EXPECT_EQ(Prop("On Tap")->GetValueAsString(), "Do Nothing");
    EXPECT_EQ(button->GetGotoScene(), 51) << "kept until the user picks a choice";
    button->SetGotoScene(-4);
    Refresh();
    EXPECT_EQ(Prop("On Tap")->GetValueAsString(), "Do Nothing");
}

TEST_F(VirtualButtonPageTest, SizeAndPositionAreOneUndoStepEachAndTheCaptionFollows)
{
    Edit("Size", PageValues::PairValue(200, 80));
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 200);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(id), 80);
    // 200 / 4 = 50; a size taken from the height would give 20.
    EXPECT_FLOAT_EQ(E::GetTextSize(button->GetCaptionText()), 50) << "a quarter of the width";
    EXPECT_EQ(PageValues::PairFrom(Prop("Size")->GetValue()), wxSize(200, 80)) << "shown at once";
    EXPECT_EQ(UndoSteps(), 1u);
    Edit("Position", PageValues::PairValue(10, 10));
    EXPECT_FLOAT_EQ(button->GetX(), 10);
    EXPECT_FLOAT_EQ(button->GetY(), 10);
    // The left edge plus half the new width: 10 + 200 / 2 = 110.
    EXPECT_FLOAT_EQ(E::GetTextX(button->GetCaptionText()), 110) << "centred on the button";
    EXPECT_EQ(UndoSteps(), 2u);
    Edit("Visible", wxVariant(false));
    EXPECT_EQ(E::GetSpriteVisible(id), 0);
    EXPECT_EQ(E::GetTextVisible(button->GetCaptionText()), 0);
    // Hiding the button adds no undo step, so the two undos below take back the position and the
    // size.
    EXPECT_EQ(UndoSteps(), 2u);
    manager().Undo();
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 100);
    EXPECT_FLOAT_EQ(button->GetX(), 20);
}

TEST_F(VirtualButtonPageTest, ColourKeepsTheAlphaAndLeavesTheCaptionAlone)
{
    const std::uint32_t caption = button->GetCaptionText();
    const std::uint32_t captionRed = E::GetTextColorRed(caption);
    // The colour field carries no alpha, so a distinct value is set first to show that the edit
    // passes it through unchanged.
    E::SetSpriteColorAlpha(id, 90);
    Edit("Colour", PageValues::ColourValue(10, 200, 30));
    EXPECT_EQ(E::GetSpriteColorGreen(id), 200);
    EXPECT_EQ(E::GetSpriteColorAlpha(id), 90);
    EXPECT_EQ(E::GetTextColorRed(caption), captionRed);
    Edit("Alpha", wxVariant(40L));
    EXPECT_EQ(E::GetSpriteColorAlpha(id), 40);
    Edit("Text", wxVariant("Start"));
    EXPECT_EQ(button->GetText(), "Start");
}

TEST_F(VirtualButtonPageTest, PicturesAreChosenInTheImageChooser)
{
    WritePng("up.png", 32, 32, 255, 0, 0);
    WritePng("down.png", 32, 32, 0, 0, 255);
    ScanMedia();
    // The point (60, 50) lies inside the button, which covers x from 20 to 120 and y from 30 to
    // 90.
    auto buttonColour = [&] { return RenderAndRead().colourAt(60, 50); };
    const zntest::Rgba before = buttonColour();

    wxTEST_DIALOG(OpenImageButton("Image Up"), ExpectDialog<cImageChooserDialog>([&](cImageChooserDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Select an image");
                      Choose(d, "up.png");
                  }));
    const std::string upPath = "raw:" + (project / "media/up.png").string();
    EXPECT_EQ(button->GetImageUp(), upPath);
    EXPECT_EQ(Prop("Image Up")->GetValueAsString(), wxString::FromUTF8(upPath));
    const zntest::Rgba up = buttonColour();
    EXPECT_EQ(up.r, 255);
    EXPECT_LT(up.g, 30) << "the button shows its new up picture (it was " << int(before.r) << " " << int(before.g)
                        << " " << int(before.b) << ")";

    wxTEST_DIALOG(OpenImageButton("Image Down"), ExpectDialog<cImageChooserDialog>([&](cImageChooserDialog* d) {
                      Choose(d, "down.png");
                  }));
    EXPECT_EQ(button->GetImageDown(), "raw:" + (project / "media/down.png").string());
    EXPECT_EQ(button->GetImageUp(), upPath);
    // down.png is pure blue, so drawing it here would take the red away.
    EXPECT_EQ(buttonColour().r, 255) << "the editor shows the up picture only";

    wxTEST_DIALOG(OpenImageButton("Image Up"), ExpectDialog<cImageChooserDialog>([&](cImageChooserDialog* d) {
                      ClickButton(d, cImageChooserDialog::kRestoreDefaultId);
                  }));
    // Restoring the default stores the word "Default" instead of a path or an empty string.
    EXPECT_EQ(button->GetImageUp(), "Default");
    Refresh();
    EXPECT_EQ(Prop("Image Up")->GetValueAsString(), "Default");

    // Text typed into the field changes nothing.
    Edit("Image Down", wxVariant("typed.png"));
    EXPECT_EQ(button->GetImageDown(), "raw:" + (project / "media/down.png").string());
}

TEST_F(VirtualButtonPageTest, OutsideTheBasePositionAndSizeStayEditable)
{
    // At the base resolution the field is hidden; it appears once another resolution is shown.
    EXPECT_TRUE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN));
    ShowResolution(640, 480);
    Refresh();
    EXPECT_FALSE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(Prop("Dynamic Res.")->GetValue().GetBool());
    EXPECT_TRUE(Prop("Position")->IsEnabled());
    EXPECT_TRUE(Prop("Size")->IsEnabled());
    Edit("Dynamic Res.", wxVariant(false));
    EXPECT_FALSE(button->GetAutoLayout(640, 480));
    // Switching the automatic layout off while 640 x 480 is shown also switches it off for 800 x
    // 600, so the setting is not kept per resolution.
    EXPECT_FALSE(button->GetAutoLayout(800, 600));
    Refresh();
    EXPECT_FALSE(Prop("Dynamic Res.")->GetValue().GetBool());
}

TEST_F(VirtualButtonPageTest, EditsSurviveSavingAndReopening)
{
    WritePng("up.png", 32, 32, 255, 0, 0);
    Edit("Button Name", wxVariant("fire"));
    Edit("Position", PageValues::PairValue(15, 25));
    Edit("Size", PageValues::PairValue(120, 48));
    Edit("Colour", PageValues::ColourValue(20, 40, 60));
    Edit("Alpha", wxVariant(200L));
    Edit("Text", wxVariant("Fire!"));
    Edit("On Tap", wxVariant(7L));
    // Set on the entity because the page ignores a path typed into the picture fields.
    button->SetImageUp("raw:" + (project / "media/up.png").string());
    SaveAndReopen();
    // The entity is looked up anew, since the button pointer belongs to the project as it was
    // before reopening.
    auto* reopened = dynamic_cast<cEntityVirtualButton*>(EntityAt(0));
    ASSERT_NE(reopened, nullptr);
    Show(reopened);
    EXPECT_EQ(Prop("Button Name")->GetValueAsString(), "fire");
    EXPECT_EQ(PageValues::PairFrom(Prop("Position")->GetValue()), wxSize(15, 25));
    EXPECT_EQ(PageValues::PairFrom(Prop("Size")->GetValue()), wxSize(120, 48));
    EXPECT_EQ(PageValues::ColourFrom(Prop("Colour")->GetValue()), wxColour(20, 40, 60));
    EXPECT_EQ(Prop("Alpha")->GetValue().GetLong(), 200);
    EXPECT_EQ(Prop("Text")->GetValueAsString(), "Fire!");
    EXPECT_EQ(Prop("On Tap")->GetValueAsString(), "Go to Scene 7");
    EXPECT_EQ(reopened->GetImageUp(), "raw:" + (project / "media/up.png").string());
}

}  // namespace
