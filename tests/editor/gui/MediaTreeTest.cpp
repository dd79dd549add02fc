// The "Media" page's tree over a project's media folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <wx/treectrl.h>

#include "editor/media/MediaFont.h"
#include "editor/media/MediaList.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

using zntest::MainWindowTest;

// Labels of the direct children only, in the order the tree shows them, so comparing the result
// checks sorting as well as content.
std::vector<wxString> Children(wxTreeCtrl* tree, wxTreeItemId parent)
{
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
        labels.push_back(tree->GetItemText(child));
    return labels;
}

// Returns the first match, or an invalid item when there is none; check IsOk before relying on it.
wxTreeItemId ChildNamed(wxTreeCtrl* tree, wxTreeItemId parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(child) == label)
            return child;
    return wxTreeItemId();
}

TEST_F(MainWindowTest, TheMediaTreeListsFoldersFirstAndSkipsWhatIsNotMedia)
{
    const fs::path project = fs::path(zntest::TestRoot()) / "game";
    const fs::path media = project / "media";
    // Six entries must stay out of the tree: desktop.ini, Thumbs.db, data.zntd, old.zntd.bak,
    // "ship subimages.txt" and the whole skipped.db folder. "x.DB" is listed, so the .db rule is
    // case-sensitive.
    for (const char* file : {"ship.png", "zz.jpg", "notes.txt", "desktop.ini", "Thumbs.db", "x.DB", "data.zntd",
                             "old.zntd.bak", "ship subimages.txt", "levels/one.png", "levels/deep/two.png",
                             "skipped.db/inside.png"})
        zntest::WriteFile(media / file, "not really a picture");
    // A genuine font is needed because a positive fontId is expected later. copy_file throws if
    // this system font is not installed.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", media / "Title.ttf");
    fs::create_directories(media / "empty");

    cMediaList* tree = frame()->GetMediaList();
    tree->SetProjectFolder(project.string(), "untitled folder");
    // The font list and its changed flag are globals, so they are reset to make the later checks
    // depend on this refresh alone.
    MediaFontList.clear();
    FontListChanged = false;
    tree->RefreshMediaTree();

    const wxTreeItemId root = tree->GetRootItem();
    // Folders come first, then files with capitals ahead of small letters: "Title.ttf" precedes
    // "notes.txt".
    EXPECT_EQ(Children(tree, root),
              (std::vector<wxString>{"empty", "levels", "Title.ttf", "notes.txt", "ship.png", "x.DB", "zz.jpg"}));
    const wxTreeItemId levels = ChildNamed(tree, root, "levels");
    ASSERT_TRUE(levels.IsOk());
    EXPECT_EQ(Children(tree, levels), (std::vector<wxString>{"deep", "one.png"}));
    EXPECT_EQ(Children(tree, ChildNamed(tree, levels, "deep")), (std::vector<wxString>{"two.png"}));
    EXPECT_EQ(tree->GetItemImage(levels), cMediaList::kFolderIcon);
    EXPECT_EQ(tree->GetItemImage(ChildNamed(tree, root, "notes.txt")), cMediaList::kFileIcon);
    auto* info = dynamic_cast<cFileInfo*>(tree->GetItemData(ChildNamed(tree, levels, "one.png")));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isFolder);
    EXPECT_EQ(info->path, wxString((media / "levels/one.png").string()));

    ASSERT_EQ(MediaFontList.size(), 1u);
    EXPECT_EQ(MediaFontList[0].name, "Title");
    EXPECT_EQ(MediaFontList[0].path, wxString((media / "Title.ttf").string()));
    EXPECT_GT(MediaFontList[0].fontId, 0);
    EXPECT_TRUE(FontListChanged);

    // A second refresh lists the same and keeps the font's place.
    tree->RefreshMediaTree();
    // Two folders and five files again: a refresh replaces the entries instead of adding to them.
    // The root is fetched anew because the tree may have been rebuilt.
    EXPECT_EQ(Children(tree, tree->GetRootItem()).size(), 7u);
    ASSERT_EQ(MediaFontList.size(), 1u);
}

TEST_F(MainWindowTest, AMissingMediaFolderGivesAnEmptyTreeAndNoFonts)
{
    cMediaList* tree = frame()->GetMediaList();
    // Backslashes must become forward slashes before "/media" is added, so a Windows-style project
    // path still gives a uniform media path.
    tree->SetProjectFolder("C:\\Users\\me\\nowhere", "untitled folder");
    EXPECT_EQ(tree->GetMediaFolder(), "C:/Users/me/nowhere/media");
    // A stale entry, planted to show that a refresh clears old fonts even when there is no folder
    // to read.
    MediaFontList.push_back(MediaFont{"old", "/gone/old.ttf", 5});
    tree->RefreshMediaTree();
    EXPECT_TRUE(Children(tree, tree->GetRootItem()).empty());
    EXPECT_TRUE(MediaFontList.empty());
}

TEST_F(MainWindowTest, TheMediaTreeSwitchesToGreyIconsOutsideTheBaseResolution)
{
    cMediaList* tree = frame()->GetMediaList();
    EXPECT_TRUE(tree->ShowsColourIcons());
    tree->SetBaseResolutionMode(false);
    EXPECT_FALSE(tree->ShowsColourIcons());
    ASSERT_NE(tree->GetImageList(), nullptr);
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 2);
    tree->SetBaseResolutionMode(true);
    EXPECT_TRUE(tree->ShowsColourIcons());
    // With no thumbnail under that name the lookup answers null, so callers must test the result.
    EXPECT_EQ(tree->FindThumbnail("ship.png", false), nullptr);
}

}  // namespace
