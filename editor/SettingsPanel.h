#pragma once
// The dock manager's settings: border, sash and caption sizes and the ten
// colours of the dock art. The main window keeps it in a hidden pane.

#include <wx/panel.h>

class MyFrame;
class wxBitmapButton;
class wxSpinCtrl;
class wxSpinEvent;

class SettingsPanel : public wxPanel {
public:
    explicit SettingsPanel(MyFrame* frame);

    // The metric or colour of the dock art that a control sets.
    static int MetricOf(int controlId);
    static int ColourOf(int controlId);
    // Sets one colour of the dock art, updates the layout and the swatches.
    void ApplyColour(int controlId, const wxColour& colour);
    void UpdateColourSwatches();

private:
    void OnSpin(wxSpinEvent& event);
    void OnColourButton(wxCommandEvent& event);
    wxBitmap Swatch(const wxColour& colour) const;

    MyFrame* m_frame;
    wxSpinCtrl* m_spins[3] = {};
    wxBitmapButton* m_colourButtons[10] = {};

    wxDECLARE_EVENT_TABLE();
};
