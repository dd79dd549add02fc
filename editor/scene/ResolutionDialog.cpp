/*
 * Lists the entries of ResolutionChoiceList and lets the user change the base resolution and the
 * set of custom sizes. A click on a row is remembered by OnItemSelected, and SetBase and
 * DeleteResolution work from that memory rather than asking the list again. A new base waits in
 * the pending fields until OK, while a deletion changes the project's lists and settings at once,
 * so Cancel does not bring a deleted entry back.
 */
#include "editor/scene/ResolutionDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/msgdlg.h>

#include "editor/EditorState.h"
#include "editor/ResolutionEntry.h"
#include "editor/project/NumberText.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EditResolution.h"

namespace {

// No, Cancel and closing the box all count as a refusal.
bool Confirmed(wxWindow* parent, const char* question)
{
    wxMessageDialog ask(parent, question, "Confirm", wxYES_NO | wxCANCEL);
    return ask.ShowModal() == wxID_YES;
}

void ShowError(wxWindow* parent, const char* message)
{
    wxMessageDialog error(parent, message, "Error", wxOK);
    error.ShowModal();
}

// Compares with the base stored in ProjectSettings, not with the pending one.
bool IsBase(const ResolutionEntry& entry)
{
    return float(entry.width) == ProjectSettings::baseWidth && float(entry.height) == ProjectSettings::baseHeight;
}

}  // namespace

cResolutionDialog::cResolutionDialog(const wxString& title, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(650, 350), wxDEFAULT_DIALOG_STYLE, "dialog")
{
    new wxButton(this, kSetBaseId, "Set Base", wxPoint(520, 10), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kAddId, "Add", wxPoint(520, 40), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kDeleteId, "Delete", wxPoint(520, 70), wxDefaultSize, 0, wxDefaultValidator, "button");
    m_list = new wxListCtrl(this, wxID_ANY, wxPoint(10, 10), wxSize(500, 250),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES, wxDefaultValidator, "listCtrl");
    new wxButton(this, kOkId, "OK", wxPoint(152, 280), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kCancelId, "Cancel", wxPoint(275, 280), wxDefaultSize, 0, wxDefaultValidator, "button");
    // The columns must exist before FillList runs, because it writes to columns 1 to 4 of each row
    // by number.
    m_list->AppendColumn(_("Resolution"), wxLIST_FORMAT_LEFT, 100);
    m_list->AppendColumn(_("Aspect"), wxLIST_FORMAT_LEFT, 50);
    m_list->AppendColumn(_("Orientation"), wxLIST_FORMAT_LEFT, 100);
    m_list->AppendColumn(_("Base"), wxLIST_FORMAT_LEFT, 50);
    m_list->AppendColumn(_("Example Devices"), wxLIST_FORMAT_LEFT, 180);
    FillList();
    m_pendingBaseWidth = ProjectSettings::baseWidth;
    m_pendingBaseHeight = ProjectSettings::baseHeight;
    Bind(wxEVT_BUTTON, &cResolutionDialog::OnButton, this);
    // Selection events are bound on the list itself, while the buttons' events are caught by the
    // dialog.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &cResolutionDialog::OnItemSelected, this);
    Centre(wxBOTH);
}

// Rebuilds the table from nothing, so it can be called again after entries were added or removed.
// Row i shows entry i of ResolutionChoiceList.
void cResolutionDialog::FillList()
{
    m_list->DeleteAllItems();
    for (size_t i = 0; i < ResolutionChoiceList.size(); ++i) {
        const ResolutionEntry& entry = ResolutionChoiceList[i];
        const long row = m_list->InsertItem(long(i), wxString::Format("%i x %i", entry.width, entry.height));
        // The aspect is width over height with two decimals: 1920 x 1080 shows 1.78.
        m_list->SetItem(row, 1, wxString::Format("%.2f", double(entry.width) / double(entry.height)));
        m_list->SetItem(row, 2, entry.landscape ? "Landscape" : "Portrait");
        m_list->SetItem(row, 3, IsBase(entry) ? "X" : "");
        m_list->SetItem(row, 4, entry.label);
        if (entry.custom)
            m_list->SetItemTextColour(row, wxColour(0, 0, 255));
    }
}

void cResolutionDialog::OnItemSelected(wxListEvent& event)
{
    m_selectedIndex = event.GetIndex();
    m_selectedText = m_list->GetItemText(m_selectedIndex, 0);
    m_rowSelected = true;
}

wxString cResolutionDialog::SelectedRowPart(bool width) const
{
    if (!m_rowSelected)
        return "0";
    // For "800 x 600" the width part is "800 " and the height part " 600". Only the right end is
    // trimmed, so the height keeps its leading blank.
    wxString part = width ? m_selectedText.BeforeLast('x') : m_selectedText.AfterFirst('x');
    part.Trim(true);
    return part;
}

void cResolutionDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kOkId:
        // The base chosen with SetBase reaches the project here.
        ProjectSettings::baseWidth = m_pendingBaseWidth;
        ProjectSettings::baseHeight = m_pendingBaseHeight;
        m_accepted = true;
        EndDialog(wxID_OK);
        break;
    case kCancelId:
        m_accepted = false;
        EndDialog(wxID_CANCEL);
        break;
    case kSetBaseId:
        SetBase();
        break;
    case kAddId:
        AddResolution();
        break;
    case kDeleteId:
        DeleteResolution();
        break;
    default:
        break;
    }
}

// Needs a selected row and the user's consent; without either, the pending base and the marks stay
// as they were.
void cResolutionDialog::SetBase()
{
    if (!m_rowSelected) {
        ShowError(this,
                  "The base resolution can only be selected once you have clicked on a resolution in the list");
        return;
    }
    if (!Confirmed(this, "Setting the base resolution will affect all existing scenes, altering their layouts. Are "
                         "you sure you want to do this?"))
        return;
    m_pendingBaseWidth = Scenewright::ParseReal(SelectedRowPart(true).utf8_string());
    m_pendingBaseHeight = Scenewright::ParseReal(SelectedRowPart(false).utf8_string());
    // Moves the mark by hand, because FillList would put it on the stored base, which has not
    // changed yet.
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetItem(row, 3, row == m_selectedIndex ? "X" : "");
}

void cResolutionDialog::AddResolution()
{
    // The flag is raised for as long as the inner dialog runs and lowered after it, whether a
    // resolution was added or not.
    uiHasKeyboard = true;
    cEditResolution editor("Add Resolution", this);
    editor.CentreOnParent(wxBOTH);
    editor.ShowModal();
    if (editor.IsAccepted())
        FillList();
    uiHasKeyboard = false;
}

// Looks the entry up by size, not by row number, because ProjectResolutions and
// ResolutionChoiceList are separate lists.
void cResolutionDialog::DeleteResolution()
{
    const long w = Scenewright::ParseInteger(SelectedRowPart(true).utf8_string());
    const long h = Scenewright::ParseInteger(SelectedRowPart(false).utf8_string());
    for (auto it = ProjectResolutions.begin(); it != ProjectResolutions.end(); ++it) {
        if (it->width != w || it->height != h)
            continue;
        if (!it->custom) {
            ShowError(this, "You cannot delete the default resolutions. Only custom resolutions can be removed. "
                            "These are coloured in blue.");
            // The search goes on past a default entry, so a custom one of the same size further
            // along can still be offered for deletion.
            continue;
        }
        if (Confirmed(this, "Are you sure you want to delete this resolution?")) {
            m_resolutionDeleted = true;
            ProjectResolutions.erase(it);
            // Erasing makes the iterator unusable, so the loop must end here.
            break;
        }
    }
    if (m_resolutionDeleted) {
        // Asking for a custom entry protects a default one of the same size from being taken out
        // of the shown list.
        auto shown = std::find_if(ResolutionChoiceList.begin(), ResolutionChoiceList.end(),
                                  [&](const ResolutionEntry& e) { return e.custom && e.width == w && e.height == h; });
        if (shown != ResolutionChoiceList.end())
            ResolutionChoiceList.erase(shown);
        if (!ResolutionChoiceList.empty()) {
            const ResolutionEntry& first = ResolutionChoiceList.front();
            // The working resolution moves to the first remaining entry. The base follows only if
            // it had the size looked up above.
            ProjectSettings::width = float(first.width);
            ProjectSettings::height = float(first.height);
            if (ProjectSettings::baseWidth == float(w) && ProjectSettings::baseHeight == float(h)) {
                ProjectSettings::baseWidth = float(first.width);
                ProjectSettings::baseHeight = float(first.height);
            }
        }
    }
    // Brings the pending base back in line with the stored one, which is the one FillList marks. A
    // base picked earlier but not yet confirmed with OK is dropped.
    m_pendingBaseWidth = ProjectSettings::baseWidth;
    m_pendingBaseHeight = ProjectSettings::baseHeight;
    FillList();
}
