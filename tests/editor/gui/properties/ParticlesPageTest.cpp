// The "Particles" page over a real emitter entity: the stored settings it
// shows, each edit reaching the entity and its engine emitter, the key
// lists and the image through their dialogs, and the undo steps.

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/media/MediaList.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/ParticlesDialog.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneTreeView.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/editor/gui/properties/PagesFixture.h"

namespace {

using E = EngineCommands;
using zntest::ClickButton;
using zntest::ExpectDialog;
using zntest::PagesTest;

// Runs the page against a real emitter that SetUp() creates at (100, 120), selects and shows.
// `particles` is the editor's side and `id` names its counterpart in the engine, so a test can
// check that an edit arrived at both.
class ParticlesPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        particles = manager().CreateParticlesEntity(100, 120, "");
        ASSERT_NE(particles, nullptr);
        id = particles->GetEngineId();
        Show(particles);
    }

    // Creating the emitter adds no step, so tests count from 0.
    size_t UndoSteps() { return manager().GetHistory().GetUndoQueue().size(); }

    // Opens a property's dialog as a click on its button does. The event is processed before the
    // call returns, so the modal dialog runs inside it, and the call can be wrapped in
    // wxTEST_DIALOG.
    void PressButtonOf(const char* name)
    {
        grid()->SelectProperty(Prop(name), true);
        zntest::Pump(20);
        // The secondary editor control is the button beside the text; it exists only while its
        // property is selected, hence the selection first.
        wxWindow* pressed = grid()->GetEditorControlSecondary();
        ASSERT_NE(pressed, nullptr) << name;
        wxCommandEvent press(wxEVT_BUTTON, pressed->GetId());
        // The id and the source window are filled in as in a real click, for handlers that check
        // where the event came from.
        press.SetEventObject(pressed);
        pressed->GetEventHandler()->ProcessEvent(press);
    }

    cEntityParticles* particles = nullptr;
    std::uint32_t id = 0;
};

TEST_F(ParticlesPageTest, ThePageHoldsTwentyTwoPropertiesNoneReadOnly)
{
    // The page is taken by its position, 4, and the name check below catches a change in the order
    // of the pages.
    const PropertyPageInfo* page = inspector()->GetPages()[4].get();
    EXPECT_EQ(page->name, "Particles");
    const char* const order[] = {"Particle Name", "Dynamic Res.", "Position", "Size", "Depth", "Visible",
                                 "Fix To Screen", "Life", "Max", "Frequency", "Image", "Angle", "Direction",
                                 "Face Direction", "Rotation Range", "Start Zone A", "Start Zone B",
                                 "Velocity Range", "Transparency Mode", "Colour keys", "Scale keys", "Forces"};
    ASSERT_EQ(page->properties.size(), 22u);
    ASSERT_EQ(page->readOnly.size(), 22u);
    // The three lists run in parallel: the same index means the same property in `properties`,
    // `enableList` and `readOnly`.
    for (size_t i = 0; i < 22; ++i) {
        EXPECT_EQ(page->properties[i]->GetName(), order[i]);
        EXPECT_EQ(page->enableList[i], page->properties[i]);
        EXPECT_FALSE(page->readOnly[i]);
    }
    // The help text really ends in two dots, and the test holds it to that.
    EXPECT_TRUE(Prop("Start Zone B")->GetHelpString().EndsWith("Start Zone A.."));
}

TEST_F(ParticlesPageTest, WithNothingSelectedTheKeyListsSayNone)
{
    // The key is loaded into the page first, so the "none" expected below has to come from the
    // page being emptied and not from an emitter without keys.
    particles->AddColourKey(0, 1, 2, 3, 4);
    Refresh();
    manager().ClearSelection();
    inspector()->EnableCurrentPage(false);
    for (const char* name : {"Colour keys", "Scale keys", "Forces"})
        EXPECT_EQ(Prop(name)->GetValueAsString(), "none") << name;
    EXPECT_EQ(Prop("Particle Name")->GetValueAsString(), "");
    EXPECT_EQ(PageValues::PairFrom(Prop("Velocity Range")->GetValue()), wxSize(0, 0));
    EXPECT_DOUBLE_EQ(Prop("Life")->GetValue().GetDouble(), 0.0);
    EXPECT_EQ(Prop("Max")->GetValue().GetLong(), 0);
    // With no entity behind the page, the whole enable list is greyed out.
    for (wxPGProperty* property : inspector()->GetPages()[4]->enableList)
        EXPECT_FALSE(property->IsEnabled()) << property->GetName();
}

// Settings are changed on the entity directly, so nothing but Refresh() can bring them to the
// grid. Size 30, Max -1, Frequency 50, Direction (0, -1) and Velocity Range (1, 10) are not set
// here: they are a new emitter's own values.
TEST_F(ParticlesPageTest, TheRefreshShowsTheStoredSettingsAndTheKeyCounts)
{
    for (int i = 0; i < 3; ++i)
        particles->AddColourKey(float(i), 255, 0, 0, 255);
    particles->AddForce(0, 1, 5, 5);
    particles->AddForce(1, 2, -5, 0);
    particles->SetLife(4.5f);
    // Pairs are shown as integers cut towards zero, so -10.9 appears as -10 and not as -11.
    particles->SetStartZoneFirst(-10.9f, -5);
    Refresh();
    EXPECT_EQ(Prop("Colour keys")->GetValueAsString(), "3");
    // An empty list reads "none"; a filled one reads as its number of keys.
    EXPECT_EQ(Prop("Scale keys")->GetValueAsString(), "none");
    EXPECT_EQ(Prop("Forces")->GetValueAsString(), "2");
    EXPECT_EQ(PageValues::PairFrom(Prop("Position")->GetValue()), wxSize(100, 120));
    EXPECT_DOUBLE_EQ(Prop("Size")->GetValue().GetDouble(), 30.0);
    EXPECT_DOUBLE_EQ(Prop("Life")->GetValue().GetDouble(), 4.5);
    EXPECT_EQ(Prop("Max")->GetValue().GetLong(), -1);
    EXPECT_EQ(Prop("Frequency")->GetValue().GetLong(), 50);
    EXPECT_EQ(Prop("Image")->GetValueAsString(), "Default");
    EXPECT_EQ(PageValues::PairFrom(Prop("Direction")->GetValue()), wxSize(0, -1));
    EXPECT_EQ(PageValues::PairFrom(Prop("Start Zone A")->GetValue()), wxSize(-10, -5));
    EXPECT_EQ(PageValues::PairFrom(Prop("Velocity Range")->GetValue()), wxSize(1, 10));
}

TEST_F(ParticlesPageTest, EverySettingReachesTheEmitter)
{
    Edit("Size", wxVariant(12.5));
    EXPECT_FLOAT_EQ(particles->GetParticleSize(), 12.5f);
    // Checked on both sides: the entity's value is what gets saved, the engine's is what gets
    // drawn.
    EXPECT_FLOAT_EQ(E::GetParticlesSize(id), 12.5f);
    Edit("Life", wxVariant(2.5));
    EXPECT_FLOAT_EQ(particles->GetLife(), 2.5f);
    EXPECT_FLOAT_EQ(E::GetParticlesLife(id), 2.5f);
    EXPECT_EQ(UndoSteps(), 0u) << "neither changes the emitter's position, size, angle or depth";
    Edit("Frequency", wxVariant(80L));
    EXPECT_FLOAT_EQ(E::GetParticlesFrequency(id), 80);
    Edit("Angle", wxVariant(45.0));
    EXPECT_FLOAT_EQ(E::GetParticlesAngle(id), 45);
    Edit("Direction", PageValues::PairValue(3, -7));
    EXPECT_FLOAT_EQ(E::GetParticlesDirectionX(id), 3);
    EXPECT_FLOAT_EQ(E::GetParticlesDirectionY(id), -7);
    Edit("Max", wxVariant(200L));
    EXPECT_EQ(particles->GetMax(), 200);
    Edit("Face Direction", wxVariant(1L));
    EXPECT_EQ(particles->GetFaceDirection(), 1);
    Edit("Rotation Range", PageValues::PairValue(-2, 3));
    EXPECT_EQ(particles->GetRotationRangeFirst(), -2);
    EXPECT_EQ(particles->GetRotationRangeSecond(), 3);
    Edit("Start Zone A", PageValues::PairValue(-20, -10));
    Edit("Start Zone B", PageValues::PairValue(20, 10));
    EXPECT_EQ(particles->GetStartZoneX1(), -20);
    EXPECT_EQ(particles->GetStartZoneY2(), 10);
    // The zone from -20 to 20 is only 40 wide, so the lower limit of 100 decides the entity's
    // width.
    EXPECT_FLOAT_EQ(particles->GetWidth(), 100) << "at least 100";
    Edit("Velocity Range", PageValues::PairValue(2, 4));
    EXPECT_EQ(particles->GetVelocityMinimum(), 2);
    EXPECT_EQ(particles->GetVelocityMaximum(), 4);
    Edit("Transparency Mode", wxVariant(2L));
    EXPECT_EQ(particles->GetTransparency(), 2);
    Edit("Visible", wxVariant(false));
    EXPECT_EQ(E::GetParticlesVisible(id), 0);
    Edit("Fix To Screen", wxVariant(true));
    EXPECT_TRUE(particles->GetFixToScreen());
    Edit("Position", PageValues::PairValue(50, 60));
    EXPECT_FLOAT_EQ(E::GetParticlesX(id), 50);
    EXPECT_FLOAT_EQ(E::GetParticlesY(id), 60);
    // The whole run of edits leaves a single step, and undoing it moves the emitter from x 50 back
    // to the 100 it was created at.
    EXPECT_EQ(UndoSteps(), 1u);
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetParticlesX(id), 100);
}

// Depth is held to 1..10000, so -1 becomes 1 and 15000 becomes 10000. Each of the two edits is a
// step of its own in the undo history.
TEST_F(ParticlesPageTest, DepthIsClampedAndANegativeFrequencyIsNone)
{
    Edit("Depth", wxVariant(-1L));
    EXPECT_EQ(particles->GetDepth(), 1);
    Edit("Depth", wxVariant(15000L));
    EXPECT_EQ(particles->GetDepth(), 10000);
    EXPECT_EQ(UndoSteps(), 2u);
    Edit("Frequency", wxVariant(-5L));
    // The entity's frequency is unsigned: -5 converted as it is to 32 bits would be 4294967291, so
    // it has to be limited to 0 before the conversion.
    EXPECT_EQ(particles->GetFrequency(), 0u) << "not four billion";
    EXPECT_FLOAT_EQ(E::GetParticlesFrequency(id), 0);
}

TEST_F(ParticlesPageTest, RenamingRelabelsTheSceneListItem)
{
    // A scene list that records only renames; the other notifications are ignored.
    struct Labels : cSceneTreeView {
        void AddEntityItem(cEntity*, cMediaList*) override {}
        void RemoveEntityItem(cEntity*) override {}
        void UpdateEntityName(cEntity* entity) override { names.push_back(entity->GetName()); }
        std::vector<std::string> names;
    } tree;
    manager().SetSceneList(&tree);
    Edit("Particle Name", wxVariant("sparks"));
    // `tree` is a local object, so the manager must let go of it before the test returns.
    manager().SetSceneList(nullptr);
    EXPECT_EQ(particles->GetName(), "sparks");
    // Exactly one entry: a rename notifies the list once, and after the entity already has its new
    // name.
    EXPECT_EQ(tree.names, std::vector<std::string>{"sparks"});
}

TEST_F(ParticlesPageTest, KeyListsAreEditedInTheirDialogAndTheCountFollows)
{
    particles->AddColourKey(0, 255, 255, 255, 255);
    Refresh();
    EXPECT_EQ(Prop("Colour keys")->GetValueAsString(), "1");
    // wxTEST_DIALOG sets up the expected answer before the button is pressed, as the press does
    // not return until the dialog has closed.
    wxTEST_DIALOG(PressButtonOf("Colour keys"), ExpectDialog<cParticlesDialog>([](cParticlesDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Colour keys");
                      EXPECT_EQ(d->GetGrid()->GetCellValue(0, 1), "255");
                      d->GetGrid()->SetCellValue(1, 0, "0.5");
                      d->GetGrid()->SetCellValue(1, 1, "10");
                      // A row with only a time becomes a key as well; its alpha comes from the 255
                      // already standing in the table.
                      d->GetGrid()->SetCellValue(2, 0, "0.9");
                      ClickButton(d, cParticlesDialog::kOkId);
                  }));
    // The key added at the start plus the two typed rows at 0.5 and 0.9.
    ASSERT_EQ(particles->GetColourKeyCount(), 3u);
    EXPECT_FLOAT_EQ(particles->GetColourKeyTime(1), 0.5f);
    EXPECT_EQ(particles->GetColourKeyRed(1), 10);
    EXPECT_EQ(particles->GetColourKeyAlpha(2), 255);
    // The count in the grid is read again from the entity by this refresh.
    Refresh();
    EXPECT_EQ(Prop("Colour keys")->GetValueAsString(), "3");

    wxTEST_DIALOG(PressButtonOf("Forces"), ExpectDialog<cParticlesDialog>([](cParticlesDialog* d) {
                      d->GetGrid()->SetCellValue(0, 0, "0");
                      d->GetGrid()->SetCellValue(0, 1, "2");
                      d->GetGrid()->SetCellValue(0, 2, "30");
                      ClickButton(d, cParticlesDialog::kOkId);
                  }));
    ASSERT_EQ(particles->GetForceCount(), 1u);
    EXPECT_FLOAT_EQ(particles->GetForceX(0), 30);
    // A complete key is typed and then cancelled, so the emitter must still have no scale keys.
    wxTEST_DIALOG(PressButtonOf("Scale keys"), ExpectDialog<cParticlesDialog>([](cParticlesDialog* d) {
                      d->GetGrid()->SetCellValue(0, 0, "0");
                      d->GetGrid()->SetCellValue(0, 1, "2");
                      ClickButton(d, cParticlesDialog::kCancelId);
                  }));
    EXPECT_EQ(particles->GetScaleKeyCount(), 0u);
    Refresh();
    EXPECT_EQ(Prop("Forces")->GetValueAsString(), "1");
    EXPECT_EQ(Prop("Scale keys")->GetValueAsString(), "none");

    // Typing into a key list changes nothing.
    Edit("Colour keys", wxVariant("none"));
    EXPECT_EQ(particles->GetColourKeyCount(), 3u);
}

TEST_F(ParticlesPageTest, TheImageIsChosenInTheImageChooser)
{
    WritePng("spark.png", 8, 8, 0, 255, 0);
    cMediaList* media = frame()->GetMediaList();
    // The chooser shows a media tree of its own, so the project folder is set and scanned here
    // before it opens.
    media->SetProjectFolder(wxString::FromUTF8(project.string()), "untitled folder");
    media->RefreshMediaTree();
    const wxString key = "raw:" + wxString::FromUTF8((project / "media/spark.png").string());
    // The thumbnail is stored under the same "raw:" key that the Image property is expected to
    // hold afterwards.
    media->AddThumbnail(key, wxBitmap(wxImage(48, 48)));
    // A scan clears the scene's selection: the user clicks the emitter again.
    Show(particles);
    // Taken after the emitter is shown again and before the dialog opens, so a different id later
    // means that the choice loaded another image.
    const std::uint32_t before = particles->GetParticleImageId();
    wxTEST_DIALOG(PressButtonOf("Image"), ExpectDialog<cImageChooserDialog>([](cImageChooserDialog* d) {
                      cMediaList* tree = d->GetMediaTree();
                      wxTreeItemIdValue cookie;
                      // The file lies directly in the media folder, so a walk over the root's
                      // children is enough; `cookie` carries the position from one call to the
                      // next.
                      wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
                      while (item.IsOk() && tree->GetItemText(item) != "spark.png")
                          item = tree->GetNextChild(tree->GetRootItem(), cookie);
                      // A fatal failure in here leaves only this lambda, so the rest of the test
                      // still runs.
                      ASSERT_TRUE(item.IsOk());
                      tree->SelectItem(item);
                      ClickButton(d, cImageChooserDialog::kOkId);
                  }));
    EXPECT_EQ(wxString::FromUTF8(particles->GetParticleImage()), key);
    EXPECT_NE(particles->GetParticleImageId(), before);
    // 8 is the width of the file on disk; the thumbnail's 48 would mean that the wrong picture was
    // used.
    EXPECT_EQ(E::GetImageWidth(particles->GetParticleImageId()), 8);
    EXPECT_EQ(Prop("Image")->GetValueAsString(), key);
}

TEST_F(ParticlesPageTest, OutsideTheBaseDynamicResShowsAndPositionStaysEditable)
{
    // 640 x 480 differs from the 320 x 240 base, so the base resolution flag goes off, and with it
    // the reason to hide "Dynamic Res.".
    ShowResolution(640, 480);
    Refresh();
    EXPECT_FALSE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN));
    // On for a new emitter, without the test having set it.
    EXPECT_TRUE(Prop("Dynamic Res.")->GetValue().GetBool());
    EXPECT_TRUE(Prop("Position")->IsEnabled());
    Edit("Dynamic Res.", wxVariant(false));
    Refresh();
    EXPECT_FALSE(Prop("Dynamic Res.")->GetValue().GetBool());
    // Back at the base the property is hidden again, whatever value it was given.
    ShowResolution(kWidth, kHeight);
    Refresh();
    EXPECT_TRUE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN));
}

TEST_F(ParticlesPageTest, SelectingASpriteLeavesThePageAsItIs)
{
    Refresh();
    cEntitySprite* sprite = MakeSprite("ship.png", 10, 10);
    // Only the selection changes; the inspector still shows the "Particles" page, which has no
    // values to take from a sprite.
    ASSERT_TRUE(manager().PickEntityAt(sprite));
    // Counted after the sprite is picked, so the comparison covers Refresh() alone.
    const unsigned long updates = inspector()->GetGridUpdateCount();
    Refresh();
    EXPECT_EQ(inspector()->GetGridUpdateCount(), updates);
    EXPECT_EQ(Prop("Particle Name")->GetValueAsString(), wxString::FromUTF8(particles->GetName()));
}

// Sends the settings through the grid, the entity, the project file and back. Where a new
// emitter's value is known from the refresh test, the one used here differs, such as Size 16
// against 30 or Frequency 60 against 50, so a setting lost on the way shows up as its default.
TEST_F(ParticlesPageTest, EditsSurviveSavingAndReopening)
{
    Edit("Particle Name", wxVariant("smoke"));
    Edit("Position", PageValues::PairValue(70, 90));
    Edit("Size", wxVariant(16.0));
    Edit("Depth", wxVariant(300L));
    Edit("Life", wxVariant(3.5));
    Edit("Max", wxVariant(500L));
    Edit("Frequency", wxVariant(60L));
    Edit("Angle", wxVariant(90.0));
    Edit("Direction", PageValues::PairValue(4, -8));
    Edit("Face Direction", wxVariant(1L));
    Edit("Rotation Range", PageValues::PairValue(-1, 1));
    Edit("Start Zone A", PageValues::PairValue(-5, -6));
    Edit("Start Zone B", PageValues::PairValue(5, 6));
    Edit("Velocity Range", PageValues::PairValue(3, 9));
    Edit("Transparency Mode", wxVariant(2L));
    // Keys are added on the entity directly, as the dialog has tests of its own; after reopening
    // only their counts are compared.
    particles->AddColourKey(0.5f, 1, 2, 3, 4);
    particles->AddScaleKey(1, 2);
    SaveAndReopen();
    // The emitter is the scene's only entity, hence index 0. `particles` and `id` belong to the
    // old one and must not be used after the reopening.
    auto* reopened = dynamic_cast<cEntityParticles*>(EntityAt(0));
    ASSERT_NE(reopened, nullptr);
    // The new entity has to be selected and loaded before the grid says anything about it.
    Show(reopened);
    EXPECT_EQ(Prop("Particle Name")->GetValueAsString(), "smoke");
    EXPECT_EQ(PageValues::PairFrom(Prop("Position")->GetValue()), wxSize(70, 90));
    EXPECT_DOUBLE_EQ(Prop("Size")->GetValue().GetDouble(), 16.0);
    EXPECT_EQ(Prop("Depth")->GetValue().GetLong(), 300);
    EXPECT_DOUBLE_EQ(Prop("Life")->GetValue().GetDouble(), 3.5);
    EXPECT_EQ(Prop("Max")->GetValue().GetLong(), 500);
    EXPECT_EQ(Prop("Frequency")->GetValue().GetLong(), 60);
    EXPECT_DOUBLE_EQ(Prop("Angle")->GetValue().GetDouble(), 90.0);
    EXPECT_EQ(PageValues::PairFrom(Prop("Direction")->GetValue()), wxSize(4, -8));
    EXPECT_EQ(Prop("Face Direction")->GetValue().GetLong(), 1);
    EXPECT_EQ(PageValues::PairFrom(Prop("Rotation Range")->GetValue()), wxSize(-1, 1));
    EXPECT_EQ(PageValues::PairFrom(Prop("Start Zone A")->GetValue()), wxSize(-5, -6));
    EXPECT_EQ(PageValues::PairFrom(Prop("Start Zone B")->GetValue()), wxSize(5, 6));
    EXPECT_EQ(PageValues::PairFrom(Prop("Velocity Range")->GetValue()), wxSize(3, 9));
    EXPECT_EQ(Prop("Transparency Mode")->GetValue().GetLong(), 2);
    EXPECT_EQ(Prop("Colour keys")->GetValueAsString(), "1");
    EXPECT_EQ(Prop("Scale keys")->GetValueAsString(), "1");
    // No force was added, so the list must come back empty and not as a count of 0.
    EXPECT_EQ(Prop("Forces")->GetValueAsString(), "none");
}

}  // namespace
