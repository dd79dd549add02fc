/*
 * Lets the user type a width and a height and turns a good pair into a custom resolution. Both
 * buttons arrive in OnButton, which reads the fields, reports each problem in a modal box and ends
 * the dialog only on Cancel or success. The caller learns the outcome from the accepted flag or
 * the dialog's return code.
 */
#include "editor/scene/EditResolution.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/ResolutionEntry.h"
#include "editor/project/NumberText.h"
#include "editor/project/ProjectSettings.h"

namespace {

void Refuse(const char* message)
{
    wxMessageDialog refusal(nullptr, message, "Error", wxOK);
    refusal.ShowModal();
}

long ReadField(const wxTextCtrl* field)
{
    return Scenewright::ParseInteger(field->GetValue().utf8_string());
}

}  // namespace

cEditResolution::cEditResolution(const wxString& title, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(450, 220), wxDEFAULT_DIALOG_STYLE, "dialog")
{
    new wxStaticText(this, wxID_ANY, "Width:", wxPoint(10, 10), wxDefaultSize, 0, "staticText");
    new wxStaticText(this, wxID_ANY, "Height:", wxPoint(10, 55), wxDefaultSize, 0, "staticText");
    m_width = new wxTextCtrl(this, kWidthId, wxString(), wxPoint(120, 10), wxSize(260, 25), 0, wxDefaultValidator,
                             "text");
    m_height = new wxTextCtrl(this, kHeightId, wxString(), wxPoint(120, 55), wxSize(260, 25), 0,
                              wxDefaultValidator, "text");
    new wxButton(this, kOkId, "OK", wxPoint(125, 130), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kCancelId, "Cancel", wxPoint(225, 130), wxDefaultSize, 0, wxDefaultValidator, "button");
    // One handler serves both buttons and tells them apart by id.
    Bind(wxEVT_BUTTON, &cEditResolution::OnButton, this);
    Centre(wxBOTH);
}

long cEditResolution::GetWidthValue() const
{
    return ReadField(m_width);
}

long cEditResolution::GetHeightValue() const
{
    return ReadField(m_height);
}

void cEditResolution::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kCancelId:
        m_accepted = false;
        EndDialog(wxID_CANCEL);
        break;
    case kOkId: {
        // A field without a number reads as 0, so the range check below also catches empty input.
        const long w = GetWidthValue();
        const long h = GetHeightValue();
        // A size that is not positive, or beyond any screen, is no
        // resolution; the other checks say nothing more about it.
        if (w <= 0 || h <= 0 || w > kMaxSceneDimension || h > kMaxSceneDimension) {
            Refuse("Please enter a valid resolution.");
            break;
        }
        // Each failed check says so; the later ones still run.
        bool good = true;
        for (const ResolutionEntry& entry : ResolutionChoiceList) {
            if (entry.width == w && entry.height == h) {
                Refuse("This resolution already exists.");
                good = false;
                // Leaves only the loop, so the orientation checks still run after a duplicate is
                // found.
                break;
            }
        }
        // A square size passes both orientations, as neither comparison is true when the sides are
        // equal. 1280 by 720 is refused in a portrait project.
        if (ProjectSettings::orientation == "Portrait" && w > h) {
            Refuse("Please enter a portrait resolution.");
            good = false;
        }
        if (ProjectSettings::orientation == "Landscape" && w < h) {
            Refuse("Please enter a landscape resolution.");
            good = false;
        }
        if (!good)
            break;
        ResolutionEntry entry(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), wxString());
        entry.custom = 1;
        ProjectResolutions.push_back(entry);
        // The duplicate check searches this list, so the entry must be added here as well for a
        // second attempt at the same size to be refused.
        ResolutionChoiceList.push_back(entry);
        m_accepted = true;
        EndDialog(wxID_OK);
        break;
    }
    default:
        break;
    }
}
