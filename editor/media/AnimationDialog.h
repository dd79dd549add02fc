#pragma once
// The "Animation Editor": the user builds a sprite's frame animations by
// double-clicking images or sprite-sheet frames in a media tree of its own,
// orders the frames, previews the animation at a chosen speed, and switches
// between the animations of the set (or edits the set itself in the
// "Animation Set" dialog). The dialog's animation list is the result: the
// caller copies a sprite's list in before showing it and reads it back when
// the dialog was accepted.

#include <cstdint>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "editor/media/AnimationFrameTarget.h"
#include "editor/media/AnimationPreview.h"
#include "editor/media/AnimationSet.h"

class cMediaList;
class wxCheckBox;
class wxChoice;
class wxGenericStaticBitmap;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class cAnimationDialog : public wxDialog, public cAnimationSet, public cAnimationFrameTarget {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kUpId = 3;
    static constexpr int kDownId = 4;
    static constexpr int kDeleteId = 5;
    static constexpr int kClearId = 6;
    static constexpr int kPlayId = 7;
    static constexpr int kPauseId = 8;
    static constexpr int kStopId = 9;
    static constexpr int kPreviewTimerId = 6000;

    static constexpr const char* kMixedFramesMessage =
        "You can only create animations from an atlas image or separate images, not both.";

    // Made without a parent over the main window's media tree (not owned;
    // it may be null), whose icons and known images the embedded tree
    // shows. The set holds the one animation "Default".
    cAnimationDialog(const wxString& title, cMediaList* mainMediaTree);
    ~cAnimationDialog() override;

    // The animations' names, then "Edit..."; the first is selected. The
    // "Speed:" and "Loop" boxes show the current animation's values.
    void RefreshAnimationChoice();
    // The frame list of the current animation, renumbered; no line stays
    // selected. An empty set gets "Default" back.
    void RefreshFrameList();
    // Appends a frame named by an image's engine path or a sprite-sheet
    // frame's key to the current animation (PNG and JPEG images only).
    void AddFrame(const wxString& reference, int iconIndex) override;
    bool IsAccepted() const { return accepted; }
    // The "Speed:" and "Loop" boxes into the current animation.
    void StoreSpeedAndLoop();
    // "<number> - <name>" for a frame appended to the current animation.
    wxString MakeFrameLabel(const wxString& reference) const;
    // The preview's current frame in the preview picture.
    void ShowPreviewFrame();

    void OnButton(wxCommandEvent& event);
    void OnFrameSelected(wxListEvent& event);
    void OnPreviewTimer(wxTimerEvent& event);
    void OnAnimationChoice(wxCommandEvent& event);

    // The preview's clock and the way it reads a frame's pixels; by default
    // the toolkit's stop watch and DecodePreviewFrame.
    void SetPreviewClock(cAnimationPreview::Clock clock) { preview.SetClock(std::move(clock)); }
    void SetFrameDecoder(cAnimationPreview::Decoder frameDecoder) { decoder = std::move(frameDecoder); }

    cMediaList* GetMediaTree() const { return mediaTree; }
    wxChoice* GetAnimationChoice() const { return animationChoice; }
    wxListCtrl* GetFrameList() const { return frameList; }
    wxTextCtrl* GetSpeedText() const { return speedText; }
    wxCheckBox* GetLoopCheck() const { return loopCheck; }
    wxGenericStaticBitmap* GetPreviewBitmap() const { return previewBitmap; }
    const wxTimer& GetPreviewTimer() const { return previewTimer; }
    const cAnimationPreview& GetPreview() const { return preview; }
    unsigned GetCurrentAnimation() const { return currentAnimation; }
    int GetSelectedFrame() const { return selectedFrame; }

private:
    void MoveSelectedFrame(int step);
    void DeleteSelectedFrame();
    void ClearFrames();
    void Play();
    void Stop();
    void EditAnimationSet();
    // The current animation's speed and loop flag in their boxes.
    void ShowSpeedAndLoop();
    std::vector<AnimationFrameInfo>* CurrentFrames();
    wxString ProjectFolder() const;

    cMediaList* mediaTree = nullptr;
    cMediaList* mainMediaTree = nullptr;
    wxChoice* animationChoice = nullptr;
    wxListCtrl* frameList = nullptr;
    wxGenericStaticBitmap* previewBitmap = nullptr;
    wxTextCtrl* speedText = nullptr;
    wxCheckBox* loopCheck = nullptr;

    unsigned currentAnimation = 0;
    int selectedFrame = -1;
    cAnimationPreview preview;
    cAnimationPreview::Decoder decoder;
    wxTimer previewTimer;
    bool previewLoop = true;
    bool accepted = false;
};
