// The canvas's context menu for each kind of entity, its commands, and what
// a drop on the canvas creates.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "editor/DragAndDropFile.h"
#include "editor/DraggedMediaPath.h"
#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/GridDialog.h"
#include "editor/scene/SceneList.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/SceneViewFixture.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using E = EngineCommands;
using zntest::ExpectDialog;
using zntest::SceneViewTest;
using Row = std::pair<int, wxString>;
using C = ZNTGLCanvas;

// Separators get one fixed id in the expected and the actual rows, so that they compare equal.
constexpr int kSep = wxID_SEPARATOR;

// Flattens a menu into pairs of id and label in menu order, so that a whole menu can be compared
// with one EXPECT_EQ. GetItemLabelText drops mnemonics and shortcuts, and the expected labels are
// therefore plain text.
std::vector<Row> Rows(const wxMenu* menu)
{
    std::vector<Row> rows;
    for (const wxMenuItem* item : menu->GetMenuItems())
        rows.emplace_back(item->IsSeparator() ? kSep : item->GetId(), item->GetItemLabelText());
    return rows;
}

// The first item's label depends on whether the grid is shown, so the caller passes it; the rest
// of the block is fixed.
std::vector<Row> Grid(const char* viewLabel)
{
    return {{C::kViewGrid, viewLabel},
            {C::kSnapToGrid, "Snap Position To Grid"},
            {C::kGridToEntity, "Set Grid to Size of Entity"},
            {C::kGridSettings, "Grid Settings"},
            {kSep, ""}};
}

// Puts blocks together in the order given, which is also the order in which the menu must show
// them.
std::vector<Row> Join(std::initializer_list<std::vector<Row>> parts)
{
    std::vector<Row> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Apart from the last one, Delete, each block carries the separator that follows it. A menu
// without some block is then written by leaving the block out, with no stray separator to correct.
const std::vector<Row> kLock = {{C::kLock, "Lock"}, {kSep, ""}};
const std::vector<Row> kReset = {{C::kResetSize, "Reset Size"}, {C::kResetRotation, "Reset Rotation"}, {kSep, ""}};
const std::vector<Row> kDepth = {{C::kSendToBack, "Send to Back"},
                                 {C::kMoveBackward, "Move Backward"},
                                 {C::kSendToFront, "Send to Front"},
                                 {C::kMoveForward, "Move Forward"},
                                 {kSep, ""}};
const std::vector<Row> kDuplicate = {{C::kDuplicate, "Duplicate"}, {kSep, ""}};
const std::vector<Row> kScale = {{C::kScaleToScreen, "Scale to screen size"}, {kSep, ""}};
const std::vector<Row> kDelete = {{C::kDelete, "Delete"}};

class CanvasMenuTest : public SceneViewTest {
protected:
    void SetUp() override
    {
        // The base class has to run first: OpenScene and Draw need its window and canvas.
        SceneViewTest::SetUp();
        // The grid settings are static and keep what an earlier test set, while the expected
        // labels and check marks here start from a hidden grid without snapping.
        ProjectSettings::gridVisible = false;
        ProjectSettings::gridSnap = false;
        OpenScene(640, 960, 0, 0, 0);
        Draw();  // the frame finds the base resolution shown
    }

    // Makes an entity of the given kind and selects it, since the menu and its commands work on
    // the selection. A failed pick is reported, but the entity is still returned and the test goes
    // on.
    cEntity* Selected(int kind)
    {
        cEntity* entity = AddBox(100, 100, 40, 30, 255, 0, 0, kind);
        EXPECT_TRUE(scene->PickEntityAt(entity));
        return entity;
    }

    // Calls the handler directly with the command's id, without building or opening a menu. This
    // also reaches commands that the menu would not offer at that moment.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        canvas->OnContextMenu(event);
    }

    // Drops the payload at a canvas point, as the drop target does.
    void Drop(const wxString& payload, int x, int y)
    {
        // The drop target takes its payload from this global and not from the data object of a
        // drag, so it must be set before OnData.
        DraggedMediaPath = payload;
        auto* target = dynamic_cast<cDragAndDropFile*>(canvas->GetDropTarget());
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // a Drop still run.
        ASSERT_NE(target, nullptr);
        // OnData answers with a copy result even for drops that create nothing; the tests with
        // refused or malformed payloads rely on that too.
        EXPECT_EQ(target->OnData(x, y, wxDragCopy), wxDragCopy);
    }
};

// Sprites, texts and edit boxes have the full menu. Particles lack the reset and scale blocks, and
// a virtual button lacks the depth block as well.
TEST_F(CanvasMenuTest, EachKindGetsItsOwnMenu)
{
    const struct {
        const char* what;
        int kind;
        std::vector<Row> rows;
    } cases[] = {
        {"sprite", kEntitySprite, Join({kLock, kReset, kDepth, kDuplicate, kScale, Grid("View Grid"), kDelete})},
        {"text", kEntityText, Join({kLock, kReset, kDepth, kDuplicate, kScale, Grid("View Grid"), kDelete})},
        {"edit box", kEntityEditBox, Join({kLock, kReset, kDepth, kDuplicate, kScale, Grid("View Grid"), kDelete})},
        {"particles", kEntityParticles, Join({kLock, kDepth, kDuplicate, Grid("View Grid"), kDelete})},
        {"virtual button", kEntityVirtualButton, Join({kLock, kDuplicate, Grid("View Grid"), kDelete})},
    };
    for (const auto& c : cases) {
        // The entities of earlier rounds stay in the scene; the new pick replaces the selection,
        // so the menu is built for the latest kind.
        Selected(c.kind);
        wxMenu* menu = canvas->BuildContextMenu();
        ASSERT_NE(menu, nullptr) << c.what;
        EXPECT_EQ(Rows(menu), c.rows) << c.what;
        // Two of the kinds have no scale item, and wxMenu raises an assertion when asked about an
        // id it does not contain.
        if (menu->FindItem(C::kScaleToScreen)) {
            EXPECT_TRUE(menu->IsEnabled(C::kScaleToScreen)) << c.what;
        }
        EXPECT_FALSE(menu->IsChecked(C::kSnapToGrid));
    }
}

TEST_F(CanvasMenuTest, OutsideTheBaseTheMenuHasNoResetNoDuplicateAndAGreyedScale)
{
    cEntity* box = Selected(kEntitySprite);
    ChooseResolution(1280, 720);
    Draw();
    // The entity is picked again after the change of resolution, because without a selection there
    // would be no menu to look at.
    ASSERT_TRUE(scene->PickEntityAt(box));
    wxMenu* menu = canvas->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    // The reset and duplicate blocks are gone altogether, while the scale item keeps its place and
    // is merely disabled.
    EXPECT_EQ(Rows(menu), Join({kLock, kDepth, kScale, Grid("View Grid"), kDelete}));
    EXPECT_FALSE(menu->IsEnabled(C::kScaleToScreen)) << "an automatic layout outside the base";
}

TEST_F(CanvasMenuTest, ALockedEntityOffersUnlockAndTheGridItemsFollowTheSettings)
{
    cEntity* box = Selected(kEntitySprite);
    scene->SetLocked(box, true);
    ProjectSettings::gridVisible = true;
    ProjectSettings::gridSnap = true;
    wxMenu* menu = canvas->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    // Unlock takes the place of Lock as the first row; a menu shows one of the two.
    EXPECT_EQ(Rows(menu).front(), Row(C::kUnlock, "Unlock"));
    EXPECT_NE(menu->FindItem(C::kViewGrid), nullptr);
    EXPECT_EQ(menu->FindItem(C::kViewGrid)->GetItemLabelText(), "Hide Grid");
    EXPECT_TRUE(menu->FindItem(C::kSnapToGrid)->IsCheckable());
    EXPECT_TRUE(menu->IsChecked(C::kSnapToGrid));
}

// AddBox alone does not select. The commands are sent although no menu exists, so the handler
// itself has to cope with an empty selection and leave the scene alone.
TEST_F(CanvasMenuTest, NothingSelectedMeansNoMenuAndNoCommand)
{
    cEntity* box = AddBox(10, 10, 20, 20, 255, 0, 0);
    EXPECT_EQ(canvas->BuildContextMenu(), nullptr);
    Command(C::kLock);
    EXPECT_FALSE(scene->IsLocked(box));
    Command(C::kDelete);
    EXPECT_EQ(CurrentEntities().size(), 1u);
}

TEST_F(CanvasMenuTest, TheCommandsActOnTheSelectedEntity)
{
    AddBox(300, 300, 10, 10, 0, 255, 0);  // another entity at depth 5000
    cEntity* box = Selected(kEntitySprite);
    const std::uint32_t sprite = scene->GetEngineId(box);
    UseCanvas();

    Command(C::kLock);
    EXPECT_TRUE(scene->IsLocked(box));
    Command(C::kUnlock);
    EXPECT_FALSE(scene->IsLocked(box));

    // The angle is set in the engine, behind the scene manager, and the command must bring that
    // same sprite back to 0.
    E::SetSpriteAngle(sprite, 30);
    Command(C::kResetRotation);
    EXPECT_FLOAT_EQ(E::GetSpriteAngle(sprite), 0);
    Command(C::kResetSize);
    const std::uint32_t image = E::GetSpriteImageID(sprite);
    // Reset Size goes back to the size of the sprite's image, not to the 40 x 30 it was created
    // with.
    EXPECT_FLOAT_EQ(scene->GetWidth(box), E::GetImageWidth(image));

    // A larger depth is further back. With the other entity at 5000, Send to Back takes the
    // largest depth plus one, 7001, and Send to Front the smallest minus one, 4999. Move Backward
    // and Move Forward change the depth by one from wherever it stands.
    scene->SetDepth(box, 7000);
    Command(C::kSendToBack);
    EXPECT_EQ(scene->GetDepth(box), 7001);
    Command(C::kMoveBackward);
    EXPECT_EQ(scene->GetDepth(box), 7002);
    Command(C::kSendToFront);
    EXPECT_EQ(scene->GetDepth(box), 4999);
    Command(C::kMoveForward);
    EXPECT_EQ(scene->GetDepth(box), 4998);

    // The entity fills the base resolution from its top left corner, whatever its shape was
    // before.
    Command(C::kScaleToScreen);
    EXPECT_FLOAT_EQ(scene->GetX(box), 0);
    EXPECT_FLOAT_EQ(scene->GetY(box), 0);
    EXPECT_FLOAT_EQ(scene->GetWidth(box), 640);
    EXPECT_FLOAT_EQ(scene->GetHeight(box), 960);

    // The mouse position is set here for Duplicate further down, which puts the copy at the mouse.
    scene->SetMousePosition(50, 60);
    // Scaling has left the sprite at 640 x 960. A new size makes sure that the grid takes the
    // entity's present size.
    E::SetSpriteSize(sprite, 40, 30);
    Command(C::kGridToEntity);
    EXPECT_FLOAT_EQ(ProjectSettings::gridWidth, 40);
    EXPECT_FLOAT_EQ(ProjectSettings::gridHeight, 30);

    Command(C::kViewGrid);
    EXPECT_TRUE(ProjectSettings::gridVisible);
    // The menu bar has its own item for the grid, and its label must change along with the
    // setting.
    EXPECT_EQ(frame()->GetMenuBar()->FindItem(6057)->GetItemLabelText(), "Hide Grid");
    Command(C::kSnapToGrid);
    EXPECT_TRUE(ProjectSettings::gridSnap);

    Command(C::kDuplicate);
    ASSERT_EQ(CurrentEntities().size(), 3u);
    // Duplicate selects the copy, so the Delete below removes the copy and leaves the original and
    // the green box.
    cEntity* copy = scene->GetSelectedEntity();
    EXPECT_NE(copy, box);
    EXPECT_FLOAT_EQ(scene->GetX(copy), 50);
    EXPECT_FLOAT_EQ(scene->GetY(copy), 60);

    Command(C::kDelete);
    EXPECT_EQ(CurrentEntities().size(), 2u);
    // After a delete nothing is selected; a pointer to the removed entity must not stay behind as
    // the selection.
    EXPECT_EQ(scene->GetSelectedEntity(), nullptr);
}

TEST_F(CanvasMenuTest, GridSettingsFromTheMenuOpensTheGridDialog)
{
    Selected(kEntitySprite);
    bool opened = false;
    // The flag must be set while the dialog is open and cleared once it has closed, so one check
    // sits inside the callback and the other after the call.
    wxTEST_DIALOG(Command(C::kGridSettings), ExpectDialog<cGridDialog>([&](cGridDialog* d) {
                      opened = true;
                      EXPECT_EQ(d->GetTitle(), "Grid Settings");
                      EXPECT_TRUE(uiHasKeyboard);
                      zntest::ClickButton(d, cGridDialog::kCancelId);
                  }));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(uiHasKeyboard);
}

TEST_F(CanvasMenuTest, DropsOutsideTheBaseAreRefusedWithTheMessage)
{
    ChooseResolution(1280, 720);
    Draw();
    ASSERT_FALSE(scene->IsBaseResolution());
    const size_t before = CurrentEntities().size();
    // The refusal comes as a modal message box, so the drop has to run inside wxTEST_DIALOG;
    // otherwise it would wait for someone to press OK.
    wxTEST_DIALOG(Drop("create particles", 100, 100), ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      EXPECT_EQ(d->GetMessage(), "Entities can only be created when working in the BASE resolution.");
                      EXPECT_EQ(d->GetTitle(), "Error");
                  }));
    EXPECT_EQ(CurrentEntities().size(), before);
}

TEST_F(CanvasMenuTest, ACreatePayloadMakesThatKindAtTheDropPoint)
{
    Draw();
    ASSERT_TRUE(scene->IsBaseResolution());
    // The group is the branch of the scene list in which the new entity must appear.
    const struct {
        const char* payload;
        int kind;
        int group;
    } drops[] = {{"create text", kEntityText, 1},
                 {"create edit box", kEntityEditBox, 2},
                 {"create virtual button", kEntityVirtualButton, 3},
                 {"create particles", kEntityParticles, 4}};
    cSceneList* list = frame()->GetSceneList();
    UseCanvas();
    for (const auto& d : drops) {
        // Cleared in each round, so that the check at the end shows this drop has set it and not
        // an earlier one.
        keysToEngine = false;
        const size_t before = CurrentEntities().size();
        // With false the tree counts direct children, so the group must grow by exactly one row
        // per drop.
        const size_t listed = list->GetChildrenCount(list->GetGroup(d.group), false);
        Drop(d.payload, 200, 150);
        ASSERT_EQ(CurrentEntities().size(), before + 1) << d.payload;
        cEntity* made = CurrentEntities().back();
        EXPECT_EQ(scene->GetKind(made), d.kind);
        // The drop point is given in canvas pixels, and the entity's position is that point mapped
        // into the scene.
        EXPECT_FLOAT_EQ(scene->GetX(made), float(canvas->ScreenToSceneX(200))) << d.payload;
        EXPECT_FLOAT_EQ(scene->GetY(made), float(canvas->ScreenToSceneY(150))) << d.payload;
        EXPECT_EQ(list->GetChildrenCount(list->GetGroup(d.group), false), listed + 1) << d.payload;
        EXPECT_TRUE(keysToEngine);
    }
    EXPECT_TRUE(EditorState::projectChanged);
}

// The main window's target hands a file drop to the canvas and always
// accepts it; the payload is still the one the dragging tree left.
TEST_F(CanvasMenuTest, TheFileDropFormGoesToTheCanvasAndIsAlwaysAccepted)
{
    Draw();
    UseCanvas();
    auto* target = dynamic_cast<cDragAndDropFile*>(canvas->GetDropTarget());
    ASSERT_NE(target, nullptr);
    const size_t before = CurrentEntities().size();
    DraggedMediaPath = "create text";
    wxArrayString files;
    // The file named here plays no part in the result: what is created follows the payload, a
    // text.
    files.Add("/elsewhere/notes.txt");
    EXPECT_TRUE(target->OnDropFiles(200, 150, files));
    ASSERT_EQ(CurrentEntities().size(), before + 1);
    EXPECT_EQ(scene->GetKind(CurrentEntities().back()), kEntityText);

    DraggedMediaPath = "";
    EXPECT_TRUE(target->OnDropFiles(200, 150, wxArrayString())) << "nothing to make, still accepted";
    EXPECT_EQ(CurrentEntities().size(), before + 1);

    // A target without a canvas has nowhere to create the entity. It still accepts the drop, and
    // the scene is unchanged even though the payload is a good one.
    cDragAndDropFile withoutCanvas(nullptr);
    DraggedMediaPath = "create text";
    EXPECT_TRUE(withoutCanvas.OnDropFiles(1, 1, wxArrayString()));
    EXPECT_EQ(CurrentEntities().size(), before + 1);
}

TEST_F(CanvasMenuTest, AClonePayloadClonesTheEntityWithThatEngineIdAtTheDropPoint)
{
    Draw();
    cEntity* box = AddBox(10, 10, 20, 20, 255, 0, 0);
    const std::uint32_t id = scene->GetEngineId(box);
    UseCanvas();
    // A clone payload names the kind and the engine id of the entity to copy.
    Drop(wxString::Format("clone sprite %u", id), 300, 200);
    ASSERT_EQ(CurrentEntities().size(), 2u);
    cEntity* clone = CurrentEntities().back();
    // The clone has an engine object of its own; with a shared id, moving or deleting one would
    // affect the other.
    EXPECT_NE(scene->GetEngineId(clone), id);
    EXPECT_FLOAT_EQ(scene->GetX(clone), float(canvas->ScreenToSceneX(300)));
    EXPECT_FLOAT_EQ(scene->GetY(clone), float(canvas->ScreenToSceneY(200)));

    // The kind named must match, and the number must be one.
    for (const wxString& payload : {wxString::Format("clone text %u", id), wxString("clone sprite x"),
                                    wxString("clone sprite"), wxString()}) {
        // The first payload has a valid id but the wrong kind, the second a word in place of the
        // number, and the third no number at all. None of them may add an entity.
        Drop(payload, 300, 200);
        EXPECT_EQ(CurrentEntities().size(), 2u) << payload;
    }
}

TEST_F(CanvasMenuTest, AMediaPayloadMakesASpriteOfThatImage)
{
    Draw();
    const std::filesystem::path png = std::filesystem::path(zntest::TestRoot()) / "media" / "ship.png";
    // SaveFile does not create folders, so the path must exist before the picture is written.
    std::filesystem::create_directories(png.parent_path());
    wxImage picture(24, 16);
    picture.SetRGB(wxRect(0, 0, 24, 16), 10, 200, 30);
    ASSERT_TRUE(picture.SaveFile(png.string(), wxBITMAP_TYPE_PNG));
    const wxString payload = "raw:" + wxString(png.string());
    UseCanvas();
    Drop(payload, 250, 250);
    ASSERT_EQ(CurrentEntities().size(), 1u);
    cEntity* sprite = CurrentEntities().front();
    EXPECT_EQ(scene->GetKind(sprite), kEntitySprite);
    // The image name is the whole payload, with its raw: prefix, and not just the path.
    EXPECT_EQ(scene->GetImageName(sprite), payload);
    // The new sprite takes the width of the picture, 24 pixels, as 24 scene units.
    EXPECT_FLOAT_EQ(scene->GetWidth(sprite), 24);
    EXPECT_FLOAT_EQ(scene->GetX(sprite), float(canvas->ScreenToSceneX(250)));
}

}  // namespace
