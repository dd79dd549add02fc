/*
 * Copies the grid values of ProjectSettings into controls when the dialog is built and copies them
 * back when OK is pressed. Between those two moments the controls alone hold the edits, so Cancel
 * has nothing to undo. OnButton handles both buttons, records the outcome in m_accepted and ends
 * the modal loop. Typed numbers pass through ReadReal, so text that is no finite number cannot put
 * an infinity or NaN into the settings.
 */
#include "editor/scene/GridDialog.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/project/NumberText.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/DialogLayout.h"

namespace {

wxStaticText* Label(wxWindow* parent, const char* text, int y)
{
    return new wxStaticText(parent, wxID_ANY, text, wxPoint(10, y), wxDefaultSize, 0, "staticText");
}

// Shows the value rounded to a whole number, so 32.6 appears as 33, and OK reads back the text
// shown rather than the value it came from.
wxTextCtrl* Field(wxWindow* parent, int id, float value, int x, int y)
{
    return new wxTextCtrl(parent, id, wxString::Format("%.0f", double(value)), wxPoint(x, y), wxSize(50, 25), 0,
                          wxDefaultValidator, "text");
}

// A field as atof reads it; what is not a finite number reads as 0.
float ReadReal(const wxTextCtrl* field)
{
    const float value = Scenewright::ParseReal(field->GetValue().utf8_string());
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

cGridDialog::cGridDialog(const wxString& title, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(260, 440), wxDEFAULT_DIALOG_STYLE, "dialog")
{
    // The labels are made first because the controls' left edge x is worked out from them.
    const int x = ControlColumn({Label(this, "Width:", 10), Label(this, "Height:", 55), Label(this, "Colour:", 100),
                                 Label(this, "Origin X:", 145), Label(this, "Origin Y:", 200),
                                 Label(this, "Snap position:", 250), Label(this, "View grid:", 295)});
    m_width = Field(this, 3, ProjectSettings::gridWidth, x, 10);
    m_height = Field(this, 4, ProjectSettings::gridHeight, x, 55);
    m_originX = Field(this, 3, ProjectSettings::gridOriginX, x, 145);
    m_originY = Field(this, 4, ProjectSettings::gridOriginY, x, 200);
    // The mask keeps the low eight bits of each channel, so 255 stays 255 and 300 becomes 44.
    const wxColour colour(static_cast<unsigned char>(ProjectSettings::gridRed & 0xFF),
                          static_cast<unsigned char>(ProjectSettings::gridGreen & 0xFF),
                          static_cast<unsigned char>(ProjectSettings::gridBlue & 0xFF), 255);
    m_colour = new wxColourPickerCtrl(this, wxID_ANY, colour, wxPoint(x, 100), wxSize(100, 25),
                                      wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    m_snap = new wxCheckBox(this, wxID_ANY, wxString(), wxPoint(x, 245), wxSize(200, 25), 0, wxDefaultValidator,
                            "check");
    m_snap->SetValue(ProjectSettings::gridSnap);
    m_view = new wxCheckBox(this, wxID_ANY, wxString(), wxPoint(x, 290), wxSize(200, 25), 0, wxDefaultValidator,
                            "check");
    m_view->SetValue(ProjectSettings::gridVisible);
    // The width of 260 suits a control column at 120. A column further right widens the dialog by
    // the same amount: x = 150 gives 290.
    if (x > 120)
        SetSize(wxSize(260 + x - 120, 440));
    new wxButton(this, kOkId, "OK", wxPoint(35, 340), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kCancelId, "Cancel", wxPoint(135, 340), wxDefaultSize, 0, wxDefaultValidator, "button");
    // Button events travel up from the child buttons to the dialog, so one handler serves both and
    // tells them apart by ID.
    Bind(wxEVT_BUTTON, &cGridDialog::OnButton, this);
    Centre(wxBOTH);
}

void cGridDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kCancelId:
        m_accepted = false;
        EndDialog(wxID_CANCEL);
        break;
    case kOkId: {
        ProjectSettings::gridVisible = m_view->GetValue();
        ProjectSettings::gridSnap = m_snap->GetValue();
        const wxColour colour = m_colour->GetColour();
        ProjectSettings::gridRed = colour.Red();
        ProjectSettings::gridGreen = colour.Green();
        ProjectSettings::gridBlue = colour.Blue();
        // A cell narrower than 2 would make the grid a wall of lines.
        ProjectSettings::gridWidth = std::max(ReadReal(m_width), 2.0f);
        // ReadReal turns unreadable text into 0, which the lower limit then raises to 2.
        ProjectSettings::gridHeight = std::max(ReadReal(m_height), 2.0f);
        ProjectSettings::gridOriginX = ReadReal(m_originX);
        ProjectSettings::gridOriginY = ReadReal(m_originY);
        m_accepted = true;
        EndDialog(wxID_OK);
        break;
    }
    default:
        break;
    }
}
