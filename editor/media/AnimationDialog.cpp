/*
 * Runs the frame animation editor around one list, `animations`, and an index into it,
 * `currentAnimation`. The media tree calls AddFrame, and the buttons move, delete or clear frames;
 * after a change the rows of the frame list match the frame vector index by index. The speed and
 * loop boxes are copied into the current animation when the user picks another entry or presses
 * Ok. Play prepares the frames, then a timer shows and advances them; editing the frames stops
 * that timer.
 */
#include "editor/media/AnimationDialog.h"

#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/generic/statbmpg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/media/AnimationSetDialog.h"
#include "editor/media/MediaList.h"
#include "editor/media/PrivateTempFolder.h"
#include "editor/media/rules/FrameReference.h"
#include "editor/project/ProjectFile.h"

namespace {

// The image is created uncleared because SetRGB then fills every pixel with the background grey.
wxImage EmptyCanvas()
{
    wxImage canvas(cAnimationPreview::kWidth, cAnimationPreview::kHeight, false);
    const unsigned char grey = cAnimationPreview::kBackground;
    canvas.SetRGB(wxRect(0, 0, cAnimationPreview::kWidth, cAnimationPreview::kHeight), grey, grey, grey);
    return canvas;
}

}  // namespace

cAnimationDialog::cAnimationDialog(const wxString& title, cMediaList* mainTree)
    : wxDialog(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1124, 620), wxDEFAULT_DIALOG_STYLE, "dialog"),
      mainMediaTree(mainTree),
      previewTimer(this, kPreviewTimerId)
{
    new wxStaticText(this, wxID_ANY, "Media", wxPoint(10, 12), wxSize(100, 20));
    new wxStaticText(this, wxID_ANY, "Frames", wxPoint(331, 12), wxSize(100, 20));
    new wxStaticText(this, wxID_ANY, "Preview", wxPoint(692, 12), wxSize(100, 20));
    new wxStaticText(this, wxID_ANY, "Double click to add to frame list", wxPoint(65, 535), wxSize(200, 20),
                     wxALIGN_CENTRE_HORIZONTAL);

    // The embedded tree shows the main tree's icons and knows its images:
    // image list, folder, known images, then the scan that uses them.
    mediaTree = new cMediaList(static_cast<cAnimationFrameTarget*>(this), this, 64, wxPoint(10, 40),
                               wxSize(300, 480), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    if (mainMediaTree)
        mediaTree->SetImageList(mainMediaTree->GetColourImageList());
    mediaTree->SetProjectFolder(ProjectFolder(), wxString());
    if (mainMediaTree)
        mediaTree->SetSharedThumbnails(mainMediaTree->GetColourThumbnails());
    mediaTree->RefreshMediaTree();

    new wxStaticLine(this, wxID_ANY, wxPoint(320, 10), wxSize(2, 525), wxLI_VERTICAL);
    animationChoice = new wxChoice(this, wxID_ANY, wxPoint(381, 40), wxSize(250, 30));
    frameList = new wxListCtrl(this, wxID_ANY, wxPoint(361, 80), wxSize(180, 440), wxLC_ICON | wxLC_SINGLE_SEL);
    new wxStaticLine(this, wxID_ANY, wxPoint(675, 10), wxSize(2, 525), wxLI_VERTICAL);
    new wxButton(this, kUpId, "Up", wxPoint(571, 200));
    new wxButton(this, kDownId, "Down", wxPoint(571, 240));
    new wxButton(this, kDeleteId, "Delete", wxPoint(571, 280));
    new wxButton(this, kClearId, "Clear", wxPoint(571, 320));
    previewBitmap = new wxGenericStaticBitmap(this, wxID_ANY, wxBitmap(EmptyCanvas(), 32), wxPoint(742, 40),
                                              wxSize(300, 400));
    previewBitmap->SetDoubleBuffered(true);
    new wxButton(this, kPlayId, "Play", wxPoint(752, 460));
    new wxButton(this, kPauseId, "Pause", wxPoint(852, 460));
    new wxButton(this, kStopId, "Stop", wxPoint(952, 460));
    new wxStaticText(this, wxID_ANY, "Speed:", wxPoint(792, 505), wxSize(50, 20));
    speedText = new wxTextCtrl(this, wxID_ANY, "10", wxPoint(852, 500), wxSize(50, 25));
    loopCheck = new wxCheckBox(this, wxID_ANY, "Loop", wxPoint(952, 500), wxSize(50, 25));
    new wxButton(this, kOkId, "Ok", wxPoint(450, 550));
    new wxButton(this, kCancelId, "Cancel", wxPoint(550, 550));

    animationChoice->Append("Default");
    animationChoice->Append("Edit...");
    animationChoice->SetSelection(0);
    // SetImageList leaves ownership with the tree, so the list control must let go of the images
    // before the tree is deleted.
    frameList->SetImageList(mediaTree->GetImageList(), wxIMAGE_LIST_NORMAL);
    loopCheck->SetValue(true);

    Bind(wxEVT_BUTTON, &cAnimationDialog::OnButton, this);
    frameList->Bind(wxEVT_LIST_ITEM_SELECTED, &cAnimationDialog::OnFrameSelected, this);
    Bind(wxEVT_TIMER, &cAnimationDialog::OnPreviewTimer, this, kPreviewTimerId);
    animationChoice->Bind(wxEVT_CHOICE, &cAnimationDialog::OnAnimationChoice, this);
    Centre(wxBOTH);

    // Matches the "Default" entry already at index 0 of the choice; entry n of the choice stands
    // for animations[n].
    animations.push_back(AnimationInfo::Named("Default"));
}

cAnimationDialog::~cAnimationDialog()
{
    // No tick may reach the dialog while its controls are being deleted.
    previewTimer.Stop();
    // The frame list shows the tree's icons, and the tree reports to this
    // dialog: both go before the rest of the dialog.
    frameList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete frameList;
    delete mediaTree;
}

wxString cAnimationDialog::ProjectFolder() const
{
    return wxString::FromUTF8(GetProjectFile().GetProjectFolder());
}

// Null when the index is past the end of the set. The pointer leads into `animations`, so it must
// not be kept across a change to that vector.
std::vector<AnimationFrameInfo>* cAnimationDialog::CurrentFrames()
{
    if (currentAnimation >= animations.size())
        return nullptr;
    return &animations[currentAnimation].frames;
}

// Selects entry 0 but leaves `currentAnimation` alone. In a new dialog both are 0;
// EditAnimationSet has to select the right entry again afterwards.
void cAnimationDialog::RefreshAnimationChoice()
{
    animationChoice->Clear();
    for (const AnimationInfo& animation : animations)
        animationChoice->Append(animation.name);
    animationChoice->Append("Edit...");
    animationChoice->SetSelection(0);
    ShowSpeedAndLoop();
}

void cAnimationDialog::ShowSpeedAndLoop()
{
    if (currentAnimation >= animations.size())
        return;
    const AnimationInfo& animation = animations[currentAnimation];
    // ChangeValue, unlike SetValue, sends no text event.
    speedText->ChangeValue(wxString::FromUTF8(MediaRules::SpeedText(animation.speed)));
    loopCheck->SetValue(animation.loop);
}

void cAnimationDialog::RefreshFrameList()
{
    frameList->DeleteAllItems();
    if (animations.empty()) {
        animations.push_back(AnimationInfo::Named("Default"));
        return;
    }
    // The set may have shrunk: with index 2 and two animations left, the first one becomes
    // current.
    if (currentAnimation >= animations.size())
        currentAnimation = 0;
    std::vector<AnimationFrameInfo>& frames = animations[currentAnimation].frames;
    for (size_t c = 0; c < frames.size(); ++c) {
        // Labels count from 1 and are stored in the frames too, so a move or delete leaves no old
        // number behind.
        frames[c].label = AnimationFrameInfo::MakeLabel(long(c) + 1, frames[c].image);
        frameList->InsertItem(long(c), frames[c].label, mediaTree->GetIconIndex(frames[c].image));
    }
    if (selectedFrame >= 0 && selectedFrame < frameList->GetItemCount())
        frameList->SetItemState(selectedFrame, 0, wxLIST_STATE_SELECTED);
    // Rows may now hold other frames, so the user has to select again before the next Up, Down or
    // Delete.
    selectedFrame = -1;
}

wxString cAnimationDialog::MakeFrameLabel(const wxString& reference) const
{
    // The new frame goes last: with three frames present, its number is 4.
    const size_t count = currentAnimation < animations.size() ? animations[currentAnimation].frames.size() : 0;
    return AnimationFrameInfo::MakeLabel(long(count) + 1, reference);
}

// Builds and checks the whole frame before touching the list control or the vector, so a refused
// frame changes neither. Both then grow at the end, which keeps row and index equal.
void cAnimationDialog::AddFrame(const wxString& reference, int iconIndex)
{
    previewTimer.Stop();
    // The match is case-sensitive and may be anywhere in the reference, not just at its end.
    if (!reference.Contains(".png") && !reference.Contains(".jpg"))
        return;
    std::vector<AnimationFrameInfo>* frames = CurrentFrames();
    if (!frames)
        return;
    AnimationFrameInfo frame;
    frame.label = MakeFrameLabel(reference);
    frame.image = reference;
    frame.isAtlas = AnimationFrameInfo::IsAtlasReference(reference);
    if (!reference.Contains("subimage\n")) {
        // With project folder "/p", "raw:/p/media/cat/a.png" gives the media name "cat/a.png". An
        // image outside that folder gets no media name here.
        const wxString media = "raw:" + ProjectFolder() + "/media/";
        if (reference.StartsWith(media))
            frame.mediaName = reference.Mid(media.length());
    } else {
        frame.atlasImage = AnimationFrameInfo::AtlasPart(reference);
        frame.mediaName = AnimationFrameInfo::SubImagePart(reference);
    }
    // An empty animation accepts either kind; its first frame then decides what may follow.
    for (const AnimationFrameInfo& other : *frames)
        if (other.isAtlas != frame.isAtlas) {
            wxMessageBox(kMixedFramesMessage, "Info", wxOK | wxICON_WARNING);
            return;
        }
    frameList->InsertItem(frameList->GetItemCount(), frame.label, iconIndex);
    frames->push_back(std::move(frame));
}

// Works on whatever `currentAnimation` names, so it must run before that index changes, or the
// values would land in the wrong animation.
void cAnimationDialog::StoreSpeedAndLoop()
{
    if (currentAnimation >= animations.size())
        return;
    AnimationInfo& animation = animations[currentAnimation];
    animation.speed = MediaRules::AnimationSpeedOfText(speedText->GetValue().utf8_string());
    animation.loop = loopCheck->GetValue();
}

void cAnimationDialog::OnAnimationChoice(wxCommandEvent& event)
{
    previewTimer.Stop();
    StoreSpeedAndLoop();
    const int chosen = event.GetSelection();
    // "Edit..." is the last entry: with two animations the choice holds three entries, and index 2
    // opens the set dialog.
    if (chosen == int(animationChoice->GetCount()) - 1) {
        EditAnimationSet();
        return;
    }
    if (chosen < 0 || size_t(chosen) >= animations.size())
        return;
    currentAnimation = unsigned(chosen);
    RefreshFrameList();
    ShowSpeedAndLoop();
    selectedFrame = -1;
}

// The set dialog works on a copy that is taken back only if accepted. The controls are rebuilt
// either way, because the choice still shows "Edit..." after a cancel.
void cAnimationDialog::EditAnimationSet()
{
    cAnimationSetDialog setDialog("Animation Set");
    setDialog.SetParent(this);
    setDialog.CentreOnParent(wxBOTH);
    setDialog.animations = animations;
    setDialog.RefreshList();
    setDialog.ShowModal();
    if (setDialog.IsAccepted())
        animations = std::move(setDialog.animations);
    RefreshAnimationChoice();
    RefreshFrameList();
    // The choice shows the animation whose frames are listed.
    animationChoice->SetSelection(int(currentAnimation));
    // Needed again: RefreshAnimationChoice filled the boxes before the index was corrected.
    ShowSpeedAndLoop();
    selectedFrame = -1;
    frameList->Refresh();
}

void cAnimationDialog::OnFrameSelected(wxListEvent& event)
{
    selectedFrame = int(event.GetIndex());
}

void cAnimationDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kOkId:
        // The boxes are otherwise stored only on a change of entry, so the last values typed would
        // be lost without this.
        StoreSpeedAndLoop();
        accepted = true;
        EndDialog(0);
        break;
    // The edits remain in `animations`, but `accepted` stays false and RunAnimationEditor then
    // leaves the caller's list as it was.
    case kCancelId: EndDialog(0); break;
    case kUpId: MoveSelectedFrame(-1); break;
    case kDownId: MoveSelectedFrame(1); break;
    case kDeleteId: DeleteSelectedFrame(); break;
    case kClearId: ClearFrames(); break;
    case kPlayId: Play(); break;
    // Pause leaves the preview at its current frame, whereas Stop goes back to frame 0.
    case kPauseId: previewTimer.Stop(); break;
    case kStopId: Stop(); break;
    default: break;
    }
}

// Swaps the selected frame with its neighbour; `step` is -1 for up and 1 for down. At either end
// nothing happens, and a running preview goes on.
void cAnimationDialog::MoveSelectedFrame(int step)
{
    std::vector<AnimationFrameInfo>* frames = CurrentFrames();
    if (!frames || selectedFrame < 0 || size_t(selectedFrame) >= frames->size())
        return;
    const int other = selectedFrame + step;
    if (other < 0 || size_t(other) >= frames->size())
        return;
    // The running preview was built from the old order.
    previewTimer.Stop();
    std::swap((*frames)[size_t(selectedFrame)], (*frames)[size_t(other)]);
    RefreshFrameList();
}

void cAnimationDialog::DeleteSelectedFrame()
{
    std::vector<AnimationFrameInfo>* frames = CurrentFrames();
    if (!frames || selectedFrame < 0 || size_t(selectedFrame) >= frames->size())
        return;
    previewTimer.Stop();
    frames->erase(frames->begin() + selectedFrame);
    RefreshFrameList();
}

void cAnimationDialog::ClearFrames()
{
    previewTimer.Stop();
    frameList->DeleteAllItems();
    if (std::vector<AnimationFrameInfo>* frames = CurrentFrames())
        frames->clear();
    // The row it named is gone.
    selectedFrame = -1;
}

// Reads the frames' pictures up front, so the ticks need no files. The speed comes from the text
// box as it stands now, stored or not; a new speed takes effect at the next Play.
void cAnimationDialog::Play()
{
    previewTimer.Stop();
    std::vector<AnimationFrameInfo> none;
    const std::vector<AnimationFrameInfo>* frames = CurrentFrames();
    const std::int32_t speed = MediaRules::PreviewSpeedOfText(speedText->GetValue().utf8_string());
    if (decoder) {
        preview.Build(frames ? *frames : none, decoder, speed);
    } else {
        // Frames cut out of sprite sheets pass through files in a folder of
        // our own, gone when the frames have been read.
        cPrivateTempFolder folder;
        const wxString project = ProjectFolder();
        preview.Build(frames ? *frames : none,
                      [&](const AnimationFrameInfo& frame) { return DecodePreviewFrame(frame, project, folder); },
                      speed);
    }
    // The animation speed went to Build; the timer's interval is 1 ms whatever the speed.
    previewTimer.Start(1, wxTIMER_CONTINUOUS);
}

void cAnimationDialog::Stop()
{
    preview.SetFrame(0);
    previewTimer.Stop();
    ShowPreviewFrame();
}

void cAnimationDialog::OnPreviewTimer(wxTimerEvent&)
{
    const std::vector<AnimationFrameInfo>* frames = CurrentFrames();
    if (!frames || frames->empty())
        return;
    // Read on every tick, so the Loop box also works during playback.
    previewLoop = loopCheck->GetValue();
    // Shown before advancing, so that the frame the preview stands on is not skipped.
    ShowPreviewFrame();
    if (!preview.Advance(frames->size(), previewLoop))
        previewTimer.Stop();
}

void cAnimationDialog::ShowPreviewFrame()
{
    const std::vector<AnimationFrameInfo>* frames = CurrentFrames();
    // With no frames, the picture shown last stays in place.
    if (!frames || frames->empty())
        return;
    const wxImage canvas = preview.Compose();
    if (!canvas.IsOk())
        return;
    // Frozen so that the new scale mode is never painted with the old picture.
    previewBitmap->Freeze();
    previewBitmap->SetScaleMode(preview.Stretched() ? wxStaticBitmapBase::Scale_AspectFit
                                                    : wxStaticBitmapBase::Scale_None);
    previewBitmap->SetBitmap(wxBitmap(canvas));
    previewBitmap->Thaw();
}
