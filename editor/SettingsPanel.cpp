/*
 * Lets the user edit the sizes and colours of the docking frame's art. The constructor fills three
 * spin controls and ten colour buttons from the current art, and each event maps its control id
 * back to an art setting, writes it and refreshes the dock layout. The art is fetched from the
 * frame each time and may be null, in which case nothing is changed.
 */
#include "editor/SettingsPanel.h"

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "editor/CommandIds.h"
#include "editor/DockArt.h"
#include "editor/Frame.h"

namespace {

const char* const kSpinLabels[3] = {"Pane Border Size:", "Sash Size:", "Caption Size:"};
const char* const kColourLabels[10] = {
    "Background Color:",   "Sash Color:",           "Normal Caption:",         "Normal Caption Gradient:",
    "Normal Caption Text:", "Active Caption:",      "Active Caption Gradient:", "Active Caption Text:",
    "Border Color:",        "Gripper Color:",
};
// Runs parallel to kSpinLabels and to the control ids, which count up from kPaneBorderSize. The
// three ids in the event table must therefore be consecutive.
const int kMetrics[3] = {wxAUI_DOCKART_PANE_BORDER_SIZE, wxAUI_DOCKART_SASH_SIZE, wxAUI_DOCKART_CAPTION_SIZE};
// Runs parallel to kColourLabels and to the button ids: kFirstColourButton + 3 is the inactive
// caption gradient. A new colour needs an entry in both arrays and larger counts in the loops and
// in ColourOf.
const int kColours[10] = {
    wxAUI_DOCKART_BACKGROUND_COLOUR,
    wxAUI_DOCKART_SASH_COLOUR,
    wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
    wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR,
    wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR,
    wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR,
    wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR,
    wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR,
    wxAUI_DOCKART_BORDER_COLOUR,
    wxAUI_DOCKART_GRIPPER_COLOUR,
};

}  // namespace

wxBEGIN_EVENT_TABLE(SettingsPanel, wxPanel)
    EVT_SPINCTRL(CommandIds::kPaneBorderSize, SettingsPanel::OnSpin)
    EVT_SPINCTRL(CommandIds::kSashSize, SettingsPanel::OnSpin)
    EVT_SPINCTRL(CommandIds::kCaptionSize, SettingsPanel::OnSpin)
    EVT_BUTTON(wxID_ANY, SettingsPanel::OnColourButton)
wxEND_EVENT_TABLE()

SettingsPanel::SettingsPanel(MyFrame* frame)
    : wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize), m_frame(frame)
{
    // Two columns, label and control, with gaps of 5 between rows and 10 between columns.
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    cDockArt* art = m_frame->GetDockArt();
    for (int i = 0; i < 3; ++i) {
        m_spins[i] = new wxSpinCtrl(this, CommandIds::kPaneBorderSize + i, wxString(), wxDefaultPosition,
                                    wxSize(60, -1), wxSP_ARROW_KEYS, 0, 100, art ? art->GetMetric(kMetrics[i]) : 0);
        grid->Add(new wxStaticText(this, wxID_ANY, kSpinLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_spins[i]);
    }
    for (int i = 0; i < 10; ++i) {
        const wxColour colour = art ? art->GetColour(kColours[i]) : *wxBLACK;
        m_colourButtons[i] = new wxBitmapButton(this, CommandIds::kFirstColourButton + i, Swatch(colour));
        grid->Add(new wxStaticText(this, wxID_ANY, kColourLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_colourButtons[i]);
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 0, wxALL, 8);
    SetSizerAndFit(outer);
}

// Returns -1 for an id outside the three spin controls, so callers can tell a foreign control from
// a setting.
int SettingsPanel::MetricOf(int controlId)
{
    const int index = controlId - CommandIds::kPaneBorderSize;
    return index >= 0 && index < 3 ? kMetrics[index] : -1;
}

int SettingsPanel::ColourOf(int controlId)
{
    const int index = controlId - CommandIds::kFirstColourButton;
    return index >= 0 && index < 10 ? kColours[index] : -1;
}

// Paints a 25x14 block of the colour with a black outline, which keeps pale colours visible on the
// button.
wxBitmap SettingsPanel::Swatch(const wxColour& colour) const
{
    wxBitmap bitmap(25, 14);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(0, 0, 25, 14);
    // Releases the bitmap from the drawing context before it is handed out.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void SettingsPanel::UpdateColourSwatches()
{
    cDockArt* art = m_frame->GetDockArt();
    if (!art)
        return;
    for (int i = 0; i < 10; ++i)
        m_colourButtons[i]->SetBitmapLabel(Swatch(art->GetColour(kColours[i])));
}

// Takes effect at each step of the control, without a confirm button.
void SettingsPanel::OnSpin(wxSpinEvent& event)
{
    const int metric = MetricOf(event.GetId());
    cDockArt* art = m_frame->GetDockArt();
    if (metric < 0 || !art)
        return;
    art->SetMetric(metric, event.GetPosition());
    m_frame->UpdateDockLayout();
}

// Stores the colour first, then has the frame redo its layout, and finally repaints all ten
// swatches from the art.
void SettingsPanel::ApplyColour(int controlId, const wxColour& colour)
{
    const int which = ColourOf(controlId);
    cDockArt* art = m_frame->GetDockArt();
    if (which < 0 || !art)
        return;
    art->SetColour(which, colour);
    m_frame->UpdateDockLayout();
    UpdateColourSwatches();
}

void SettingsPanel::OnColourButton(wxCommandEvent& event)
{
    const int which = ColourOf(event.GetId());
    cDockArt* art = m_frame->GetDockArt();
    if (which < 0 || !art) {
        // The event table catches every button id, so a button that is not a colour button is
        // passed on to other handlers.
        event.Skip();
        return;
    }
    wxColourData data;
    // Opens the dialog on the colour in use; cancelling it leaves the art unchanged.
    data.SetColour(art->GetColour(which));
    wxColourDialog dialog(this, &data);
    dialog.SetTitle(_("Color Picker"));
    if (dialog.ShowModal() == wxID_OK)
        ApplyColour(event.GetId(), dialog.GetColourData().GetColour());
}
