// The animation editor over a generated project: its controls, frames made
// by activating images and sprite-sheet frames in its own media tree, the
// frame list's buttons, the animation choice and the set dialog behind
// "Edit...", and the preview driven by a clock of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/generic/statbmpg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "editor/media/AnimationDialog.h"
#include "editor/media/AnimationEditorRunner.h"
#include "editor/media/AnimationSetDialog.h"
#include "editor/media/MediaList.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/media/MediaFixture.h"

namespace fs = std::filesystem;

namespace {

using zntest::ClickButton;
using zntest::Colour;
using zntest::ExpectDialog;
using Labels = std::vector<wxString>;

// Each test picture is filled with one pure colour, so a single pixel of the preview tells which
// picture is shown.
constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kGreen{0, 255, 0, 255};
constexpr Colour kBlue{0, 0, 255, 255};

// Compares exactly and leaves alpha out. The tests use it on PNG pictures and on the grey ground;
// the colour of the JPEG frame is not checked, since JPEG may shift it a little.
bool SameRgb(const Colour& a, const Colour& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A message box answered with OK; its text, caption and style kept.
struct ShownBox {
    wxString text;
    wxString caption;
    long style = 0;
    int count = 0;
};

// The lambda writes through the pointer while the box is up, so the ShownBox must outlive the
// wxTEST_DIALOG it is used in. A count of 0 afterwards means that no box came.
ExpectDialog<wxMessageDialog> Answer(ShownBox* shown)
{
    return ExpectDialog<wxMessageDialog>(
        [shown](wxMessageDialog* box) {
            shown->text = box->GetMessage();
            shown->caption = box->GetTitle();
            shown->style = box->GetMessageDialogStyle();
            ++shown->count;
        },
        wxID_OK);
}

// Holds a dialog that is built but not run modally. The helpers send it the events a user would
// cause, and each handler has finished when its helper returns, so a test can check the result on
// its next line.
class AnimationDialogTest : public zntest::MediaTreeTest {
protected:
    void SetUp() override
    {
        MediaTreeTest::SetUp();
        // A failed assertion in the base SetUp returns from that function only. Without this check
        // the code below would go on with a window or tree that may not be there.
        if (HasFatalFailure())
            return;
        WritePng("a.png", 10, 10, kRed);
        WritePng("b.png", 10, 10, kGreen);
        WriteJpg("levels/c.jpg", 10, 10, kBlue);
        WritePng("big.png", 400, 300, kBlue);
        WritePng("small.png", 100, 100, kGreen);
        zntest::WriteFile(Media() / "notes.txt", "not a picture");
        WriteAtlas("hero", ".png", 16, {{"walk0.png", kRed}, {"walk1.png", kGreen}, {"walk2.png", kBlue}});
        // Has to come after the files are written, so the tree finds them, and before the dialog
        // is built, because the dialog takes its thumbnails and icons from this tree.
        tree()->RefreshMediaTree();
        dialog = new cAnimationDialog("Animation Editor", tree());
        // The preview asks this clock for the time, so for the dialog time stands still until a
        // test adds to now. That makes the frame steps exact, whatever the speed of the machine.
        dialog->SetPreviewClock([this] { return now; });
    }

    void TearDown() override
    {
        // The dialog has no parent window that would destroy it. It goes before the base class
        // ends the main window, whose tree lends it the image list; it is null when SetUp stopped
        // early.
        if (dialog)
            dialog->Destroy();
        MediaTreeTest::TearDown();
    }

    // Walks down from the root, one label for each part of the path: "hero/walk1.png" looks for
    // "hero" under the root and then for "walk1.png" under that. A label that is not found gives
    // an invalid item, which callers test with IsOk.
    wxTreeItemId EmbeddedItem(const wxString& labels) const
    {
        cMediaList* embedded = dialog->GetMediaTree();
        wxTreeItemId item = embedded->GetRootItem();
        // The '\0' turns off wxSplit's escape character, so a backslash in a label stays an
        // ordinary character.
        for (const wxString& label : wxSplit(labels, '/', '\0')) {
            wxTreeItemIdValue cookie;
            wxTreeItemId child = embedded->GetFirstChild(item, cookie);
            while (child.IsOk() && embedded->GetItemText(child) != label)
                child = embedded->GetNextChild(item, cookie);
            if (!child.IsOk())
                return child;
            item = child;
        }
        return item;
    }

    // A double click on an item of the dialog's own tree.
    void Activate(const wxString& labels)
    {
        const wxTreeItemId item = EmbeddedItem(labels);
        // This leaves the helper and not the test: the caller goes on after a missing item, with
        // the failure recorded.
        ASSERT_TRUE(item.IsOk()) << labels;
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, dialog->GetMediaTree(), item);
        dialog->GetMediaTree()->GetEventHandler()->ProcessEvent(event);
    }

    // The icon index the main tree holds for a media key, or -1 when it has no thumbnail for it.
    // The cast is there because tree() cannot be called on a const object.
    int MainIcon(const wxString& key) const
    {
        for (const MediaThumbnail& thumbnail : const_cast<AnimationDialogTest*>(this)->tree()->GetColourThumbnails())
            if (thumbnail.path == key)
                return thumbnail.iconIndex;
        return -1;
    }

    // A sheet frame's key has three parts split by line breaks: the word "subimage", the key of
    // the sheet's image, and the frame's name.
    wxString AtlasKey(const char* frame) const { return "subimage\n" + Key("hero.png") + "\n" + frame; }

    // Reads the lines from the list control, while FrameLabels reads the labels in the animation
    // itself. A test that compares both with the same labels shows that control and data agree.
    Labels ListLines() const
    {
        Labels lines;
        for (long i = 0; i < dialog->GetFrameList()->GetItemCount(); ++i)
            lines.push_back(dialog->GetFrameList()->GetItemText(i));
        return lines;
    }

    Labels FrameLabels(unsigned animation = 0) const
    {
        Labels labels;
        for (const AnimationFrameInfo& frame : dialog->animations[animation].frames)
            labels.push_back(frame.label);
        return labels;
    }

    Labels ChoiceEntries() const
    {
        Labels entries;
        for (unsigned i = 0; i < dialog->GetAnimationChoice()->GetCount(); ++i)
            entries.push_back(dialog->GetAnimationChoice()->GetString(i));
        return entries;
    }

    // Marks the line and then sends the selection event itself, so the dialog's handler has surely
    // run before the check at the end. Up, Down and Delete work on the line the dialog noted
    // there.
    void SelectFrame(long line)
    {
        wxListCtrl* list = dialog->GetFrameList();
        list->SetItemState(line, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.SetEventObject(list);
        event.m_itemIndex = line;
        list->GetEventHandler()->ProcessEvent(event);
        ASSERT_EQ(dialog->GetSelectedFrame(), line);
    }

    // SetSelection alone sends no event, so the choice event is made here. The row after the last
    // animation is "Edit...": with one animation, Choose(1) opens the set dialog and returns when
    // that has closed.
    void Choose(int entry)
    {
        wxChoice* choice = dialog->GetAnimationChoice();
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // Calls the timer's handler directly instead of waiting for the real timer, so a test decides
    // how many ticks there are and at what time each one comes.
    void Tick()
    {
        wxTimerEvent event(const_cast<wxTimer&>(dialog->GetPreviewTimer()));
        dialog->OnPreviewTimer(event);
    }

    // The preview is 300 x 400, so (150, 200) lies at its centre, which a picture covers whether
    // it is stretched or centred.
    zntest::Colour ShownColour() const
    {
        return zntest::PixelOf(dialog->GetPreviewBitmap()->GetBitmap(), 150, 200);
    }

    // Neither ChangeValue nor SetValue sends an event, so the dialog learns of the new values when
    // it next reads the boxes, for example on Play, on Ok or when another animation is chosen.
    void SetSpeed(const wxString& text, bool loop)
    {
        dialog->GetSpeedText()->ChangeValue(text);
        dialog->GetLoopCheck()->SetValue(loop);
    }

    cAnimationDialog* dialog = nullptr;
    // The time in milliseconds that the preview clock returns.
    long long now = 5000;
};

TEST_F(AnimationDialogTest, ANewDialogHoldsDefaultAndEveryControlInPlace)
{
    EXPECT_EQ(dialog->GetTitle(), "Animation Editor");
    EXPECT_EQ(dialog->GetSize(), wxSize(1124, 620));
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_FALSE(dialog->IsAccepted());

    ASSERT_EQ(dialog->GetAnimationCount(), 1u);
    const AnimationInfo& first = dialog->animations[0];
    EXPECT_EQ(first.name, "Default");
    EXPECT_TRUE(first.frames.empty());
    EXPECT_TRUE(first.loop);
    EXPECT_FLOAT_EQ(first.speed, 10.0f);
    EXPECT_EQ(ChoiceEntries(), (Labels{"Default", "Edit..."}));
    EXPECT_EQ(dialog->GetAnimationChoice()->GetSelection(), 0);
    EXPECT_EQ(dialog->GetCurrentAnimation(), 0u);
    EXPECT_EQ(dialog->GetSelectedFrame(), -1);

    const struct {
        int id;
        const char* label;
        wxPoint at;
    } buttons[] = {{3, "Up", {571, 200}},   {4, "Down", {571, 240}},  {5, "Delete", {571, 280}},
                   {6, "Clear", {571, 320}}, {7, "Play", {752, 460}},  {8, "Pause", {852, 460}},
                   {9, "Stop", {952, 460}},  {1, "Ok", {450, 550}},    {2, "Cancel", {550, 550}}};
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetPosition(), b.at) << b.label;
    }
    const struct {
        const char* text;
        wxPoint at;
    } captions[] = {{"Media", {10, 12}}, {"Frames", {331, 12}}, {"Preview", {692, 12}},
                    {"Double click to add to frame list", {65, 535}}, {"Speed:", {792, 505}}};
    // A caption counts as found when one static text has both the text and the position; the right
    // text in another place fails.
    for (const auto& c : captions) {
        bool found = false;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                found = found || (text->GetLabel() == c.text && text->GetPosition() == c.at);
        EXPECT_TRUE(found) << c.text;
    }
    std::vector<wxPoint> lines;
    // The children come in the order they were created, so the list of positions below depends on
    // the left line being made before the right one.
    for (wxWindow* child : dialog->GetChildren())
        if (auto* line = dynamic_cast<wxStaticLine*>(child)) {
            EXPECT_TRUE(line->IsVertical());
            lines.push_back(line->GetPosition());
        }
    EXPECT_EQ(lines, (std::vector<wxPoint>{{320, 10}, {675, 10}}));

    EXPECT_EQ(dialog->GetAnimationChoice()->GetPosition(), wxPoint(381, 40));
    EXPECT_EQ(dialog->GetFrameList()->GetPosition(), wxPoint(361, 80));
    EXPECT_EQ(dialog->GetFrameList()->GetSize(), wxSize(180, 440));
    EXPECT_TRUE(dialog->GetFrameList()->HasFlag(wxLC_ICON));
    EXPECT_TRUE(dialog->GetFrameList()->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_EQ(dialog->GetSpeedText()->GetValue(), "10");
    EXPECT_EQ(dialog->GetSpeedText()->GetPosition(), wxPoint(852, 500));
    EXPECT_EQ(dialog->GetLoopCheck()->GetLabel(), "Loop");
    EXPECT_TRUE(dialog->GetLoopCheck()->GetValue());
    EXPECT_EQ(dialog->GetLoopCheck()->GetPosition(), wxPoint(952, 500));

    // The preview starts as an empty light grey picture.
    wxGenericStaticBitmap* preview = dialog->GetPreviewBitmap();
    EXPECT_EQ(preview->GetPosition(), wxPoint(742, 40));
    EXPECT_EQ(preview->GetSize(), wxSize(300, 400));
    EXPECT_EQ(preview->GetBitmap().GetSize(), wxSize(300, 400));
    EXPECT_TRUE(SameRgb(ShownColour(), Colour{240, 240, 240, 255}));
    EXPECT_EQ(dialog->GetPreviewTimer().GetId(), cAnimationDialog::kPreviewTimerId);
    EXPECT_EQ(dialog->GetPreviewTimer().GetOwner(), dialog);
    EXPECT_FALSE(dialog->GetPreviewTimer().IsRunning());

    // Its own tree over the project's media, with the main tree's icons.
    cMediaList* embedded = dialog->GetMediaTree();
    // The embedded tree is a separate window but uses the main tree's image list object, as the
    // frame list does. An icon index taken from the main tree therefore means the same picture in
    // all three.
    ASSERT_NE(embedded, nullptr);
    EXPECT_NE(embedded, tree());
    EXPECT_TRUE(embedded->IsEmbedded());
    EXPECT_EQ(embedded->GetParent(), dialog);
    EXPECT_EQ(embedded->GetPosition(), wxPoint(10, 40));
    EXPECT_EQ(embedded->GetSize(), wxSize(300, 480));
    EXPECT_EQ(embedded->GetImageList(), tree()->GetColourImageList());
    EXPECT_EQ(dialog->GetFrameList()->GetImageList(wxIMAGE_LIST_NORMAL), tree()->GetColourImageList());
    EXPECT_EQ(embedded->GetMediaFolder(), wxString::FromUTF8(Media().string()));
    EXPECT_EQ(embedded->GetSharedThumbnails().size(), tree()->GetColourThumbnails().size());
    EXPECT_TRUE(EmbeddedItem("hero/walk1.png").IsOk());
    EXPECT_TRUE(EmbeddedItem("levels/c.jpg").IsOk());
}

TEST_F(AnimationDialogTest, ActivatedImagesAndSheetFramesBecomeNumberedFrames)
{
    Activate("a.png");
    Activate("levels/c.jpg");
    ASSERT_EQ(dialog->GetFrameCount(0), 2u);
    // These references point into the frame vector and hold only until frames are added or
    // removed, so their checks are done before the list is changed below.
    const AnimationFrameInfo& a = dialog->animations[0].frames[0];
    EXPECT_EQ(a.label, "1 - a.png");
    EXPECT_EQ(a.image, Key("a.png"));
    EXPECT_EQ(a.mediaName, "a.png");
    EXPECT_EQ(a.atlasImage, "");
    EXPECT_FALSE(a.isAtlas);
    const AnimationFrameInfo& c = dialog->animations[0].frames[1];
    // The label shows the bare file name, while mediaName keeps the path below the media folder.
    EXPECT_EQ(c.label, "2 - c.jpg");
    EXPECT_EQ(c.mediaName, "levels/c.jpg");
    EXPECT_EQ(ListLines(), (Labels{"1 - a.png", "2 - c.jpg"}));
    wxListItem line;
    line.SetId(1);
    line.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(dialog->GetFrameList()->GetItem(line));
    EXPECT_EQ(line.GetImage(), MainIcon(Key("levels/c.jpg")));
    // Also rules out -1, which MainIcon returns for a missing thumbnail and which could otherwise
    // make the comparison above pass with no icon at all.
    EXPECT_GE(line.GetImage(), 2);

    // Folders, atlas items and files that are no pictures add nothing.
    Activate("levels");
    Activate("hero");
    Activate("notes.txt");
    // Goes past the tree, which has no such item, to show that AddFrame itself turns the path
    // down.
    dialog->AddFrame("raw:/elsewhere/clip.gif", 1);
    EXPECT_EQ(dialog->GetFrameCount(0), 2u);
    EXPECT_EQ(ListLines().size(), 2u);

    // A sprite-sheet frame in an animation of its own.
    ClickButton(dialog, cAnimationDialog::kClearId);
    // The clear before this is needed: beside the separate images already in the list, a sheet
    // frame would be refused with a message box.
    Activate("hero/walk1.png");
    ASSERT_EQ(dialog->GetFrameCount(0), 1u);
    const AnimationFrameInfo& walk = dialog->animations[0].frames[0];
    EXPECT_EQ(walk.label, "1 - walk1.png");
    EXPECT_EQ(walk.image, AtlasKey("walk1.png"));
    EXPECT_EQ(walk.atlasImage, Key("hero.png"));
    EXPECT_EQ(walk.mediaName, "walk1.png");
    EXPECT_TRUE(walk.isAtlas);
    EXPECT_EQ(ListLines(), (Labels{"1 - walk1.png"}));
}

TEST_F(AnimationDialogTest, MixingSheetFramesAndSeparateImagesIsRefused)
{
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"a.png", "hero/walk0.png"}, {"hero/walk0.png", "b.png"}};
    // Runs both orders, since the first frame decides which kind the animation takes and the
    // second one is then refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        ClickButton(dialog, cAnimationDialog::kClearId);
        Activate(c.first);
        // A copy rather than a reference, so that the comparison still holds the old value if the
        // refused activation changes the vector.
        const AnimationFrameInfo before = dialog->animations[0].frames[0];
        ShownBox shown;
        wxTEST_DIALOG(Activate(c.second), Answer(&shown));
        EXPECT_EQ(shown.count, 1);
        EXPECT_EQ(shown.text, cAnimationDialog::kMixedFramesMessage);
        // The line above ties the box to the constant; this one ties the constant to its wording,
        // so an edit of the text shows up here.
        EXPECT_EQ(shown.text, "You can only create animations from an atlas image or separate images, not both.");
        EXPECT_EQ(shown.caption, "Info");
        EXPECT_TRUE(shown.style & wxICON_WARNING);
        ASSERT_EQ(dialog->GetFrameCount(0), 1u);
        EXPECT_EQ(dialog->animations[0].frames[0].image, before.image);
        EXPECT_EQ(ListLines().size(), 1u);
    }
}

TEST_F(AnimationDialogTest, UpDownAndDeleteMoveOnlyASelectedFrameThatCanMove)
{
    // The same value GetSelectedFrame gives when no line is selected. The first five cases below
    // must change nothing: the top line cannot go up, the bottom line cannot go down, and without
    // a selection no button acts.
    const int none = -1;
    const struct {
        int selected;
        int button;
        Labels order;
    } cases[] = {
        {0, cAnimationDialog::kUpId, {"a.png", "b.png", "c.jpg"}},
        {none, cAnimationDialog::kUpId, {"a.png", "b.png", "c.jpg"}},
        {2, cAnimationDialog::kDownId, {"a.png", "b.png", "c.jpg"}},
        {none, cAnimationDialog::kDownId, {"a.png", "b.png", "c.jpg"}},
        {none, cAnimationDialog::kDeleteId, {"a.png", "b.png", "c.jpg"}},
        {1, cAnimationDialog::kUpId, {"b.png", "a.png", "c.jpg"}},
        {2, cAnimationDialog::kUpId, {"a.png", "c.jpg", "b.png"}},
        {0, cAnimationDialog::kDownId, {"b.png", "a.png", "c.jpg"}},
        {1, cAnimationDialog::kDownId, {"a.png", "c.jpg", "b.png"}},
        {1, cAnimationDialog::kDeleteId, {"a.png", "c.jpg"}},
        {2, cAnimationDialog::kDeleteId, {"a.png", "b.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.selected << ", button " << c.button);
        ClickButton(dialog, cAnimationDialog::kClearId);
        for (const char* file : {"a.png", "b.png", "levels/c.jpg"})
            Activate(file);
        // Nothing has to be deselected for the other cases, because the clear at the start of each
        // round also drops the selection.
        if (c.selected != none)
            SelectFrame(c.selected);
        ClickButton(dialog, c.button);

        Labels names;
        Labels expectedLabels;
        // Labels follow the new place and not the old one: for the order b, a, c they are "1 -
        // b.png", "2 - a.png" and "3 - c.jpg".
        for (size_t i = 0; i < c.order.size(); ++i)
            expectedLabels.push_back(wxString::Format("%zu - %s", i + 1, c.order[i]));
        // The order is read from the image keys, so a wrong stored label cannot hide a wrong move.
        // MakeLabel puts a one-digit number and " - " before the file name, and Mid(4) cuts those
        // four characters off again.
        for (const AnimationFrameInfo& frame : dialog->animations[0].frames)
            names.push_back(AnimationFrameInfo::MakeLabel(0, frame.image).Mid(4));
        EXPECT_EQ(names, c.order);
        // Renumbered lines, and no selection left after a change.
        EXPECT_EQ(FrameLabels(), expectedLabels);
        EXPECT_EQ(ListLines(), expectedLabels);
        // The cases that leave the order alone are skipped here; whether their line stays selected
        // is not laid down.
        if (names != Labels{"a.png", "b.png", "c.jpg"}) {
            EXPECT_EQ(dialog->GetSelectedFrame(), -1);
        }
    }
}

TEST_F(AnimationDialogTest, ClearEmptiesTheAnimationButKeepsIt)
{
    Activate("a.png");
    Activate("b.png");
    // With a line selected first, the -1 at the end shows that the clear reset the selection, not
    // that there never was one.
    SelectFrame(1);
    ClickButton(dialog, cAnimationDialog::kClearId);
    ASSERT_EQ(dialog->GetAnimationCount(), 1u);
    EXPECT_EQ(dialog->animations[0].name, "Default");
    EXPECT_EQ(dialog->GetFrameCount(0), 0u);
    EXPECT_EQ(dialog->GetFrameList()->GetItemCount(), 0);
    EXPECT_EQ(dialog->GetSelectedFrame(), -1);
}

TEST_F(AnimationDialogTest, ChoosingAnotherAnimationStoresTheBoxesIntoTheOneLeft)
{
    AnimationInfo walk = AnimationInfo::Named("Walk");
    AnimationInfo run = AnimationInfo::Named("Run");
    run.speed = 24.0f;
    run.loop = false;
    dialog->animations = {walk, run};
    // The animations were replaced behind the dialog's back, so the choice and the frame list have
    // to be filled again before they match.
    dialog->RefreshAnimationChoice();
    dialog->RefreshFrameList();
    EXPECT_EQ(ChoiceEntries(), (Labels{"Walk", "Run", "Edit..."}));
    Activate("a.png");

    SetSpeed("4.5", false);
    // The dialog must store the boxes into the animation it leaves before it fills them from the
    // new one. In the other order Walk would lose its 4.5, as the boxes would already hold Run's
    // 24.
    Choose(1);
    EXPECT_EQ(dialog->GetCurrentAnimation(), 1u);
    EXPECT_FLOAT_EQ(dialog->animations[0].speed, 4.5f);
    EXPECT_FALSE(dialog->animations[0].loop);
    // The boxes show the chosen animation's own values, and its frames.
    EXPECT_EQ(dialog->GetSpeedText()->GetValue(), "24");
    EXPECT_FALSE(dialog->GetLoopCheck()->GetValue());
    EXPECT_EQ(dialog->GetFrameList()->GetItemCount(), 0);
    EXPECT_FLOAT_EQ(dialog->animations[1].speed, 24.0f);

    // A speed that is no number is stored as 0.
    SetSpeed("fast", true);
    // Going back stores the boxes into Run, the animation being left: the text "fast" becomes 0
    // and the ticked box becomes true. Walk's 4.5, stored earlier, then comes back into the speed
    // box.
    Choose(0);
    EXPECT_FLOAT_EQ(dialog->animations[1].speed, 0.0f);
    EXPECT_TRUE(dialog->animations[1].loop);
    EXPECT_EQ(dialog->GetSpeedText()->GetValue(), "4.5");
    EXPECT_EQ(ListLines(), (Labels{"1 - a.png"}));

    // "Ok" stores the boxes into the current animation.
    SetSpeed("12", true);
    ClickButton(dialog, cAnimationDialog::kOkId);
    EXPECT_TRUE(dialog->IsAccepted());
    EXPECT_FLOAT_EQ(dialog->animations[0].speed, 12.0f);
    EXPECT_TRUE(dialog->animations[0].loop);
}

// Opens the set dialog three times: cancelled after two additions, accepted after two additions,
// and accepted after a clear. The row of "Edit..." moves with the number of animations, so it is
// row 1 at first and row 3 once there are three.
TEST_F(AnimationDialogTest, EditOpensTheSetDialogOnACopyAndTakesItBackOnlyWhenAccepted)
{
    Activate("a.png");
    SetSpeed("6", true);

    wxString title;
    wxWindow* parent = nullptr;
    Labels rows;
    wxTEST_DIALOG(Choose(1), ExpectDialog<cAnimationSetDialog>([&](cAnimationSetDialog* set) {
                      title = set->GetTitle();
                      parent = set->GetParent();
                      for (long i = 0; i < set->GetAnimationList()->GetItemCount(); ++i)
                          rows.push_back(set->GetAnimationList()->GetItemText(i));
                      ClickButton(set, cAnimationSetDialog::kAddId);
                      // Two animations are added and then cancelled. Were the set dialog working
                      // on the editor's own list, the count checked below would be 3 and not 1.
                      ClickButton(set, cAnimationSetDialog::kAddId);
                      ClickButton(set, cAnimationSetDialog::kCancelId);
                  }));
    EXPECT_EQ(title, "Animation Set");
    EXPECT_EQ(parent, dialog);
    EXPECT_EQ(rows, (Labels{"Default"}));
    EXPECT_EQ(dialog->GetAnimationCount(), 1u);
    EXPECT_EQ(ChoiceEntries(), (Labels{"Default", "Edit..."}));
    // The boxes went into the animation before the set dialog saw it.
    EXPECT_FLOAT_EQ(dialog->animations[0].speed, 6.0f);

    wxTEST_DIALOG(Choose(1), ExpectDialog<cAnimationSetDialog>([&](cAnimationSetDialog* set) {
                      ClickButton(set, cAnimationSetDialog::kAddId);
                      ClickButton(set, cAnimationSetDialog::kAddId);
                      ClickButton(set, cAnimationSetDialog::kOkId);
                  }));
    ASSERT_EQ(dialog->GetAnimationCount(), 3u);
    EXPECT_EQ(ChoiceEntries(), (Labels{"Default", "Animation 1", "Animation 2", "Edit..."}));
    // The accepted set still carries the frame picked before, so taking it back does not cost the
    // first animation its frames.
    EXPECT_EQ(dialog->GetFrameCount(0), 1u);
    EXPECT_EQ(ListLines(), (Labels{"1 - a.png"}));
    EXPECT_EQ(dialog->GetAnimationChoice()->GetSelection(), 0);

    // From the third animation, a set without it goes back to the first.
    Choose(2);
    EXPECT_EQ(dialog->GetCurrentAnimation(), 2u);
    wxTEST_DIALOG(Choose(3), ExpectDialog<cAnimationSetDialog>([&](cAnimationSetDialog* set) {
                      // Clear and Ok leave a single "Default" without frames. Index 2, current
                      // until now, no longer exists, so the editor has to fall back to 0 before it
                      // reads the current animation again.
                      ClickButton(set, cAnimationSetDialog::kClearId);
                      ClickButton(set, cAnimationSetDialog::kOkId);
                  }));
    ASSERT_EQ(dialog->GetAnimationCount(), 1u);
    EXPECT_EQ(dialog->GetCurrentAnimation(), 0u);
    EXPECT_EQ(ChoiceEntries(), (Labels{"Default", "Edit..."}));
    EXPECT_EQ(dialog->GetAnimationChoice()->GetSelection(), 0);
    EXPECT_EQ(dialog->GetFrameList()->GetItemCount(), 0);
}

// At speed 10 a frame lasts 2400 / 10 = 240 ms. A tick first shows the current frame and then
// moves on if the time is up, so the visible colour follows the frame number one tick later.
TEST_F(AnimationDialogTest, ThePreviewAdvancesEvery2400DividedBySpeedMilliseconds)
{
    Activate("a.png");
    Activate("b.png");
    Activate("levels/c.jpg");
    SetSpeed("10", true);
    ClickButton(dialog, cAnimationDialog::kPlayId);
    EXPECT_TRUE(dialog->GetPreviewTimer().IsRunning());
    // The timer fires each millisecond, but the clock decides when a frame is due; ticks that come
    // sooner leave the frame number as it is.
    EXPECT_EQ(dialog->GetPreviewTimer().GetInterval(), 1);
    EXPECT_FALSE(dialog->GetPreviewTimer().IsOneShot());
    EXPECT_EQ(dialog->GetPreview().GetImages().size(), 3u);

    Tick();
    EXPECT_TRUE(SameRgb(ShownColour(), kRed));
    // One millisecond short of the 240, so the frame must stay; the single millisecond added next
    // makes it due.
    now += 239;
    Tick();
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 0u);
    now += 1;
    Tick();  // shows the first frame once more, then moves on
    EXPECT_TRUE(SameRgb(ShownColour(), kRed));
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 1u);
    Tick();
    EXPECT_TRUE(SameRgb(ShownColour(), kGreen));
    // The steps from here: frame 1 goes to 2 at the first tick, and from 2 back to 0 at the
    // second.
    now += 240;
    Tick();
    now += 240;
    Tick();
    // Looping: after the last frame the first comes again.
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 0u);
    EXPECT_TRUE(dialog->GetPreviewTimer().IsRunning());

    // Pause keeps the frame; Play starts again at the first.
    now += 240;
    Tick();
    ClickButton(dialog, cAnimationDialog::kPauseId);
    EXPECT_FALSE(dialog->GetPreviewTimer().IsRunning());
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 1u);
    // Stop goes back to the first frame and shows it at once; there is no tick between the click
    // and the colour check.
    ClickButton(dialog, cAnimationDialog::kStopId);
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 0u);
    EXPECT_TRUE(SameRgb(ShownColour(), kRed));
}

TEST_F(AnimationDialogTest, WithoutLoopThePreviewStopsAfterTheLastFrame)
{
    Activate("a.png");
    Activate("b.png");
    SetSpeed("20", false);
    ClickButton(dialog, cAnimationDialog::kPlayId);
    // At speed 20 a frame lasts 2400 / 20 = 120 ms. The time counts from the click on Play, so the
    // very first tick, 120 ms later, already moves on.
    now += 120;
    Tick();
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 1u);
    now += 120;
    Tick();
    // The last picture stays in view although the frame number is back at 0, from where the next
    // Play starts.
    EXPECT_TRUE(SameRgb(ShownColour(), kGreen));
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 0u);
    EXPECT_FALSE(dialog->GetPreviewTimer().IsRunning());
    ClickButton(dialog, cAnimationDialog::kPlayId);
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 0u);
    EXPECT_TRUE(dialog->GetPreviewTimer().IsRunning());
}

TEST_F(AnimationDialogTest, SpeedsThatAreNoPositiveNumbersKeepOrRushThePreview)
{
    // "abc" and the empty text count as 0, and at 0 the preview never moves on. For "0.9" the
    // division would give about 2667 ms, well inside the wait below, yet it is expected to stay as
    // well. The row "-3" has its expected value replaced in the loop.
    const struct {
        const char* speed;
        unsigned frameAfterTwoTicks;
    } cases[] = {{"0", 0}, {"abc", 0}, {"", 0}, {"-3", 0}, {"0.9", 0}};
    Activate("a.png");
    Activate("b.png");
    Activate("levels/c.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        SetSpeed(c.speed, true);
        // Play starts again at frame 0, which the round after "-3" relies on, since that one ends
        // at frame 2.
        ClickButton(dialog, cAnimationDialog::kPlayId);
        // Far longer than the 2400 ms of speed 1, so a frame that is still the same was not merely
        // waiting for its time.
        now += 1000000;
        Tick();
        now += 1000000;
        Tick();
        // A negative speed moves on at every tick: two ticks, frame 2.
        const unsigned expected = wxString(c.speed).StartsWith("-") ? 2u : c.frameAfterTwoTicks;
        EXPECT_EQ(dialog->GetPreview().GetFrame(), expected);
    }
}

TEST_F(AnimationDialogTest, FramesAreStretchedOrCentredInThePreview)
{
    WritePng("big.png", 400, 300, kBlue);
    Activate("big.png");
    Activate("small.png");
    ClickButton(dialog, cAnimationDialog::kPlayId);
    Tick();
    wxGenericStaticBitmap* bitmap = dialog->GetPreviewBitmap();
    EXPECT_EQ(bitmap->GetScaleMode(), wxStaticBitmapBase::Scale_AspectFit);
    // Two opposite corners and the centre are blue, so the 400 x 300 picture fills the whole 300 x
    // 400 area. With its proportions kept it would be 300 x 225, with grey above and below.
    for (wxPoint p : {wxPoint(0, 0), wxPoint(299, 399), wxPoint(150, 200)})
        EXPECT_TRUE(SameRgb(zntest::PixelOf(bitmap->GetBitmap(), p.x, p.y), kBlue)) << p.x << "," << p.y;
    EXPECT_EQ(dialog->GetPreview().GetImages()[0].GetSize(), wxSize(300, 400));

    // At the default speed of 10 the next frame is due after 240 ms. The first tick shows the big
    // picture once more and moves on; the second shows the small one.
    now += 240;
    Tick();
    Tick();
    EXPECT_EQ(bitmap->GetScaleMode(), wxStaticBitmapBase::Scale_None);
    const wxBitmap shown = bitmap->GetBitmap();
    // The 100 x 100 picture starts at (300 - 100) / 2 = 100 across and (400 - 100) / 2 = 150 down,
    // so it covers 100 to 199 and 150 to 249. The points checked are its two outer corners and the
    // pixels just outside them.
    EXPECT_TRUE(SameRgb(zntest::PixelOf(shown, 100, 150), kGreen));
    EXPECT_TRUE(SameRgb(zntest::PixelOf(shown, 199, 249), kGreen));
    EXPECT_TRUE(SameRgb(zntest::PixelOf(shown, 99, 150), Colour{240, 240, 240, 255}));
    EXPECT_TRUE(SameRgb(zntest::PixelOf(shown, 200, 249), Colour{240, 240, 240, 255}));
    EXPECT_TRUE(SameRgb(zntest::PixelOf(shown, 100, 149), Colour{240, 240, 240, 255}));
}

TEST_F(AnimationDialogTest, SheetFramesArePreviewedThroughPrivateFilesThatGo)
{
    const fs::path temp = wxStandardPaths::Get().GetTempDir().utf8_string();
    auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp))
            names.push_back(entry.path().filename().string());
        return names;
    };
    // Listed before Play, which needs the sheet's frames as files for a moment; one left behind
    // would be an extra name in the second listing.
    const std::vector<std::string> before = entries();
    // Picked in another order than the sheet holds them, so the colours below show that the order
    // of picking counts.
    for (const char* frame : {"hero/walk2.png", "hero/walk0.png", "hero/walk1.png"})
        Activate(frame);
    ClickButton(dialog, cAnimationDialog::kPlayId);
    EXPECT_TRUE(engineErrors.empty()) << engineErrors.front();
    EXPECT_EQ(entries(), before);
    // Checked by name too, because a file that was there before the test would stand in both
    // listings and go unseen.
    EXPECT_FALSE(fs::exists(temp / "sw_temp_image.png"));

    const Colour expected[] = {kBlue, kRed, kGreen};
    for (const Colour& colour : expected) {
        Tick();
        EXPECT_TRUE(SameRgb(ShownColour(), colour));
        // The frame is 16 x 16, centred.
        EXPECT_TRUE(SameRgb(zntest::PixelOf(dialog->GetPreviewBitmap()->GetBitmap(), 142, 192), colour));
        EXPECT_TRUE(SameRgb(zntest::PixelOf(dialog->GetPreviewBitmap()->GetBitmap(), 141, 192),
                            Colour{240, 240, 240, 255}));
        // The second tick of a round shows the same frame again and then moves on, so the next
        // round starts with the next colour.
        now += 240;
        Tick();
    }
}

TEST_F(AnimationDialogTest, AFrameWhoseFileIsGoneShowsAnEmptyPreview)
{
    Activate("a.png");
    Activate("b.png");
    // The frame was added while the file existed, so it is in the list when Play comes to load a
    // picture that is gone.
    fs::remove(Media() / "b.png");
    ClickButton(dialog, cAnimationDialog::kPlayId);
    Tick();
    EXPECT_TRUE(SameRgb(ShownColour(), kRed));
    now += 240;
    Tick();
    Tick();
    // The lost frame keeps its place and its time in the sequence; it shows the empty grey picture
    // instead of being skipped.
    EXPECT_EQ(dialog->GetPreview().GetFrame(), 1u);
    EXPECT_TRUE(SameRgb(ShownColour(), Colour{240, 240, 240, 255}));
}

// ---- the editor as the main window runs it ----

class AnimationEditorRun : public AnimationDialogTest {
protected:
    // The list a sprite would hand in. Speed 5 and no loop differ from the 10 and loop of a new
    // "Default", and the label "frame 1 - a.png" differs from the editor's own form, so a test can
    // tell kept values from replaced ones.
    std::vector<AnimationInfo> SpriteAnimations() const
    {
        AnimationInfo walk = AnimationInfo::Named("Walk");
        walk.speed = 5.0f;
        walk.loop = false;
        AnimationFrameInfo frame;
        frame.label = "frame 1 - a.png";
        frame.image = Key("a.png");
        frame.mediaName = "a.png";
        walk.frames.push_back(frame);
        return {walk, AnimationInfo::Named("Idle")};
    }

    // Runs the editor as the main window does and calls act while it is open. The list goes in by
    // reference and comes back changed or not; the result tells whether the editor was accepted.
    // act has to close the editor itself with Ok or Cancel.
    bool Run(std::vector<AnimationInfo>& animations, std::function<void(cAnimationDialog*)> act)
    {
        bool accepted = false;
        wxTEST_DIALOG(accepted = RunAnimationEditor(frame(), tree(), animations),
                      ExpectDialog<cAnimationDialog>([&](cAnimationDialog* shown) {
                          editor = shown;
                          act(shown);
                      }));
        editor = nullptr;
        return accepted;
    }

    void ActivateIn(cAnimationDialog* shown, const wxString& labels)
    {
        // Activate works on the member dialog, so the editor on screen takes its place for the
        // call. The second swap must follow, or TearDown would destroy the wrong dialog. A failed
        // assertion leaves Activate alone, so the swap back still happens.
        std::swap(dialog, shown);
        Activate(labels);
        std::swap(dialog, shown);
    }

    cAnimationDialog* editor = nullptr;
};

// Makes three kinds of change before Cancel: a frame added, the speed changed, the list cleared.
// The old label must survive too, since the editor numbers its lines anew.
TEST_F(AnimationEditorRun, CancelLeavesTheSpritesListAsItWas)
{
    std::vector<AnimationInfo> animations = SpriteAnimations();
    const bool accepted = Run(animations, [&](cAnimationDialog* shown) {
        EXPECT_EQ(shown->GetTitle(), "Animation Editor");
        EXPECT_EQ(shown->GetParent(), frame());
        ASSERT_EQ(shown->GetAnimationCount(), 2u);
        EXPECT_EQ(shown->GetSpeedText()->GetValue(), "5");
        EXPECT_FALSE(shown->GetLoopCheck()->GetValue());
        ActivateIn(shown, "b.png");
        shown->GetSpeedText()->ChangeValue("30");
        ClickButton(shown, cAnimationDialog::kClearId);
        ClickButton(shown, cAnimationDialog::kCancelId);
        EXPECT_FALSE(shown->IsAccepted());
    });
    EXPECT_FALSE(accepted);
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[0].name, "Walk");
    ASSERT_EQ(animations[0].frames.size(), 1u);
    EXPECT_EQ(animations[0].frames[0].label, "frame 1 - a.png");
    EXPECT_FLOAT_EQ(animations[0].speed, 5.0f);
    EXPECT_FALSE(animations[0].loop);
}

TEST_F(AnimationEditorRun, OkHandsTheEditedListBackAndKeepsValuesNotTouched)
{
    std::vector<AnimationInfo> animations = SpriteAnimations();
    EXPECT_TRUE(Run(animations, [&](cAnimationDialog* shown) {
        ActivateIn(shown, "b.png");
        ClickButton(shown, cAnimationDialog::kOkId);
    }));
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[0].name, "Walk");
    ASSERT_EQ(animations[0].frames.size(), 2u);
    // The project's labels are renumbered as the editor shows them.
    EXPECT_EQ(animations[0].frames[0].label, "1 - a.png");
    EXPECT_EQ(animations[0].frames[1].image, Key("b.png"));
    // The boxes were filled from Walk when the editor opened, so the values that Ok stores from
    // them are the same 5 and no loop.
    EXPECT_FLOAT_EQ(animations[0].speed, 5.0f);
    EXPECT_FALSE(animations[0].loop);
    EXPECT_EQ(animations[1].name, "Idle");

    // A new animated sprite: "Default" with the frames added.
    std::vector<AnimationInfo> fresh;
    // An empty list gets a "Default" animation from the editor, with speed 10 and loop on, as a
    // dialog of its own starts with.
    EXPECT_TRUE(Run(fresh, [&](cAnimationDialog* shown) {
        for (const char* file : {"hero/walk0.png", "hero/walk1.png", "hero/walk2.png"})
            ActivateIn(shown, file);
        ClickButton(shown, cAnimationDialog::kOkId);
    }));
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].name, "Default");
    EXPECT_EQ(fresh[0].frames.size(), 3u);
    EXPECT_FLOAT_EQ(fresh[0].speed, 10.0f);
    EXPECT_TRUE(fresh[0].loop);
}

}  // namespace
