// "Create Sprite Sheet" from the main media tree's menu: the dialog, the
// description it writes beside the image, the tree that then lists the image
// as a sheet of frames, and the counts it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "editor/EditorState.h"
#include "editor/media/SpriteSheetDialog.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/media/MediaFixture.h"

namespace fs = std::filesystem;

namespace {

using zntest::Colour;
using zntest::ExpectDialog;
using Labels = std::vector<wxString>;

// An image is written to the media folder, its context menu is opened, and the command's dialog is
// filled in by a handler that runs while the command waits for it. Accepted counts end in a text
// file beside the image and a new scan that lists the image as a sheet; refused ones end in a
// message box and leave the dialog open. The menu has to be opened first, because the command
// works on the item the menu was opened for. The global uiHasKeyboard is watched throughout: it is
// set while the dialog is up and cleared afterwards.
constexpr Colour kRed{255, 0, 0, 255};
// The same text is expected for each refusal, be it a count out of range, one that is no number,
// or an image whose size cannot be read.
constexpr const char* kInvalid = "Please enter a valid resolution.";

// Opened as binary so that line ends reach the checks unchanged. A file that does not exist reads
// as empty text.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only text closed by a line feed becomes a line. "a\nb\n" gives a and b, with start at 4, the
// size of the text; "a\nb" gives only a and fails the check, as start is 2 and the size 3. Empty
// text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "the last line ends with a line feed";
    return lines;
}

// What the refusal's message box said.
struct Refusal {
    wxString message;
    wxString title;
    // Starts at 0 so that the icon and button checks fail if no box was ever seen.
    long style = 0;
};

// Builds the expectation of one message box, answered with OK. The handler copies what the box
// says because the box is gone when the test looks, and it writes through the pointer, so the
// Refusal must live until the dialogs are done.
ExpectDialog<wxMessageDialog> RefusalBox(Refusal* seen)
{
    return ExpectDialog<wxMessageDialog>(
        [seen](wxMessageDialog* box) {
            seen->message = box->GetMessage();
            seen->title = box->GetTitle();
            seen->style = box->GetMessageDialogStyle();
        },
        wxID_OK);
}

class SpriteSheet : public zntest::MediaTreeTest {
protected:
    // The extension is dropped from the image's name: "hero.png" has its description in "hero
    // subimages.txt".
    fs::path Description(const std::string& stem) const { return Media() / (stem + " subimages.txt"); }

    // Opens the image's context menu, which must offer the command.
    void OpenMenuOn(const std::string& name)
    {
        // Scans first, so that an image the test has just written has an item to open the menu on.
        // Files written after this call stay unknown to the tree.
        tree()->RefreshMediaTree();
        wxMenu* shown = nullptr;
        const Labels labels = MenuAt(Item(name), &shown);
        ASSERT_NE(std::find(labels.begin(), labels.end(), "Create Sprite Sheet"), labels.end()) << name;
        EXPECT_TRUE(shown->IsEnabled(cMediaList::kCreateSpriteSheetId));
    }

    // The dialog shown (it is modal in the editor; here it is shown so that
    // whether it is still open can be seen), the counts typed and "Ok"
    // clicked.
    static void TypeAndConfirm(cSpriteSheetDialog* dialog, const wxString& across, const wxString& down)
    {
        dialog->Show();
        // ChangeValue sets the text without sending a text event, so nothing but the click on "Ok"
        // can set off the check of the counts.
        dialog->GetAcrossBox()->ChangeValue(across);
        dialog->GetDownBox()->ChangeValue(down);
        zntest::ClickButton(dialog, cSpriteSheetDialog::kOkId);
    }

    // "Create Sprite Sheet" on the image with the counts typed and "Ok".
    void Slice(const std::string& name, const wxString& across, const wxString& down)
    {
        OpenMenuOn(name);
        bool keyboardHeld = false;
        wxTEST_DIALOG(Command(cMediaList::kCreateSpriteSheetId),
                      ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
                          // Noted while the dialog is up, since the flag is cleared again by the
                          // time the command returns.
                          keyboardHeld = uiHasKeyboard;
                          TypeAndConfirm(dialog, across, down);
                          EXPECT_TRUE(dialog->IsAccepted());
                          EXPECT_FALSE(dialog->IsShown());
                      }));
        EXPECT_TRUE(keyboardHeld) << "keys typed into the dialog must not reach the engine";
        EXPECT_FALSE(uiHasKeyboard);
    }
};

TEST_F(SpriteSheet, TheDialogAsItIsShown)
{
    WritePng("ship.png", 16, 8, kRed);
    OpenMenuOn("ship.png");
    wxTEST_DIALOG(
        Command(cMediaList::kCreateSpriteSheetId), ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
            EXPECT_EQ(dialog->GetTitle(), "Create Sprite Sheet");
            EXPECT_EQ(dialog->GetName(), "dialog");
            EXPECT_EQ(dialog->GetSize(), wxSize(450, 220));
            EXPECT_EQ(dialog->GetParent(), tree());
            EXPECT_TRUE(dialog->HasFlag(wxCAPTION) && dialog->HasFlag(wxSYSTEM_MENU) && dialog->HasFlag(wxCLOSE_BOX));
            // A dialog counts as accepted only after "Ok" with counts that fit, so it starts out
            // as not accepted.
            EXPECT_FALSE(dialog->IsAccepted());

            // For the two boxes the text is their content, empty at first; for the buttons it is
            // the label. The loop tells them apart by the control's class.
            const struct {
                int id;
                wxString text;
                wxPoint position;
            } controls[] = {{cSpriteSheetDialog::kAcrossId, "", {120, 10}},
                            {cSpriteSheetDialog::kDownId, "", {120, 55}},
                            {cSpriteSheetDialog::kOkId, "Ok", {125, 130}},
                            {cSpriteSheetDialog::kCancelId, "Cancel", {225, 130}}};
            for (const auto& c : controls) {
                wxWindow* control = dialog->FindWindow(c.id);
                ASSERT_NE(control, nullptr) << c.id;
                EXPECT_EQ(control->GetPosition(), c.position) << c.id;
                if (auto* box = dynamic_cast<wxTextCtrl*>(control)) {
                    EXPECT_EQ(box->GetValue(), c.text);
                    EXPECT_EQ(box->GetSize(), wxSize(260, 25));
                } else {
                    EXPECT_NE(dynamic_cast<wxButton*>(control), nullptr) << c.id;
                    EXPECT_EQ(control->GetLabel(), c.text);
                }
            }
            std::vector<std::pair<wxString, wxPoint>> labels;
            for (wxWindow* child : dialog->GetChildren())
                if (auto* label = dynamic_cast<wxStaticText*>(child))
                    labels.emplace_back(label->GetLabel(), label->GetPosition());
            // The labels are collected in the order of the dialog's children, so this fixes their
            // order as well as text and place.
            EXPECT_EQ(labels, (std::vector<std::pair<wxString, wxPoint>>{{"Frames across:", {10, 10}},
                                                                           {"Frames down:", {10, 55}}}));
            // The labels end before the boxes begin.
            for (wxWindow* child : dialog->GetChildren()) {
                if (dynamic_cast<wxStaticText*>(child)) {
                    // Labels begin at x 10 and boxes at 120, which leaves 110 pixels.
                    EXPECT_LE(child->GetBestSize().x, 110);
                }
            }
            // Leaves by "Cancel", and so no description may exist after the command.
            zntest::ClickButton(dialog, cSpriteSheetDialog::kCancelId);
        }));
    EXPECT_FALSE(fs::exists(Description("ship")));
}

TEST_F(SpriteSheet, WritesOneLinePerFrameRowByRowAndListsTheFrames)
{
    // Each expected line reads name:x:y:width:height. The size of a frame is the image's side
    // divided by the count: 256 / 4 and 128 / 2 give 64 x 64, and frame 5, in column 1 of row 1,
    // starts at 64:64. For 100 across 3 the width is 33, so the frames end at 99.
    const struct {
        std::string name;
        int width, height;
        const char* across;
        const char* down;
        std::vector<std::string> lines;
    } cases[] = {
        {"hero.png",
         256,
         128,
         "4",
         "2",
         {"0.png:0:0:64:64", "1.png:64:0:64:64", "2.png:128:0:64:64", "3.png:192:0:64:64", "4.png:0:64:64:64",
          "5.png:64:64:64:64", "6.png:128:64:64:64", "7.png:192:64:64:64"}},
        // Integer division: the last pixel column belongs to no frame.
        {"odd.png",
         100,
         50,
         "3",
         "2",
         {"0.png:0:0:33:25", "1.png:33:0:33:25", "2.png:66:0:33:25", "3.png:0:25:33:25", "4.png:33:25:33:25",
          "5.png:66:25:33:25"}},
        {"whole.jpg", 37, 23, "1", "1", {"0.png:0:0:37:23"}},
        // A count as large as the side: frames of a pixel.
        {"thin.png", 3, 2, "3", "1", {"0.png:0:0:1:2", "1.png:1:0:1:2", "2.png:2:0:1:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = c.name.substr(0, c.name.rfind('.'));
        if (c.name.ends_with(".jpg"))
            WriteJpg(c.name, c.width, c.height, kRed);
        else
            WritePng(c.name, c.width, c.height, kRed);
        // The cases share one media folder, so each refresh also scans the sheets made before it.
        Slice(c.name, c.across, c.down);

        EXPECT_EQ(Lines(ReadText(Description(stem))), c.lines);
        // The tree was scanned again: the image is a sheet, listed without
        // its extension, with its frames in file order; the description is
        // not listed.
        EXPECT_FALSE(Item(c.name).IsOk());
        EXPECT_FALSE(Item(stem + " subimages.txt").IsOk());
        const wxTreeItemId sheet = Item(stem);
        ASSERT_TRUE(sheet.IsOk());
        // Having no file record is what marks the item as a sheet; its frames have one.
        EXPECT_EQ(Info(sheet), nullptr);
        Labels frames;
        for (size_t i = 0; i < c.lines.size(); ++i)
            frames.push_back(wxString::Format("%zu.png", i));
        EXPECT_EQ(Children(sheet), frames);
        const wxTreeItemId first = Item(stem + "/0.png");
        ASSERT_NE(Info(first), nullptr);
        // The frame is addressed through the key of the image with its extension, although the
        // sheet's label has lost it.
        EXPECT_EQ(Info(first)->path, "subimage\n" + Key(c.name) + "\n0.png");
        EXPECT_NE(tree()->GetItemImage(first), cMediaList::kFileIcon) << "the frame has its thumbnail";
    }
    EXPECT_TRUE(engineErrors.empty());
}

TEST_F(SpriteSheet, SlicingAgainReplacesTheDescription)
{
    WritePng("hero.png", 256, 128, kRed);
    Slice("hero.png", "4", "2");
    // The sheet's item has no menu of its own; the command runs on the image
    // again.
    wxTEST_DIALOG(tree()->CreateSpriteSheet(wxString(MediaPath("hero.png"))),
                  ExpectDialog<cSpriteSheetDialog>(
                      [](cSpriteSheetDialog* dialog) { TypeAndConfirm(dialog, "2", "1"); }));
    // 256 / 2 and 128 / 1 make two frames of 128 x 128. The eight lines of the first run are gone:
    // the file is written anew, not added to.
    EXPECT_EQ(ReadText(Description("hero")), "0.png:0:0:128:128\n1.png:128:0:128:128\n");
    EXPECT_EQ(Children(Item("hero")), (Labels{"0.png", "1.png"}));
}

TEST_F(SpriteSheet, CancelOrTheCloseBoxWritesNothing)
{
    WritePng("ship.png", 16, 8, kRed);
    const struct {
        const char* how;
        // Plain function pointers are enough, as the lambdas capture nothing.
        void (*end)(cSpriteSheetDialog*);
    } ways[] = {
        {"Cancel", [](cSpriteSheetDialog* d) { zntest::ClickButton(d, cSpriteSheetDialog::kCancelId); }},
        {"close box", [](cSpriteSheetDialog* d) { d->Close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Opened again for each way, since the command needs an item chosen through the menu.
        OpenMenuOn("ship.png");
        wxTEST_DIALOG(Command(cMediaList::kCreateSpriteSheetId),
                      ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
                          dialog->Show();
                          // Two by two fits a 16 x 8 image, so only the way the dialog is left can
                          // be the reason that nothing is written.
                          dialog->GetAcrossBox()->ChangeValue("2");
                          dialog->GetDownBox()->ChangeValue("2");
                          way.end(dialog);
                          EXPECT_FALSE(dialog->IsShown());
                          EXPECT_FALSE(dialog->IsAccepted());
                      }));
        EXPECT_FALSE(uiHasKeyboard);
        EXPECT_FALSE(fs::exists(Description("ship")));
        // Still listed with its extension, as a plain image.
        EXPECT_TRUE(Item("ship.png").IsOk());
    }
}

// Each count that does not fit the 16 x 8 image is refused with the message
// and the dialog stays open; the counts corrected, "Ok" then writes.
TEST_F(SpriteSheet, CountsThatDoNotFitTheImageAreRefusedAndTheDialogStaysOpen)
{
    WritePng("ship.png", 16, 8, kRed);
    // The near misses are 17 across and 9 down, one more than the sides of the image. -4294967295
    // would turn into 1 if cut to 32 bits, and 1 is a valid count, so the number has to be checked
    // before it is narrowed.
    const struct {
        const char* across;
        const char* down;
    } refused[] = {
        {"0", "1"},     {"1", "0"},  {"-1", "1"}, {"1", "-1"}, {"99999", "1"}, {"1", "99999"}, {"abc", "1"},
        {"1", "abc"},   {"", "1"},   {"17", "1"}, {"1", "9"},  {"-4294967295", "1"},
    };
    for (const auto& bad : refused) {
        SCOPED_TRACE(std::string(bad.across) + " x " + bad.down);
        OpenMenuOn("ship.png");
        Refusal seen;
        // Two dialogs are expected, in this order: the message box opens from within the handler
        // of the first, when "Ok" is clicked.
        wxTEST_DIALOG(Command(cMediaList::kCreateSpriteSheetId),
                      ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
                          TypeAndConfirm(dialog, bad.across, bad.down);
                          EXPECT_TRUE(dialog->IsShown());
                          EXPECT_FALSE(dialog->IsAccepted());
                          // The refusal must not give the keyboard back to the engine while the
                          // dialog is still up.
                          EXPECT_TRUE(uiHasKeyboard);
                          // A refused dialog does not close by itself, so the handler has to end
                          // it.
                          zntest::ClickButton(dialog, cSpriteSheetDialog::kCancelId);
                      }),
                      RefusalBox(&seen));
        EXPECT_EQ(seen.message, kInvalid);
        EXPECT_EQ(seen.title, "Error");
        EXPECT_EQ(seen.style & wxICON_MASK, wxICON_ERROR);
        EXPECT_TRUE(seen.style & wxOK);
        EXPECT_FALSE(uiHasKeyboard);
        EXPECT_FALSE(fs::exists(Description("ship")));
    }

    // Refused, corrected in the same dialog, accepted.
    OpenMenuOn("ship.png");
    Refusal seen;
    // Only one message box is expected, so the second "Ok" must go through without another.
    wxTEST_DIALOG(Command(cMediaList::kCreateSpriteSheetId),
                  ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
                      TypeAndConfirm(dialog, "-1", "2");
                      EXPECT_TRUE(dialog->IsShown());
                      // Counts equal to the sides are the largest that fit: frames of one pixel,
                      // 16 x 8 = 128 of them.
                      TypeAndConfirm(dialog, "16", "8");
                      EXPECT_FALSE(dialog->IsShown());
                      EXPECT_TRUE(dialog->IsAccepted());
                  }),
                  RefusalBox(&seen));
    EXPECT_EQ(seen.message, kInvalid);
    EXPECT_EQ(Lines(ReadText(Description("ship"))).size(), 128u);
    EXPECT_EQ(Children(Item("ship")).size(), 128u);
}

TEST_F(SpriteSheet, AnImageTheToolkitCannotReadTakesNoCount)
{
    zntest::WriteFile(Media() / "broken.png", "these bytes are no picture");
    // The scan itself complains about the broken image, and that box has to be answered before the
    // test proper begins.
    wxTEST_DIALOG(tree()->RefreshMediaTree(), ExpectDialog<wxMessageDialog>([](wxMessageDialog*) {}, wxID_OK));
    wxMenu* shown = nullptr;
    // The menu is opened directly and not through OpenMenuOn, whose refresh would bring up the
    // load failure box a second time with nothing there to answer it.
    MenuAt(Item("broken.png"), &shown);
    ASSERT_NE(shown, nullptr);
    Refusal seen;
    wxTEST_DIALOG(Command(cMediaList::kCreateSpriteSheetId),
                  ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
                      // One by one is the smallest grid and would fit an image of any size, so the
                      // refusal comes from the size that could not be read.
                      TypeAndConfirm(dialog, "1", "1");
                      EXPECT_TRUE(dialog->IsShown());
                      EXPECT_FALSE(dialog->IsAccepted());
                      zntest::ClickButton(dialog, cSpriteSheetDialog::kCancelId);
                  }),
                  RefusalBox(&seen));
    EXPECT_EQ(seen.message, kInvalid);
    EXPECT_FALSE(fs::exists(Description("broken")));
    // The toolkit said why it could not read the image.
    bool reported = false;
    // Any record at error level will do; the wording belongs to the toolkit and is not checked.
    for (const auto& record : log->records)
        reported = reported || record.level == wxLOG_Error;
    EXPECT_TRUE(reported);
}

TEST_F(SpriteSheet, ADescriptionThatCannotBeWrittenLeavesTheTreeAsItWas)
{
    WritePng("ship.png", 16, 8, kRed);
    // A folder of the description's name: the file cannot be opened.
    fs::create_directories(Description("ship"));
    // The scan cannot read the folder as a description either, so it lists the image as a plain
    // one and the command is offered on it.
    OpenMenuOn("ship.png");
    // Written after the scan as a marker: it would appear in the tree only if the command scanned
    // again.
    WritePng("later.png", 4, 4, kRed);
    wxTEST_DIALOG(Command(cMediaList::kCreateSpriteSheetId),
                  ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
                      TypeAndConfirm(dialog, "2", "2");
                      // The counts fit, so the dialog closes as accepted. Writing fails only after
                      // that, and no message box is expected.
                      EXPECT_TRUE(dialog->IsAccepted());
                  }));
    EXPECT_TRUE(fs::is_directory(Description("ship")));
    // No rescan: the image written meanwhile is not listed yet.
    EXPECT_TRUE(Item("ship.png").IsOk());
    EXPECT_FALSE(Item("later.png").IsOk());
    // The keyboard goes back to the engine on this path too, although no file was written.
    EXPECT_FALSE(uiHasKeyboard);
}

}  // namespace
