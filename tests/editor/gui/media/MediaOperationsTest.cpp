// The main media tree's operations: the context menu per item kind, adding
// folders and files, creating, deleting and renaming on disk with the
// scene's sprites following, and what a drag hands to the canvas.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/dataobj.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "editor/CommandIds.h"
#include "editor/DraggedMediaPath.h"
#include "editor/media/MediaDropTarget.h"
#include "editor/project/ProjectFile.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneInfo.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/media/MediaFixture.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

using zntest::Colour;
using zntest::ExpectDialog;
using Labels = std::vector<wxString>;

constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kGreen{0, 255, 0, 255};

// The folder chooser as the user would leave it: on GTK only an accepted
// dialog stores its path, so the answer is stored as acceptance would.
class ChooseFolder : public wxExpectModalBase<wxDirDialog, ChooseFolder> {
public:
    // With an answer other than wxID_OK the folder is not used, which is how a cancelled chooser
    // is played.
    ChooseFolder(const fs::path& folder, int answer = wxID_OK) : m_folder(folder), m_answer(answer) {}

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Select a folder");
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        // The qualified call goes past the GTK class's own SetPath and stores the path in the
        // base, where GetPath finds it after the dialog is accepted.
        if (m_answer == wxID_OK)
            dialog->wxDirDialogBase::SetPath(wxString::FromUTF8(m_folder.string()));
        return m_answer;
    }

private:
    fs::path m_folder;
    int m_answer;
};

// The file chooser as the user would leave it (see ChooseFolder).
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile> {
public:
    ChooseFile(const fs::path& file, int answer = wxID_OK) : m_file(file), m_answer(answer) {}

protected:
    // Checks the dialog's text, filter and flags on every use, so a change to one of them fails
    // each test that goes through this chooser.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Select media file");
        EXPECT_EQ(dialog->GetWildcard(), "All files (*.*)|*.*");
        EXPECT_TRUE(dialog->HasFlag(wxFD_OPEN) && dialog->HasFlag(wxFD_FILE_MUST_EXIST));
        if (m_answer == wxID_OK) {
            const wxString path = wxString::FromUTF8(m_file.string());
            dialog->SetPath(path);
            // GTK's chooser selects the file once it has read its folder.
            for (int i = 0; i < 200 && dialog->GetPath() != path; ++i)
                zntest::Pump(5);
            // The wait above gives up after 200 rounds, so a chooser that never takes the path is
            // reported here instead of hanging the test.
            EXPECT_EQ(dialog->GetPath(), path);
        }
        return m_answer;
    }

private:
    fs::path m_file;
    int m_answer;
};

// A message box answered with `answer`, its text kept.
ExpectDialog<wxMessageDialog> Answer(int answer, wxString* text = nullptr, wxString* title = nullptr)
{
    // The pointers are captured as they are and written when the box appears, so the strings must
    // outlive the dialog call. A null pointer skips that text.
    return ExpectDialog<wxMessageDialog>(
        [text, title](wxMessageDialog* box) {
            if (text)
                *text = box->GetMessage();
            if (title)
                *title = box->GetTitle();
        },
        answer);
}

class MediaOperations : public zntest::MediaTreeTest {
protected:
    void SetUp() override
    {
        MediaTreeTest::SetUp();
        // A sibling of the project folder under the test root: files here are outside the project,
        // but the test root itself holds both.
        outside = fs::path(zntest::TestRoot()) / "elsewhere";
        fs::create_directories(outside);
    }

    // The menu the tree offers at an item's middle (or at the empty area
    // for an invalid item), as labels with "-" for separators.
    Labels MenuAt(const wxTreeItemId& item, wxMenu** kept = nullptr)
    {
        zntest::Pump(10);
        // Five pixels in from the left and up from the bottom, which is below the last item as
        // long as the tree is short.
        wxPoint point(5, tree()->GetClientSize().y - 5);
        if (item.IsOk()) {
            // An item that is scrolled away or under a collapsed parent has no rectangle to aim
            // at, so it is brought into view and the events are let through first.
            tree()->EnsureVisible(item);
            zntest::Pump(10);
            wxRect rect;
            EXPECT_TRUE(tree()->GetBoundingRect(item, rect, true));
            point = wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
        }
        // The fixture owns the menu, so a pointer handed out through `kept` is good until the next
        // MenuAt call. The tree also remembers the item that was hit, and Command acts on it.
        menu = tree()->PrepareContextMenu(point);
        if (kept)
            *kept = menu.get();
        // No menu at all gives an empty list, which differs from a menu with entries.
        if (!menu)
            return {};
        Labels labels;
        for (const wxMenuItem* entry : menu->GetMenuItems())
            labels.push_back(entry->IsSeparator() ? wxString("-") : entry->GetItemLabelText());
        return labels;
    }

    // Calls the tree's handler directly, without opening a menu. The command goes to the item of
    // the last MenuAt call, so that call has to come first.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        tree()->OnMenuCommand(event);
    }

    // Ends a label edit of the item with that text, as the tree's editor
    // does; true when the new label was allowed.
    bool Rename(const wxTreeItemId& item, const wxString& label)
    {
        // The event starts out allowed, so false means that a handler vetoed it. Sending the event
        // does not change the item's text: after a successful rename the item is still found under
        // its old label.
        wxTreeEvent event(wxEVT_TREE_END_LABEL_EDIT, tree(), item);
        event.SetLabel(label);
        tree()->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    }

    cEntitySprite* Sprite(const std::string& reference)
    {
        // The reference is an engine path as Key makes it, or for a frame of a sheet "subimage",
        // the sheet's key and the frame's name, joined by line breaks.
        return GetSceneManager().CreateSpriteEntity(20, 20, reference);
    }

    size_t EntityCount()
    {
        SceneInfo* scene = GetSceneManager().GetCurrentScene();
        return scene ? scene->entities.size() : 0;
    }

    // Compares addresses and never dereferences the argument, so it may be asked about a sprite
    // that has been deleted. It needs a current scene.
    bool HasEntity(const cEntity* entity)
    {
        for (const auto& owned : GetSceneManager().GetCurrentScene()->entities)
            if (owned.get() == entity)
                return true;
        return false;
    }

    fs::path outside;
    std::unique_ptr<wxMenu> menu;
};

// Asks for the menu on each kind of item in turn. The order matters, because the tree keeps the
// item last hit and some checks look at what the previous call left.
TEST_F(MediaOperations, TheMenuDependsOnWhatWasHit)
{
    fs::create_directories(Media() / "levels");
    WritePng("ship.png", 8, 8, kRed);
    zntest::WriteFile(Media() / "notes.txt", "text");
    WriteAtlas("sheet", ".png", 8, {{"0.png", kRed}});
    tree()->RefreshMediaTree();
    tree()->Expand(Item("sheet"));

    // A folder's menu offers the folder entries; hitting it also makes it the menu item and moves
    // the focus to it.
    EXPECT_EQ(MenuAt(Item("levels")), (Labels{"Create Folder", "Rename Folder", "Delete Folder", "-", "Add Folder",
                                              "Add Media", "-", "Refresh"}));
    EXPECT_EQ(tree()->GetMenuItem(), Item("levels"));
    EXPECT_EQ(tree()->GetFocusedItem(), Item("levels"));

    wxMenu* shown = nullptr;
    EXPECT_EQ(MenuAt(Item("ship.png"), &shown), (Labels{"Add Folder", "Add Media", "Rename Media", "Delete Media", "-",
                                                        "Create Sprite Sheet", "-", "Refresh"}));
    // The sprite-sheet writer is not part of the tree: without one the entry
    // cannot be chosen.
    EXPECT_FALSE(shown->IsEnabled(cMediaList::kCreateSpriteSheetId));
    EXPECT_EQ(MenuAt(Item("notes.txt")), (Labels{"Add Folder", "Add Media", "Rename Media", "Delete Media", "-", "Refresh"}));
    // A frame lives inside its sheet's image, so there is nothing to rename or delete.
    EXPECT_EQ(MenuAt(Item("sheet/0.png")), (Labels{"Add Folder", "Add Media", "-", "Refresh"}));

    // An atlas item has nothing on disk of its own: no menu, nothing changes.
    EXPECT_TRUE(MenuAt(Item("sheet")).empty());
    // Still the frame from the call before: an item without a menu leaves the remembered one
    // alone.
    EXPECT_EQ(tree()->GetMenuItem(), Item("sheet/0.png"));

    EXPECT_EQ(MenuAt(wxTreeItemId()), (Labels{"Create Folder", "-", "Add Folder", "Add Media", "-", "Refresh"}));
    // The empty area, unlike the atlas item, does clear the remembered item.
    EXPECT_FALSE(tree()->GetMenuItem().IsOk());

    // With a writer the entry runs it on the image's item.
    wxString written;
    // Captures a local by reference; TearDown removes the writer again.
    cMediaList::SetSpriteSheetWriter([&](cMediaList&, const cFileInfo& image) { written = image.path; });
    // The size is checked first, so `shown` is set by MenuAt and not null by the time it is used.
    // Eight counts the two separators.
    EXPECT_TRUE(MenuAt(Item("ship.png"), &shown).size() == 8 && shown->IsEnabled(cMediaList::kCreateSpriteSheetId));
    Command(cMediaList::kCreateSpriteSheetId);
    EXPECT_EQ(written, wxString(MediaPath("ship.png")));
}

TEST_F(MediaOperations, CreateFolderMakesItAtTheTopOfTheMediaFolder)
{
    fs::create_directories(Media() / "levels");
    tree()->RefreshMediaTree();
    // Hitting the empty area leaves no menu item, so the new folder's item goes directly below the
    // root.
    MenuAt(wxTreeItemId());
    Command(cMediaList::kCreateFolderId);
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"levels", "untitled folder"}));
    EXPECT_TRUE(fs::is_directory(Media() / "untitled folder"));
    EXPECT_TRUE(Info(Item("untitled folder"))->isFolder);
    EXPECT_EQ(Info(Item("untitled folder"))->path, wxString(MediaPath("untitled folder")));
    EXPECT_EQ(tree()->GetItemImage(Item("untitled folder")), cMediaList::kFolderIcon);

    // Again: a second item, while the folder cannot be made twice.
    const size_t before = log->records.size();
    // No new MenuAt is needed, as the target is still the empty area. The tree item is added even
    // though making the directory fails, and the failure shows up as an error in the log.
    Command(cMediaList::kCreateFolderId);
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"levels", "untitled folder", "untitled folder"}));
    EXPECT_GT(log->records.size(), before);
    EXPECT_EQ(log->records.back().level, wxLOG_Error);

    // On a sub-folder: the item goes under it, the folder to the top.
    fs::remove(Media() / "untitled folder");
    // The directory was removed just before, since an existing one would hide where the new one is
    // made.
    MenuAt(Item("levels"));
    Command(cMediaList::kCreateFolderId);
    EXPECT_EQ(Children(Item("levels")), (Labels{"untitled folder"}));
    EXPECT_TRUE(fs::is_directory(Media() / "untitled folder"));
    EXPECT_FALSE(fs::exists(Media() / "levels/untitled folder"));
}

TEST_F(MediaOperations, AddFolderCopiesTheContentAndKeepsExistingFiles)
{
    WritePng("ship.png", 8, 8, kRed);
    const std::string before = zntest::ReadFile(Media() / "ship.png");
    // Collides with the ship.png already in the media folder, with different bytes, so that an
    // overwrite would show.
    zntest::WriteFile(outside / "pack/ship.png", "replacement that must not land");
    zntest::WriteFile(outside / "pack/readme.txt", "read me");
    zntest::WriteFile(outside / "pack/sprites/enemy.txt", "enemy");
    fs::create_directories(outside / "pack/empty");
    tree()->RefreshMediaTree();

    // wxTEST_DIALOG runs the expression and answers the dialogs it opens with the expectations
    // given, in order. A dialog that is missing or not expected fails the test.
    wxTEST_DIALOG(tree()->OnAddFolder(), ChooseFolder(outside / "pack"));

    EXPECT_EQ(zntest::ReadFile(Media() / "ship.png"), before);
    EXPECT_EQ(zntest::ReadFile(Media() / "readme.txt"), "read me");
    EXPECT_EQ(zntest::ReadFile(Media() / "sprites/enemy.txt"), "enemy");
    EXPECT_TRUE(fs::is_directory(Media() / "empty"));
    // The content of "pack" lands directly in the media folder, without a "pack" folder around it.
    // The empty sub-folder comes along too.
    EXPECT_FALSE(fs::exists(Media() / "pack"));
    // The tree was scanned again.
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"empty", "sprites", "readme.txt", "ship.png"}));

    // A cancelled chooser copies nothing.
    fs::remove(Media() / "readme.txt");
    // readme.txt was removed so that its absence here, and its return after the menu command
    // below, show whether a copy ran.
    wxTEST_DIALOG(tree()->OnAddFolder(), ChooseFolder(outside / "pack", wxID_CANCEL));
    EXPECT_FALSE(fs::exists(Media() / "readme.txt"));

    // The Media menu's "Add folder" runs the same.
    wxCommandEvent command(wxEVT_MENU, CommandIds::kAddFolder);
    wxTEST_DIALOG(frame()->GetEventHandler()->ProcessEvent(command), ChooseFolder(outside / "pack"));
    EXPECT_TRUE(fs::exists(Media() / "readme.txt"));
}

// Tries folders inside the media folder, the media folder itself and folders above it. Each has to
// be refused before a single entry is written.
TEST_F(MediaOperations, AddFolderRefusesFoldersOfTheProject)
{
    zntest::WriteFile(Media() / "levels/one.txt", "one");
    const auto files = [&] {
        size_t count = 0;
        // Counts folders as well as files, so even an empty folder left by a partial copy changes
        // the number.
        for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(project))
            ++count;
        return count;
    };
    const size_t before = files();
    const struct {
        fs::path chosen;
        const char* message;
    } cases[] = {
        {Media() / "levels", "You cannot add a folder that is already within the project."},
        {Media(), "You cannot add a folder that is already within the project."},
        // The project folder holds the media folder: copying it in would
        // copy the media folder into itself without end.
        {project, "You cannot add a folder that holds the project's media folder."},
        {project.parent_path(), "You cannot add a folder that holds the project's media folder."},
    };
    for (const auto& c : cases) {
        wxString text;
        wxString title;
        // Two dialogs are expected in this order: the chooser, then the message box that refuses
        // the choice.
        wxTEST_DIALOG(tree()->OnAddFolder(), ChooseFolder(c.chosen), Answer(wxID_OK, &text, &title));
        EXPECT_EQ(text, c.message) << c.chosen;
        EXPECT_EQ(title, "Error");
        EXPECT_EQ(files(), before) << c.chosen;
    }
    // Copying the project folder's content would have put a "media" folder into the media folder.
    EXPECT_FALSE(fs::exists(Media() / "media"));
    EXPECT_FALSE(fs::exists(Media() / "levels/levels"));
}

// Unlike adding a folder, adding a single file overwrites one of the same name; the refusal is for
// files chosen from the project itself.
TEST_F(MediaOperations, AddMediaCopiesOneFileAndRefusesTheProjectsOwn)
{
    WritePng("ship.png", 8, 8, kRed);
    zntest::WriteFile(outside / "ship.png", "new ship");
    zntest::WriteFile(outside / "sound.wav", "sound");
    tree()->RefreshMediaTree();

    wxTEST_DIALOG(tree()->OnAddMedia(), ChooseFile(outside / "sound.wav"));
    EXPECT_EQ(zntest::ReadFile(Media() / "sound.wav"), "sound");
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"ship.png", "sound.wav"}));

    // A file of the same name replaces the media file.
    wxTEST_DIALOG(tree()->OnAddMedia(), ChooseFile(outside / "ship.png"),
                  Answer(wxID_OK));  // the new bytes are no picture: the scan says so
    // The chosen file's bytes have replaced the picture, although the scan could not read them as
    // an image.
    EXPECT_EQ(zntest::ReadFile(Media() / "ship.png"), "new ship");

    wxString text;
    wxTEST_DIALOG(tree()->OnAddMedia(), ChooseFile(Media() / "sound.wav"),
                  Answer(wxID_OK, &text));
    EXPECT_EQ(text, "You cannot add media that is already within the project.");

    // A link in the media folder names the project's own file too: copying
    // what it points to onto it would empty the file.
    zntest::WriteFile(outside / "art.png", "art bytes");
    // The link lies in the media folder while its target lies outside. A check on the resolved
    // target alone would let it through, and source and destination would then be the same file.
    fs::create_symlink(outside / "art.png", Media() / "art.png");
    // Emptied so that the message kept from the refusal above cannot satisfy the next check.
    text.clear();
    wxTEST_DIALOG(tree()->OnAddMedia(), ChooseFile(Media() / "art.png"), Answer(wxID_OK, &text));
    EXPECT_EQ(text, "You cannot add media that is already within the project.");
    // Read through the target's own path, to show that the file behind the link kept its content.
    EXPECT_EQ(zntest::ReadFile(outside / "art.png"), "art bytes");

    // Cancelled: nothing.
    wxTEST_DIALOG(tree()->OnAddMedia(), ChooseFile(fs::path(), wxID_CANCEL));
}

// Goes through No, Cancel and Yes on the same file, with a second sprite on another image as the
// control.
TEST_F(MediaOperations, DeletingAFileTakesTheSpritesThatShowIt)
{
    WritePng("ship.png", 8, 8, kRed);
    WritePng("ship2.png", 8, 8, kGreen);
    tree()->RefreshMediaTree();
    cEntitySprite* ship = Sprite(Key("ship.png").utf8_string());
    cEntitySprite* other = Sprite(Key("ship2.png").utf8_string());
    ASSERT_EQ(EntityCount(), 2u);

    // No and Cancel change nothing.
    for (int answer : {wxID_NO, wxID_CANCEL}) {
        // Hits the item anew in each round, so the delete command has its target set.
        MenuAt(Item("ship.png"));
        wxTEST_DIALOG(Command(cMediaList::kDeleteMediaId), Answer(answer));
        EXPECT_TRUE(fs::exists(Media() / "ship.png"));
        EXPECT_TRUE(Item("ship.png").IsOk());
        EXPECT_EQ(EntityCount(), 2u);
    }

    MenuAt(Item("ship.png"));
    wxString question;
    wxString title;
    wxTEST_DIALOG(Command(cMediaList::kDeleteMediaId), Answer(wxID_YES, &question, &title));
    EXPECT_EQ(question,
              "Are you sure you want to delete this file? All entities that reference this item will also be deleted.");
    EXPECT_EQ(title, "Confirm");
    EXPECT_FALSE(fs::exists(Media() / "ship.png"));
    EXPECT_FALSE(Item("ship.png").IsOk());
    // `ship` may point to a deleted sprite by now; HasEntity just compares the address.
    EXPECT_FALSE(HasEntity(ship));
    EXPECT_TRUE(HasEntity(other));
    EXPECT_TRUE(fs::exists(Media() / "ship2.png"));
}

// Three of the five sprites use images below "levels": one directly, one in a deeper folder and
// one as a frame of a sheet. The other two must survive.
TEST_F(MediaOperations, DeletingAFolderTakesEverySpriteUsingItsImagesBelowIt)
{
    WritePng("levels/one.png", 8, 8, kRed);
    WritePng("levels/deep/two.png", 8, 8, kGreen);
    WriteAtlas("levels/deep/sheet", ".png", 8, {{"0.png", kRed}});
    WritePng("keep.png", 8, 8, kGreen);
    // "levels2" begins with "levels", so a plain prefix match would wrongly take its sprite too.
    // The match has to end at a folder boundary.
    WritePng("levels2/three.png", 8, 8, kRed);
    tree()->RefreshMediaTree();
    const cEntitySprite* one = Sprite(Key("levels/one.png").utf8_string());
    const cEntitySprite* two = Sprite(Key("levels/deep/two.png").utf8_string());
    // Here the sheet's path stands in the middle of the reference, after "subimage", so looking at
    // the start of the reference would miss it.
    const cEntitySprite* frame = Sprite(("subimage\n" + Key("levels/deep/sheet.png") + "\n0.png").utf8_string());
    const cEntitySprite* keep = Sprite(Key("keep.png").utf8_string());
    const cEntitySprite* similar = Sprite(Key("levels2/three.png").utf8_string());
    // Stops the test if a sprite was not made; the checks for missing entities below would
    // otherwise pass for the wrong reason.
    ASSERT_EQ(EntityCount(), 5u);

    MenuAt(Item("levels"));
    wxString question;
    wxTEST_DIALOG(Command(cMediaList::kDeleteFolderId), Answer(wxID_YES, &question));
    EXPECT_EQ(question, "Are you sure you want to delete this folder and its contents? All entities that reference "
                        "these items will also be deleted.");
    EXPECT_FALSE(fs::exists(Media() / "levels"));
    EXPECT_FALSE(Item("levels").IsOk());
    EXPECT_FALSE(HasEntity(one));
    EXPECT_FALSE(HasEntity(two));
    EXPECT_FALSE(HasEntity(frame));
    EXPECT_TRUE(HasEntity(keep));
    EXPECT_TRUE(HasEntity(similar));
    EXPECT_TRUE(fs::exists(Media() / "levels2/three.png"));
}

// A recursive delete that followed the link would empty a folder outside the project; just the
// link itself may go.
TEST_F(MediaOperations, DeletingALinkedFolderLeavesWhatItLinksTo)
{
    zntest::WriteFile(outside / "shared/art.txt", "art");
    zntest::WriteFile(outside / "shared/deeper/more.txt", "more");
    fs::create_directory_symlink(outside / "shared", Media() / "shared");
    tree()->RefreshMediaTree();
    // The scan does follow the link, so the tree shows the linked content as if it were the
    // project's.
    ASSERT_EQ(Children(Item("shared")), (Labels{"deeper", "art.txt"}));

    MenuAt(Item("shared"));
    wxTEST_DIALOG(Command(cMediaList::kDeleteFolderId), Answer(wxID_YES));
    // symlink_status looks at the link and not at its target. A plain exists would also be false
    // for a link that is left but points nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Media() / "shared")));
    EXPECT_EQ(zntest::ReadFile(outside / "shared/art.txt"), "art");
    EXPECT_EQ(zntest::ReadFile(outside / "shared/deeper/more.txt"), "more");
    EXPECT_FALSE(Item("shared").IsOk());
}

TEST_F(MediaOperations, AnItemOutsideTheProjectIsOnlyTakenFromTheTree)
{
    // A scan of the media folder would not find this file, so its item is added by hand. The tree
    // item owns the cFileInfo.
    zntest::WriteFile(outside / "loose.png", "loose");
    const wxTreeItemId item = tree()->AppendItem(tree()->GetRootItem(), "loose.png", cMediaList::kFileIcon, -1,
                                                 new cFileInfo(false, wxString::FromUTF8((outside / "loose.png").string())));
    // Calls DeleteItem directly with the item and its data, so no menu has to be opened first.
    // Answering No keeps the item.
    wxTEST_DIALOG(tree()->DeleteItem(item, Info(item), cMediaList::kDeleteMediaId), Answer(wxID_NO));
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"loose.png"}));
    wxTEST_DIALOG(tree()->DeleteItem(item, Info(item), cMediaList::kDeleteMediaId), Answer(wxID_YES));
    // Yes removes the item but leaves the file on disk, because its path is not in the project.
    EXPECT_EQ(zntest::ReadFile(outside / "loose.png"), "loose");
    EXPECT_TRUE(Children(tree()->GetRootItem()).empty());
}

// A rename has to keep four things in step: the file on disk, the item's path, its engine path and
// the references of the sprites that show it. The thumbnail's name follows as well.
TEST_F(MediaOperations, RenamingMovesTheFileAndTheSpritesFollow)
{
    WritePng("ship.png", 8, 8, kRed);
    tree()->RefreshMediaTree();
    cEntitySprite* sprite = Sprite(Key("ship.png").utf8_string());
    // Kept across the renames, as the item stays the same one while its label does not follow the
    // event sent by Rename.
    const wxTreeItemId item = Item("ship.png");

    EXPECT_TRUE(Rename(item, "hero.png"));
    EXPECT_FALSE(fs::exists(Media() / "ship.png"));
    EXPECT_TRUE(fs::exists(Media() / "hero.png"));
    EXPECT_EQ(Info(item)->path, wxString(MediaPath("hero.png")));
    EXPECT_EQ(Info(item)->enginePath, Key("hero.png"));
    EXPECT_EQ(sprite->GetImageFileName(), Key("hero.png").utf8_string());
    // Its icon is found under the new name.
    EXPECT_NE(tree()->FindThumbnail("hero.png", false), nullptr);
    EXPECT_EQ(tree()->FindThumbnail("ship.png", false), nullptr);

    // To its own name, or with the edit cancelled: nothing happens.
    const auto written = fs::last_write_time(Media() / "hero.png");
    // Both edits are allowed but must not touch the file. The empty label is how a cancelled edit
    // arrives here.
    EXPECT_TRUE(Rename(item, "hero.png"));
    EXPECT_TRUE(Rename(item, ""));
    EXPECT_TRUE(fs::exists(Media() / "hero.png"));
    // Writing the file anew would have changed this time.
    EXPECT_EQ(fs::last_write_time(Media() / "hero.png"), written);
    EXPECT_EQ(Info(item)->path, wxString(MediaPath("hero.png")));
    // Covers the whole test, so the real rename at the top logged nothing either.
    EXPECT_TRUE(log->records.empty());
}

// A file and a folder are both tried as the taken name; either one blocks the rename.
TEST_F(MediaOperations, ARenameOntoAnExistingNameIsRefusedAndBothStay)
{
    WritePng("ship.png", 8, 8, kRed);
    WritePng("hero.png", 8, 8, kGreen);
    fs::create_directories(Media() / "levels");
    tree()->RefreshMediaTree();
    const cEntitySprite* sprite = Sprite(Key("ship.png").utf8_string());
    // The two pictures differ in colour, so comparing bytes shows whether one has replaced the
    // other.
    const std::string ship = zntest::ReadFile(Media() / "ship.png");
    const std::string hero = zntest::ReadFile(Media() / "hero.png");

    for (const char* label : {"hero.png", "levels"}) {
        wxString text;
        bool allowed = true;
        // The event is sent inside the dialog macro because the message box opens while it is
        // being handled; the result is carried out through `allowed`.
        wxTEST_DIALOG(allowed = Rename(Item("ship.png"), label), Answer(wxID_OK, &text));
        EXPECT_FALSE(allowed) << label;
        EXPECT_EQ(text, "\"" + wxString(label) + "\" already exists in this folder. Please choose another name.");
    }
    EXPECT_EQ(zntest::ReadFile(Media() / "ship.png"), ship);
    EXPECT_EQ(zntest::ReadFile(Media() / "hero.png"), hero);
    // After the veto the item and the sprite still name the old file, in agreement with the disk.
    EXPECT_EQ(Info(Item("ship.png"))->path, wxString(MediaPath("ship.png")));
    EXPECT_EQ(sprite->GetImageFileName(), Key("ship.png").utf8_string());
}

TEST_F(MediaOperations, ARenameThatWouldLeaveTheFolderIsRefused)
{
    WritePng("levels/ship.png", 8, 8, kRed);
    tree()->RefreshMediaTree();
    // "../ship.png" would move the file up into the media folder, and "a/b.png" into another one.
    // The fourth name holds one backslash. "ship..png" would stay where it is, but is refused
    // because the rule looks for \"..\" at any place in the name.
    for (const char* label : {"../ship.png", "..", "a/b.png", "x\\y.png", ".", "ship..png"}) {
        wxString text;
        bool allowed = true;
        wxTEST_DIALOG(allowed = Rename(Item("levels/ship.png"), label), Answer(wxID_OK, &text));
        EXPECT_FALSE(allowed) << label;
        EXPECT_EQ(text, "A name cannot be \".\" or hold '/', '\\' or \"..\".");
    }
    EXPECT_TRUE(fs::exists(Media() / "levels/ship.png"));
    // The media folder holds just "levels"; a file moved up by "../ship.png" would make it two
    // entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(Media()), fs::directory_iterator()), 1);
    EXPECT_EQ(Info(Item("levels/ship.png"))->path, wxString(MediaPath("levels/ship.png")));
}

// Only the folder itself is renamed, yet the paths stored for everything checked below it have to
// change: a file two levels down, a frame of a sheet, and the sprite's reference.
TEST_F(MediaOperations, RenamingAFolderMovesWhatIsBelowIt)
{
    WritePng("levels/deep/two.png", 8, 8, kRed);
    WriteAtlas("levels/sheet", ".png", 8, {{"0.png", kGreen}});
    tree()->RefreshMediaTree();
    cEntitySprite* two = Sprite(Key("levels/deep/two.png").utf8_string());

    EXPECT_TRUE(Rename(Item("levels"), "stages"));
    EXPECT_TRUE(fs::exists(Media() / "stages/deep/two.png"));
    EXPECT_EQ(two->GetImageFileName(), Key("stages/deep/two.png").utf8_string());
    // The tree's own paths follow, frames' keys included, until the next scan.
    const wxTreeItemId item = Item("levels/deep/two.png");
    // The old label still finds the item, since Rename sends the event without changing the text
    // shown.
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(Info(item)->path, wxString(MediaPath("stages/deep/two.png")));
    EXPECT_EQ(Info(item)->enginePath, Key("stages/deep/two.png"));
    // In a frame's key it is the sheet's path in the middle that changes; the frame's name stays.
    EXPECT_EQ(Info(Item("levels/sheet/0.png"))->enginePath, "subimage\n" + Key("stages/sheet.png") + "\n0.png");
    EXPECT_NE(tree()->FindThumbnail("stages/deep/two.png", false), nullptr);

    // A frame's name is its sheet's: it is not renamed.
    EXPECT_FALSE(Rename(Item("levels/sheet/0.png"), "1.png"));
}

TEST_F(MediaOperations, ADragCarriesTheEnginePathAsText)
{
    WritePng("ship.png", 8, 8, kRed);
    WriteAtlas("sheet", ".png", 8, {{"0.png", kGreen}});
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Media() / "Title.ttf");
    fs::create_directories(Media() / "levels");
    tree()->RefreshMediaTree();

    struct Drag {
        wxString payload;
        wxString text;
        bool textObject = false;
    };
    // Filled by the runner that stands in for the toolkit's drag loop, one entry for each drag the
    // tree starts.
    std::vector<Drag> drags;
    cMediaList::SetDragRunner([&](cMediaList&, wxDataObject& data) {
        Drag drag;
        // Copied while the drag runs, because the tree empties the payload afterwards.
        drag.payload = DraggedMediaPath;
        if (auto* text = dynamic_cast<wxTextDataObject*>(&data)) {
            drag.textObject = true;
            drag.text = text->GetText();
        }
        drags.push_back(drag);
        return wxDragCopy;
    });
    // Five items are tried, of which three may start a drag: the image, the frame and the font.
    for (const char* label : {"ship.png", "sheet/0.png", "Title.ttf", "levels", "sheet"}) {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree(), Item(label));
        tree()->GetEventHandler()->ProcessEvent(begin);
    }
    // Folders and the atlas item are not dragged.
    ASSERT_EQ(drags.size(), 3u);
    EXPECT_EQ(drags[0].payload, Key("ship.png"));
    EXPECT_EQ(drags[1].payload, "subimage\n" + Key("sheet.png") + "\n0.png");
    // A font can be dragged, but with an empty payload.
    EXPECT_EQ(drags[2].payload, wxString());
    for (const Drag& drag : drags) {
        EXPECT_TRUE(drag.textObject);
        // The text object and the global carry the same string, so a target can read either.
        EXPECT_EQ(drag.text, drag.payload);
    }
    // After the drag the payload is gone.
    EXPECT_TRUE(DraggedMediaPath.empty());
}

// Joins both ends of a drag: the runner drops on the target at once, and the target's callback
// makes the sprite.
TEST_F(MediaOperations, ADropHandsThePositionToTheCanvasWhichReadsThePayload)
{
    WritePng("ship.png", 16, 8, kRed);
    WriteAtlas("sheet", ".png", 8, {{"0.png", kGreen}});
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Media() / "Title.ttf");
    tree()->RefreshMediaTree();

    // The canvas's part as it stands: an empty payload makes nothing, any
    // other makes a sprite of that image at the drop.
    std::vector<cEntitySprite*> made;
    // Gets just the position. What was dropped is read from the global payload, which is still set
    // because the drop happens during the drag.
    cMediaDropTarget target([&](wxCoord x, wxCoord y) {
        if (!DraggedMediaPath.empty())
            made.push_back(GetSceneManager().CreateSpriteEntity(float(x), float(y), DraggedMediaPath.utf8_string()));
    });
    cMediaList::SetDragRunner([&](cMediaList&, wxDataObject&) { return target.OnData(30, 40, wxDragCopy); });
    // Copy is the answer even when the toolkit suggests a move.
    EXPECT_EQ(target.OnDragOver(1, 1, wxDragMove), wxDragCopy);
    EXPECT_TRUE(target.OnDrop(1, 1));

    for (const char* label : {"ship.png", "sheet/0.png", "Title.ttf"}) {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree(), Item(label));
        tree()->GetEventHandler()->ProcessEvent(begin);
    }
    // Three drags but two sprites, as the font's empty payload makes none.
    ASSERT_EQ(made.size(), 2u);
    ASSERT_NE(made[0], nullptr);
    EXPECT_EQ(made[0]->GetImageFileName(), Key("ship.png").utf8_string());
    // The position is the one given to OnData, 30 and 40, and not the 1 and 1 of the earlier
    // OnDragOver and OnDrop calls.
    EXPECT_EQ(EngineCommands::GetSpriteX(made[0]->GetEngineId()), 30.0f);
    EXPECT_EQ(EngineCommands::GetSpriteY(made[0]->GetEngineId()), 40.0f);
    // The picture is 16 by 8, so a width of 16 shows that the engine took the size from the image
    // itself.
    EXPECT_EQ(EngineCommands::GetSpriteWidth(made[0]->GetEngineId()), 16.0f);
    ASSERT_NE(made[1], nullptr);
    // For a frame the sprite's image name is the frame's own, without the sheet's path.
    EXPECT_EQ(made[1]->GetImageName(), "0.png");
    EXPECT_EQ(EntityCount(), 2u);
    EXPECT_TRUE(engineErrors.empty());
}

TEST_F(MediaOperations, TheChoosersOkWithoutAnImageChoosesNothing)
{
    WritePng("ship.png", 8, 8, kRed);
    fs::create_directories(Media() / "levels");
    zntest::WriteFile(Media() / "notes.txt", "text");
    tree()->RefreshMediaTree();
    auto* chooser = new cImageChooserDialog("Select an image", tree());
    cMediaList* embedded = chooser->GetMediaTree();
    // Looks through the children directly below the root of the chooser's own tree, then pumps
    // events so the selection is handled before the next check.
    auto select = [&](const wxString& label) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = embedded->GetFirstChild(embedded->GetRootItem(), cookie); child.IsOk();
             child = embedded->GetNextChild(embedded->GetRootItem(), cookie))
            if (embedded->GetItemText(child) == label)
                embedded->SelectItem(child);
        zntest::Pump(10);
    };
    select("levels");
    select("notes.txt");
    // Neither a folder nor a text file counts as an image, so OK has nothing to confirm.
    EXPECT_TRUE(embedded->GetChosenImage().empty());
    zntest::ClickButton(chooser, cImageChooserDialog::kOkId);
    EXPECT_FALSE(chooser->IsChoiceMade());

    select("ship.png");
    select("notes.txt");  // not an image: the choice stays
    EXPECT_EQ(embedded->GetChosenImage(), Key("ship.png"));
    // The same dialog takes OK a second time, now with an image chosen, and reports that image's
    // engine path.
    zntest::ClickButton(chooser, cImageChooserDialog::kOkId);
    EXPECT_TRUE(chooser->IsChoiceMade());
    EXPECT_EQ(chooser->GetSelectedImage(), Key("ship.png"));
    // wxWidgets windows are ended with Destroy and not with delete, so that events still pending
    // for them are dealt with first.
    chooser->Destroy();
}

// Each picture is written after the last scan, so it can appear in the tree through a rescan
// alone. The first goes through the main window's menu command, the second through the tree's
// context menu.
TEST_F(MediaOperations, TheMediaMenusRefreshRescans)
{
    tree()->RefreshMediaTree();
    WritePng("new.png", 8, 8, kRed);
    wxCommandEvent refresh(wxEVT_MENU, CommandIds::kRefreshMedia);
    frame()->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"new.png"}));
    WritePng("newer.png", 8, 8, kRed);
    MenuAt(Item("new.png"));
    Command(cMediaList::kRefreshId);
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"new.png", "newer.png"}));
}

}  // namespace
