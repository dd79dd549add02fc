#pragma once
// "Create Sprite Sheet": how many frames across and down an image holds.
// "Ok" is refused, and the dialog stays open, until both counts fit the
// image: at least one frame each way, and no frame narrower or lower than a
// pixel.

#include <wx/dialog.h>

class wxTextCtrl;

class cSpriteSheetDialog : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kAcrossId = 3;
    static constexpr int kDownId = 4;

    // Made without a parent; the caller gives it one and centres it. The
    // image's size bounds the counts (0 x 0 for an image that could not be
    // read, which no count fits).
    cSpriteSheetDialog(const wxString& title, unsigned imageWidth, unsigned imageHeight);

    // Closed with "Ok" and two counts that fit.
    bool IsAccepted() const { return accepted; }
    // The boxes' leading numbers, 0 where there is none.
    int GetFramesAcross() const;
    int GetFramesDown() const;

    void OnButton(wxCommandEvent& event);

    wxTextCtrl* GetAcrossBox() const { return acrossBox; }
    wxTextCtrl* GetDownBox() const { return downBox; }

private:
    wxTextCtrl* acrossBox = nullptr;
    wxTextCtrl* downBox = nullptr;
    unsigned imageWidth;
    unsigned imageHeight;
    bool accepted = false;
};
