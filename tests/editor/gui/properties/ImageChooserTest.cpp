// The image chooser: its own copy of the project's media tree with the main
// tree's icons, and its three buttons.

#include <gtest/gtest.h>

#include <filesystem>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>

#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"
#include "editor/properties/ImageChooserDialog.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

using zntest::ClickButton;

class ImageChooserTest : public zntest::MainWindowTest {
protected:
    // The steps depend on each other. The files must be on disk before the main tree is refreshed,
    // and the refresh must have made the thumbnails before their icons are looked up and the
    // chooser is built on that tree.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const fs::path project = fs::path(zntest::TestRoot()) / "game";
        media = project / "media";
        zntest::WriteFile(media / "notes.txt", "notes");
        for (const char* file : {"ship.png", "levels/sky.jpg"})
            zntest::WritePicture((media / file).string());
        GetProjectFile().SetProjectFilePath((project / "game.znte").string());
        cMediaList* main = frame()->GetMediaList();
        main->SetProjectFolder(project.string(), "untitled folder");
        main->RefreshMediaTree();
        // The icons the main tree made for its two images.
        for (const MediaThumbnail& thumbnail : main->GetColourThumbnails()) {
            // Thumbnails are matched by key, not by position. An image without one leaves its
            // index at -1, which the "at least 2" checks of the first test then report.
            if (thumbnail.path == Key("ship.png"))
                shipIcon = thumbnail.iconIndex;
            if (thumbnail.path == Key("levels/sky.jpg"))
                skyIcon = thumbnail.iconIndex;
        }
        chooser = new cImageChooserDialog("Select an image", main);
    }

    void TearDown() override
    {
        // The dialog has no parent, so closing the main window would not destroy it. It goes first
        // because its tree uses the main tree's image list.
        chooser->Destroy();
        MainWindowTest::TearDown();
    }

    // The form in which the media list and the chooser name an image: "raw:" followed by the full
    // path of the file below the media folder.
    wxString Key(const char* file) const { return "raw:" + wxString((media / file).string()); }

    // Walks down from the root one path part at a time, comparing labels: "levels/sky.jpg" finds
    // "levels" first, then "sky.jpg" among its children. The '\0' switches off wxSplit's escape
    // character.
    wxTreeItemId Item(const wxString& path)
    {
        cMediaList* tree = chooser->GetMediaTree();
        wxTreeItemId item = tree->GetRootItem();
        for (const wxString& part : wxSplit(path, '/', '\0')) {
            wxTreeItemIdValue cookie;
            wxTreeItemId child = tree->GetFirstChild(item, cookie);
            while (child.IsOk() && tree->GetItemText(child) != part)
                child = tree->GetNextChild(item, cookie);
            // A part that isn't found ends the walk with an invalid id, so callers test IsOk()
            // before using the result.
            if (!child.IsOk())
                return child;
            item = child;
        }
        return item;
    }

    // The ASSERT leaves only this helper: a missing path marks the test as failed, but the test's
    // own body goes on. Pumping lets pending events be handled before the next step.
    void Select(const wxString& path)
    {
        const wxTreeItemId item = Item(path);
        ASSERT_TRUE(item.IsOk()) << path;
        chooser->GetMediaTree()->SelectItem(item);
        zntest::Pump(10);
    }

    fs::path media;
    int shipIcon = -1;
    int skyIcon = -1;
    cImageChooserDialog* chooser = nullptr;
};

TEST_F(ImageChooserTest, TheDialogHoldsTheMediaTreeAndThreeButtons)
{
    EXPECT_EQ(chooser->GetTitle(), "Select an image");
    EXPECT_EQ(chooser->GetSize(), wxSize(480, 620));
    EXPECT_EQ(chooser->GetName(), "dialog");
    EXPECT_EQ(chooser->GetParent(), nullptr);
    const struct {
        int id;
        const char* label;
        wxPoint at;
    } buttons[] = {{1, "Ok", {100, 550}}, {2, "Cancel", {200, 550}}, {3, "Restore default image", {300, 550}}};
    // Looks the buttons up by id, since the ids are what the dialog's click handling is driven
    // with in the other tests.
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(chooser->FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetPosition(), b.at);
    }
    bool caption = false;
    // Label and position must match on the same child, so another static text with only one of
    // them doesn't count.
    for (wxWindow* child : chooser->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            caption = caption || (text->GetLabel() == "Media" && text->GetPosition() == wxPoint(10, 12));
    EXPECT_TRUE(caption);

    cMediaList* tree = chooser->GetMediaTree();
    ASSERT_NE(tree, nullptr);
    // A separate tree control, but sharing the main tree's image list. That sharing is what makes
    // an icon index from one tree valid in the other.
    EXPECT_NE(tree, frame()->GetMediaList());
    EXPECT_EQ(tree->GetParent(), chooser);
    EXPECT_EQ(tree->GetPosition(), wxPoint(10, 40));
    EXPECT_EQ(tree->GetSize(), wxSize(400, 480));
    EXPECT_FALSE(tree->HasFlag(wxTR_EDIT_LABELS));
    EXPECT_EQ(tree->GetImageList(), frame()->GetMediaList()->GetColourImageList());
    EXPECT_EQ(tree->GetMediaFolder(), wxString(media.string()));
    // The main tree's icons: its images show theirs, other files the folder.
    EXPECT_EQ(tree->GetItemImage(Item("ship.png")), shipIcon);
    EXPECT_EQ(tree->GetItemImage(Item("levels/sky.jpg")), skyIcon);
    EXPECT_EQ(tree->GetItemImage(Item("notes.txt")), cMediaList::kFolderIcon);
    EXPECT_EQ(tree->GetItemImage(Item("levels")), cMediaList::kFolderIcon);
    EXPECT_GE(shipIcon, 2) << "after the folder and file icons";
    EXPECT_GE(skyIcon, 2);
    EXPECT_NE(shipIcon, skyIcon);
}

TEST_F(ImageChooserTest, OkGivesTheImageLastSelected)
{
    // Two images are selected in turn, so the result shows that the later one replaces the
    // earlier.
    Select("levels/sky.jpg");
    Select("ship.png");
    // A folder or a file that is no known image keeps the image.
    Select("levels");
    Select("notes.txt");
    ClickButton(chooser, cImageChooserDialog::kOkId);
    EXPECT_TRUE(chooser->HasChosenImage());
    EXPECT_EQ(chooser->GetSelectedImage(), Key("ship.png"));
}

TEST_F(ImageChooserTest, OkWithoutASelectedImageChoosesNothing)
{
    // The text file is the only selection made, so there is no earlier image to fall back on and
    // Ok leaves the choice empty.
    Select("notes.txt");
    ClickButton(chooser, cImageChooserDialog::kOkId);
    EXPECT_FALSE(chooser->HasChosenImage());
    EXPECT_EQ(chooser->GetSelectedImage(), "");
}

TEST_F(ImageChooserTest, CancelChoosesNothingEvenAfterASelection)
{
    Select("ship.png");
    ClickButton(chooser, cImageChooserDialog::kCancelId);
    EXPECT_FALSE(chooser->HasChosenImage());
    // 99 is the id of none of the three buttons, and such a click must not turn the earlier
    // selection into a choice.
    ClickButton(chooser, 99);
    EXPECT_FALSE(chooser->HasChosenImage());
}

TEST_F(ImageChooserTest, RestoreDefaultImageChoosesDefault)
{
    // An image is selected first, to show that the button overrides it. The answer is then the
    // plain word "Default", without the "raw:" prefix of a file.
    Select("ship.png");
    ClickButton(chooser, cImageChooserDialog::kRestoreDefaultId);
    EXPECT_TRUE(chooser->HasChosenImage());
    EXPECT_EQ(chooser->GetSelectedImage(), "Default");
}

TEST_F(ImageChooserTest, WithoutAMainTreeNothingIsKnownToChoose)
{
    // Without a main tree there are no thumbnails to recognise an image by, though the dialog
    // still lists the media files.
    cImageChooserDialog bare("Select an image", nullptr);
    cMediaList* tree = bare.GetMediaTree();
    wxTreeItemIdValue cookie;
    wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
    // Searched by hand because Item() reads the fixture's chooser, not this dialog. Finding
    // ship.png matters: it shows that Ok chooses nothing because the image is unknown, not because
    // it isn't listed.
    while (item.IsOk() && tree->GetItemText(item) != "ship.png")
        item = tree->GetNextChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(item.IsOk());
    tree->SelectItem(item);
    ClickButton(&bare, cImageChooserDialog::kOkId);
    EXPECT_FALSE(bare.HasChosenImage());
}

}  // namespace
