// The media tree's scan of a generated project: what is listed and where,
// sprite sheets, thumbnails, fonts, and the icons embedded trees borrow.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/imaglist.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "editor/media/AnimationFrameTarget.h"
#include "editor/media/MediaFont.h"
#include "editor/project/ProjectFile.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneManager.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/media/MediaFixture.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

using zntest::Colour;
using zntest::ExpectDialog;
using zntest::PixelOf;
using Labels = std::vector<wxString>;

// Media folders are built on disk, scanned with RefreshMediaTree, and checked through the tree's
// items, its image lists, its thumbnail lists and the global MediaFontList. The tree knows only
// what the last scan found, so files have to be written before the refresh that is meant to list
// them. An item's icon is a place in the image lists: the folder and file icons come first and
// thumbnails start at 2. The same number picks the coloured or the grey twin. Embedded trees
// borrow the main tree's thumbnails, so the main tree has to be scanned before they are.
constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kGreen{0, 255, 0, 255};
constexpr Colour kBlue{0, 0, 255, 255};

class MediaScan : public zntest::MediaTreeTest {};

// One folder holds both what is listed and what is hidden. Names are compared with their case:
// "x.db" is hidden and "x.DB" is listed, and capitals sort before small letters, so "Title.ttf"
// precedes "notes.txt".
TEST_F(MediaScan, FoldersComeFirstAndWhatIsNotMediaIsHidden)
{
    WritePng("ship.png", 8, 8, kRed);
    WriteJpg("zz.jpg", 8, 8, kBlue);
    // All of these hold the same text, also the two with picture names. A scan that tried to load
    // "pic.jpeg", or went into "skipped.db", would raise the failure box that a broken image gets.
    for (const char* file : {"notes.txt", "desktop.ini", "Thumbs.db", "x.db", "x.DB", ".DS_Store", "data.zntd",
                             "old.zntd.bak", "game.byc", "pic.jpeg", "skipped.db/inside.png"})
        zntest::WriteFile(Media() / file, "not a picture");
    WritePng("levels/one.png", 8, 8, kGreen);
    WritePng("levels/deep/two.png", 8, 8, kGreen);
    // A folder with nothing in it is still listed, while "build.byc" is hidden by its name
    // together with the folder inside it.
    fs::create_directories(Media() / "empty");
    fs::create_directories(Media() / "build.byc/inner");
    // A real font is needed here, since the scan is expected to give it a font id above 0.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Media() / "Title.ttf");

    tree()->RefreshMediaTree();

    EXPECT_EQ(Children(tree()->GetRootItem()),
              (Labels{"empty", "levels", "Title.ttf", "notes.txt", "pic.jpeg", "ship.png", "x.DB", "zz.jpg"}));
    EXPECT_EQ(Children(Item("levels")), (Labels{"deep", "one.png"}));
    EXPECT_EQ(Children(Item("levels/deep")), (Labels{"two.png"}));

    // Folders show the folder icon, images their thumbnails, anything else
    // the generic file icon.
    EXPECT_EQ(tree()->GetItemImage(Item("levels")), cMediaList::kFolderIcon);
    // "pic.jpeg" is among them: that ending does not count as an image, so no thumbnail is tried.
    for (const char* file : {"notes.txt", "x.DB", "pic.jpeg", "Title.ttf"})
        EXPECT_EQ(tree()->GetItemImage(Item(file)), cMediaList::kFileIcon) << file;
    // Thumbnails in the order they were made: files after folders, each
    // level in name order.
    EXPECT_EQ(tree()->GetItemImage(Item("levels/deep/two.png")), 2);
    EXPECT_EQ(tree()->GetItemImage(Item("levels/one.png")), 3);
    EXPECT_EQ(tree()->GetItemImage(Item("ship.png")), 4);
    EXPECT_EQ(tree()->GetItemImage(Item("zz.jpg")), 5);
    // Two fixed icons and four thumbnails make 6. The grey list has to grow in step, or an item's
    // icon number would mean different pictures in the two lists.
    EXPECT_EQ(tree()->GetColourImageList()->GetImageCount(), 6);
    EXPECT_EQ(tree()->GetGreyImageList()->GetImageCount(), 6);

    const cFileInfo* ship = Info(Item("ship.png"));
    ASSERT_NE(ship, nullptr);
    EXPECT_FALSE(ship->isFolder);
    EXPECT_EQ(ship->path, wxString(MediaPath("ship.png")));
    EXPECT_EQ(ship->enginePath, Key("ship.png"));
    // A file that is neither image nor font still has its record, but the engine path in it stays
    // empty.
    EXPECT_TRUE(Info(Item("notes.txt"))->enginePath.empty());
    EXPECT_TRUE(Info(Item("levels"))->isFolder);
    EXPECT_EQ(Info(Item("levels"))->path, wxString(MediaPath("levels")));

    const auto& thumbnails = tree()->GetColourThumbnails();
    ASSERT_EQ(thumbnails.size(), 4u);
    // The position in this list and the icon number are different things: the ship is entry 2 here
    // and has icon 4, as icons 0 and 1 are taken.
    EXPECT_EQ(thumbnails[2].path, Key("ship.png"));
    EXPECT_EQ(thumbnails[2].iconIndex, 4);
    EXPECT_TRUE(engineErrors.empty());

    // The font's name is the file name without its extension.
    ASSERT_EQ(MediaFontList.size(), 1u);
    EXPECT_EQ(MediaFontList[0].name, "Title");
    EXPECT_GT(MediaFontList[0].fontId, 0);
    EXPECT_TRUE(FontListChanged);
}

TEST_F(MediaScan, AnEmptyOrMissingMediaFolderListsNothing)
{
    // A font left from an earlier scan, whose file is not in the folder. A scan that finds nothing
    // must still drop it.
    MediaFontList.push_back(MediaFont{"old", "/gone/old.ttf", 5});
    tree()->RefreshMediaTree();
    EXPECT_TRUE(Children(tree()->GetRootItem()).empty());
    EXPECT_TRUE(MediaFontList.empty());

    // Backslashes become slashes and "/media" is appended. No such folder exists on the test
    // machine, so the refresh after it takes the path for a missing folder, which gives an empty
    // tree and no failure.
    tree()->SetProjectFolder("C:\\Users\\me\\nowhere", "untitled folder");
    EXPECT_EQ(tree()->GetMediaFolder(), "C:/Users/me/nowhere/media");
    tree()->RefreshMediaTree();
    EXPECT_TRUE(Children(tree()->GetRootItem()).empty());
}

TEST_F(MediaScan, ASpriteSheetIsAnAtlasItemWithItsFrames)
{
    // The thumbnail test is case-sensitive, the atlas test is not.
    WriteAtlas("Sheet", ".PNG", 16, {{"0.png", kRed}, {"1.png", kGreen}, {"walk.jpg", kBlue}, {"tag", kRed}});
    // A sheet inside a folder, with the small-letter ending. It differs from "Sheet.PNG" in
    // getting a thumbnail of its own, checked further down.
    WriteAtlas("levels/hero", ".png", 16, {{"idle.png", kGreen}});
    tree()->RefreshMediaTree();

    // By name alone "Sheet" would come before "levels"; the folder is first because folders go
    // ahead of files. The sheet loses its extension, and its description file is not listed.
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"levels", "Sheet"}));
    const wxTreeItemId atlas = Item("Sheet");
    // A sheet's item carries no file record, so code that reads Info has to expect null for it.
    // Its frames do have records.
    EXPECT_EQ(Info(atlas), nullptr);
    EXPECT_EQ(tree()->GetItemImage(atlas), cMediaList::kFileIcon);
    // Frames keep the order of the description. Sorted by name, "tag" would stand before
    // "walk.jpg".
    EXPECT_EQ(Children(atlas), (Labels{"0.png", "1.png", "walk.jpg", "tag"}));

    const wxString atlasPath = Key("Sheet.PNG");
    const cFileInfo* first = Info(Item("Sheet/0.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isFolder);
    // A frame's path is three parts joined by line feeds: the word "subimage", the engine path of
    // the sheet and the frame's name. Unlike a file's, it is the same in both path fields.
    EXPECT_EQ(first->path, "subimage\n" + atlasPath + "\n0.png");
    EXPECT_EQ(first->enginePath, first->path);

    // Each frame with ".png" or ".jpg" in its name gets its own thumbnail,
    // cut out of the sheet.
    const Colour expected[] = {kRed, kGreen, kBlue};
    for (int frame = 0; frame < 3; ++frame) {
        const wxString label = Children(atlas)[size_t(frame)];
        const int icon = tree()->GetItemImage(Item("Sheet/" + label));
        // Anything below 2 would be one of the fixed icons, meaning that no thumbnail was made.
        ASSERT_GE(icon, 2) << label;
        const wxBitmap* thumbnail = tree()->FindThumbnail("subimage\n" + atlasPath + "\n" + label, false);
        ASSERT_NE(thumbnail, nullptr) << label;
        const Colour centre = PixelOf(*thumbnail, 24, 24);
        EXPECT_NEAR(centre.r, expected[frame].r, 3) << label;
        EXPECT_NEAR(centre.g, expected[frame].g, 3) << label;
        EXPECT_NEAR(centre.b, expected[frame].b, 3) << label;
    }
    // This frame has a picture in the sheet like the others. Only its name, without ".png" or
    // ".jpg", keeps it from having a thumbnail.
    EXPECT_EQ(tree()->GetItemImage(Item("Sheet/tag")), cMediaList::kFileIcon);

    EXPECT_EQ(Children(Item("levels")), (Labels{"hero"}));
    EXPECT_EQ(Children(Item("levels/hero")), (Labels{"idle.png"}));
    EXPECT_GE(tree()->GetItemImage(Item("levels/hero")), 2);

    // The frames' temporary files went with their private folder.
    EXPECT_TRUE(fs::is_empty(fs::path(zntest::TestRoot()) / "tmp"));
    // The first error is read only if the check fails, and then the list has at least one entry.
    EXPECT_TRUE(engineErrors.empty()) << engineErrors.front();
}

TEST_F(MediaScan, AnUnreadableDescriptionWarnsAndTheImageIsListedPlain)
{
    WritePng("Sheet.png", 32, 16, kRed);
    // A folder where the description should be: it opens, but cannot be read.
    fs::create_directories(Media() / "Sheet subimages.txt");
    WritePng("after.png", 8, 8, kGreen);
    zntest::WriteFile(Media() / "notes.txt", "text");

    tree()->RefreshMediaTree();

    // The image keeps its extension, which tells a plain image from a sheet. The folder named like
    // a description is not listed either, and the scan goes on to the files after it.
    EXPECT_EQ(Children(tree()->GetRootItem()), (Labels{"Sheet.png", "after.png", "notes.txt"}));
    EXPECT_GE(tree()->GetItemImage(Item("Sheet.png")), 2);
    EXPECT_EQ(Info(Item("Sheet.png"))->enginePath, Key("Sheet.png"));
    EXPECT_TRUE(log->Logged(wxLOG_Warning, "The sprite sheet description \"" + wxString(MediaPath("Sheet subimages.txt")) +
                                               "\" could not be read; \"" + wxString(MediaPath("Sheet.png")) +
                                               "\" is listed as a plain image."));
    EXPECT_TRUE(frame()->IsShown());
}

TEST_F(MediaScan, LongNonAsciiNamesGetTheirThumbnails)
{
    // Over 300 bytes of path, with names in several scripts.
    const std::string folder = std::string("Ünïcödé ") + std::string(60, 'x') + " — 日本語のフォルダ";
    // Each round adds 17 bytes of UTF-8, so the loop stops after 12 rounds at 204 and the ending
    // makes 208. Each folder name has 101 bytes, and the relative path alone has 101 + 1 + 101 + 1
    // + 208 = 412.
    std::string file;
    while (file.size() < 200)
        file += "ÅßÇ∂ 精灵 ";
    file += ".png";
    const std::string relative = folder + "/" + folder + "/" + file;
    ASSERT_GT(MediaPath(relative).size(), 400u);
    WritePng(relative, 20, 10, kBlue);

    tree()->RefreshMediaTree();

    // The bytes are decoded as UTF-8 by name, because building a wxString straight from a
    // std::string goes by the current locale.
    const wxTreeItemId item = Item(wxString::FromUTF8(folder + "/" + folder + "/" + file));
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree()->GetItemImage(item), 2);
    EXPECT_EQ(Info(item)->enginePath, Key(relative));
    const wxBitmap* thumbnail = tree()->FindThumbnail(wxString::FromUTF8(relative), false);
    ASSERT_NE(thumbnail, nullptr);
    // The 20 x 10 picture fills only a band across the middle of the icon, and the centre pixel
    // lies in it.
    EXPECT_EQ(PixelOf(*thumbnail, 24, 24).b, 255);
    EXPECT_TRUE(engineErrors.empty());
}

// The scan stops for a message box on the broken image and then carries on with the next file once
// OK is pressed.
TEST_F(MediaScan, AnImageThatDoesNotLoadSaysSoAndGetsTheFileIcon)
{
    zntest::WriteFile(Media() / "broken.png", "these bytes are no picture");
    WritePng("good.png", 8, 8, kGreen);
    const wxString expected = "The image " + wxString(MediaPath("broken.png")) +
                              " has failed to load. This may be because it's an invalid image or it is too large. "
                              "Please check its size and scale down if necessary and try again. Press OK to "
                              "continue.";
    wxTEST_DIALOG(tree()->RefreshMediaTree(), ExpectDialog<wxMessageDialog>(
                                                  [&](wxMessageDialog* box) {
                                                      EXPECT_EQ(box->GetTitle(), "Info");
                                                      EXPECT_EQ(box->GetMessage(), expected);
                                                  },
                                                  wxID_OK));
    EXPECT_EQ(tree()->GetItemImage(Item("broken.png")), cMediaList::kFileIcon);
    // The failed image keeps its engine path, so it remains an image item for the rest of the
    // editor although it has no thumbnail.
    EXPECT_EQ(Info(Item("broken.png"))->enginePath, Key("broken.png"));
    // The broken image used up no icon number: the good one, scanned after it, still gets the
    // first.
    EXPECT_EQ(tree()->GetItemImage(Item("good.png")), 2);
    EXPECT_EQ(tree()->GetColourThumbnails().size(), 1u);
    EXPECT_EQ(tree()->FindThumbnail("broken.png", false), nullptr);
}

TEST_F(MediaScan, ThumbnailsAreFoundByNameWithoutRegardToCase)
{
    WritePng("Ship.png", 8, 8, kRed);
    WritePng("levels/Sky.jpg", 8, 8, kBlue);
    tree()->RefreshMediaTree();

    // Paths in name order: "Ship.png" before "levels/Sky.jpg".
    const wxBitmap* colour = tree()->FindThumbnail("ship.PNG", false);
    ASSERT_NE(colour, nullptr);
    // The addresses are compared: the result points into the tree's own list and is no copy, so it
    // must not be kept while that list changes. The list is ordered by path, with capitals first,
    // and not by icon number, where files in folders come first.
    EXPECT_EQ(colour, &tree()->GetColourThumbnails()[0].bitmap);
    EXPECT_EQ(tree()->FindThumbnail("levels/SKY.jpg", false), &tree()->GetColourThumbnails()[1].bitmap);
    // The engine key is accepted as well as the path below the media folder, and the second
    // argument chooses the grey list.
    EXPECT_EQ(tree()->FindThumbnail(Key("SHIP.png"), true), &tree()->GetGreyThumbnails()[0].bitmap);
    EXPECT_EQ(tree()->FindThumbnail("other.png", false), nullptr);
    // The whole path has to match. The file name without its folder finds nothing.
    EXPECT_EQ(tree()->FindThumbnail("Sky.jpg", false), nullptr);

    // The grey twin of the red icon.
    const Colour grey = PixelOf(*tree()->FindThumbnail("ship.png", true), 24, 24);
    // 255 x 0.297 is 75.7, rounded to 76, and the three channels are equal.
    EXPECT_EQ(grey.r, 76);
    EXPECT_EQ(grey.g, 76);
    EXPECT_EQ(grey.b, 76);
    // The corner belongs to the frame, which stays white in the grey twin.
    const Colour white = PixelOf(*tree()->FindThumbnail("ship.png", true), 0, 0);
    EXPECT_EQ(white.r, 255);
}

TEST_F(MediaScan, ALandscapeImageIsCentredInAFramedIcon)
{
    // The shades 250 and 242 are chosen for the grey check at the end: 250 x 0.297 gives 74 and
    // 242 x 0.589 gives 143, while the common weights 0.299 and 0.587 would give 75 and 142.
    WritePng("wide.png", 100, 50, Colour{250, 0, 0, 255});
    WritePng("tall.png", 50, 100, Colour{0, 242, 0, 255});
    tree()->RefreshMediaTree();

    const wxBitmap& wide = *tree()->FindThumbnail("wide.png", false);
    ASSERT_EQ(wide.GetWidth(), 48);
    ASSERT_EQ(wide.GetHeight(), 48);
    // The 48 x 24 band at y 12 of the square, shrunk by 44/48 inside the
    // 2-pixel frame: white above and below it, red across the width.
    for (int x = 0; x < 48; ++x) {
        // The green channel separates the two best: it is 0 in the red picture and 255 in white,
        // while red would be 250 against 255. Columns 2 to 45 are the 44 inside the frame.
        const bool inside = x >= 2 && x < 46;
        EXPECT_EQ(PixelOf(wide, x, 24).g, inside ? 0 : 255) << x;
    }
    for (int y : {0, 1, 2, 8, 11, 37, 40, 45, 46, 47})
        EXPECT_EQ(PixelOf(wide, 24, y).g, 255) << y;
    // The band runs from 2 + 12 x 44/48 = 13 up to 2 + 36 x 44/48 = 35. The rows at its two edges
    // are left out of both loops, as scaling may mix red and white there.
    for (int y = 14; y <= 33; ++y)
        EXPECT_EQ(PixelOf(wide, 24, y).g, 0) << y;

    const wxBitmap& tall = *tree()->FindThumbnail("tall.png", false);
    // The portrait picture reaches from frame to frame in height, so the middle column is green in
    // all 44 rows. Here red is the channel that tells green from white.
    for (int y = 2; y < 46; ++y)
        EXPECT_EQ(PixelOf(tall, 24, y).r, 0) << y;
    EXPECT_EQ(PixelOf(tall, 24, 1).r, 255);

    // Grey twins with the weights 0.297, 0.589, 0.114.
    EXPECT_EQ(PixelOf(*tree()->FindThumbnail("wide.png", true), 24, 24).r, 74);
    EXPECT_EQ(PixelOf(*tree()->FindThumbnail("tall.png", true), 24, 24).r, 143);
}

TEST_F(MediaScan, OutsideTheBaseResolutionTheTreeShowsItsGreyIcons)
{
    WritePng("ship.png", 8, 8, kRed);
    tree()->RefreshMediaTree();
    const int icon = tree()->GetItemImage(Item("ship.png"));
    EXPECT_TRUE(tree()->ShowsColourIcons());
    // Only the image list is exchanged. The items keep their icon numbers, which works as long as
    // both lists have the same length and order.
    tree()->SetBaseResolutionMode(false);
    EXPECT_EQ(tree()->GetImageList(), tree()->GetGreyImageList());
    EXPECT_EQ(tree()->GetItemImage(Item("ship.png")), icon);
    EXPECT_EQ(tree()->GetGreyImageList()->GetImageCount(), tree()->GetColourImageList()->GetImageCount());
    tree()->SetBaseResolutionMode(true);
    EXPECT_TRUE(tree()->ShowsColourIcons());
}

TEST_F(MediaScan, KnownFontsKeepTheirPlacesAheadOfNewOnes)
{
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The two endings differ in case to show that ".TTF" counts as a font too.
    fs::copy_file(dejavu, Media() / "b.ttf");
    fs::copy_file(dejavu, Media() / "d.TTF");
    tree()->RefreshMediaTree();
    ASSERT_EQ(MediaFontList.size(), 2u);
    EXPECT_EQ(MediaFontList[0].name, "b");
    EXPECT_EQ(MediaFontList[1].name, "d");

    // "a.ttf" is scanned first, yet comes after the known fonts: it is new.
    fs::copy_file(dejavu, Media() / "a.ttf");
    fs::create_directories(Media() / "fonts");
    fs::copy_file(dejavu, Media() / "fonts/c.ttf");
    // Lowered again, so that only the second scan can have raised it.
    FontListChanged = false;
    tree()->RefreshMediaTree();
    ASSERT_EQ(MediaFontList.size(), 4u);
    EXPECT_EQ(MediaFontList[0].path, wxString(MediaPath("b.ttf")));
    EXPECT_EQ(MediaFontList[1].path, wxString(MediaPath("d.TTF")));
    // New fonts follow in path order, "a.ttf" before "fonts/c.ttf", although the tree itself lists
    // folders ahead of files.
    EXPECT_EQ(MediaFontList[2].path, wxString(MediaPath("a.ttf")));
    EXPECT_EQ(MediaFontList[3].path, wxString(MediaPath("fonts/c.ttf")));
    EXPECT_TRUE(FontListChanged);
    for (const MediaFont& font : MediaFontList)
        EXPECT_GT(font.fontId, 0) << font.name;

    // Fonts known before are taken in the new scan's order, then the one
    // new to the project.
    fs::remove(Media() / "d.TTF");
    fs::copy_file(dejavu, Media() / "0.ttf");
    tree()->RefreshMediaTree();
    ASSERT_EQ(MediaFontList.size(), 4u);
    // The list was b, d, a, c. With d gone, the known ones are put in path order as a, b, c, so
    // their earlier places are not kept. "0.ttf" would be first by path but is new and goes last.
    EXPECT_EQ(MediaFontList[0].name, "a");
    EXPECT_EQ(MediaFontList[1].name, "b");
    EXPECT_EQ(MediaFontList[2].name, "c");
    EXPECT_EQ(MediaFontList[3].name, "0");
}

TEST_F(MediaScan, ARefreshClearsTheScenesSelectionButTheChoosersDoesNot)
{
    WritePng("ship.png", 8, 8, kRed);
    tree()->RefreshMediaTree();
    cSceneManager& manager = GetSceneManager();
    cEntitySprite* sprite = manager.CreateSpriteEntity(10, 10, Key("ship.png").utf8_string());
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(manager.PickEntityAt(sprite));

    auto* chooser = new cImageChooserDialog("Select an image", tree());
    // Checked before the main tree is refreshed, because after that the selection is gone whatever
    // the chooser did.
    EXPECT_EQ(manager.GetSelectedEntity(), sprite);
    chooser->Destroy();

    tree()->RefreshMediaTree();
    EXPECT_EQ(manager.GetSelectedEntity(), nullptr);
    EXPECT_FALSE(manager.IsSelectionShown());
}

// The animation editor's side of an embedded tree, as a list of frames.
class FrameList : public cAnimationFrameTarget {
public:
    // Calls are recorded in the order they come, so the test can match them to the items it
    // activated.
    void AddFrame(const wxString& image, int iconIndex) override { frames.push_back({image, iconIndex}); }
    std::vector<std::pair<wxString, int>> frames;
};

TEST_F(MediaScan, EmbeddedTreesShowTheMainTreesIconsAndNumberThemFromTwo)
{
    WritePng("a.png", 8, 8, kRed);
    WritePng("b.png", 8, 8, kGreen);
    WriteAtlas("sheet", ".png", 8, {{"0.png", kBlue}});
    zntest::WriteFile(Media() / "notes.txt", "text");
    tree()->RefreshMediaTree();
    const auto& main = tree()->GetColourThumbnails();
    ASSERT_EQ(main.size(), 4u);  // a, b, the sheet and its frame

    FrameList owner;
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Animation Editor");
    auto* embedded = new cMediaList(&owner, dialog, 64, wxPoint(10, 40), wxSize(300, 480),
                                    wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    EXPECT_EQ(embedded->GetName(), "treeCtrl");
    EXPECT_TRUE(embedded->IsEmbedded());
    EXPECT_TRUE(embedded->HasFlag(wxTR_HIDE_ROOT));
    // SetImageList does not hand over ownership: the list still belongs to the main tree and must
    // outlive its use here. The image list, the folder and the known thumbnails are all set before
    // the refresh, which needs them to find files and choose icons.
    embedded->SetImageList(tree()->GetColourImageList());
    embedded->SetProjectFolder(wxString::FromUTF8(GetProjectFile().GetProjectFolder()), wxString());
    embedded->SetSharedThumbnails(main);
    embedded->RefreshMediaTree();

    // The first known image is 2, whatever its own icon index.
    EXPECT_EQ(embedded->GetIconIndex(main[0].path), 2);
    EXPECT_EQ(embedded->GetIconIndex(main[3].path), 5);
    EXPECT_EQ(embedded->GetIconIndex(Key("notes.txt")), -1);
    EXPECT_EQ(embedded->GetIconIndex(Key("A.png")), -1);

    // Finds an item of the embedded tree by its labels from the hidden root down; "sheet/0.png"
    // takes two steps. The '\0' turns off the escape character of wxSplit. A label that is not
    // there leaves an invalid item.
    auto item = [&](const wxString& labels) {
        wxTreeItemId at = embedded->GetRootItem();
        for (const wxString& label : wxSplit(labels, '/', '\0')) {
            wxTreeItemIdValue cookie;
            wxTreeItemId child = embedded->GetFirstChild(at, cookie);
            while (child.IsOk() && embedded->GetItemText(child) != label)
                child = embedded->GetNextChild(at, cookie);
            at = child;
        }
        return at;
    };
    EXPECT_EQ(embedded->GetItemImage(item("a.png")), tree()->GetItemImage(Item("a.png")));
    EXPECT_EQ(embedded->GetItemImage(item("sheet")), tree()->GetItemImage(Item("sheet")));
    EXPECT_EQ(embedded->GetItemImage(item("sheet/0.png")), tree()->GetItemImage(Item("sheet/0.png")));
    // Files that are no image show the folder icon in embedded trees.
    EXPECT_EQ(embedded->GetItemImage(item("notes.txt")), cMediaList::kFolderIcon);
    EXPECT_EQ(tree()->GetItemImage(Item("notes.txt")), cMediaList::kFileIcon);
    // Its refresh leaves the main tree's thumbnails and its own known ones.
    EXPECT_EQ(embedded->GetSharedThumbnails().size(), 4u);
    EXPECT_TRUE(embedded->GetColourThumbnails().empty());

    // Activation hands images and frames to the owner; other files nothing.
    for (const char* label : {"b.png", "notes.txt", "sheet/0.png", "sheet"}) {
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, embedded, item(label));
        embedded->GetEventHandler()->ProcessEvent(activated);
    }
    // Four activations give two calls. "notes.txt" is no image, and "sheet" itself is passed over
    // although it has a thumbnail, since only its frames can be added.
    ASSERT_EQ(owner.frames.size(), 2u);
    EXPECT_EQ(owner.frames[0].first, Key("b.png"));
    // The number handed over is the one stored with the main tree's thumbnail.
    EXPECT_EQ(owner.frames[0].second, main[1].iconIndex);
    EXPECT_EQ(owner.frames[1].first, "subimage\n" + Key("sheet.png") + "\n0.png");
    EXPECT_EQ(owner.frames[1].second, main[3].iconIndex);
    dialog->Destroy();
}

}  // namespace
