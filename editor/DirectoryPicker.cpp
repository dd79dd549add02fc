/*
 * Lets the user choose a folder from a tree in a modal dialog; both buttons end it with 0, so the
 * caller tells Ok from Cancel by GetPath(), not by the return value of ShowModal().
 */
#include "editor/DirectoryPicker.h"

#include <wx/button.h>
#include <wx/dirctrl.h>

cDirectoryPicker::cDirectoryPicker(const wxString& title, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(400, 440), wxDEFAULT_DIALOG_STYLE, "dialog")
{
    // Folders only: the caller wants a folder, and a file name would pass for one.
    m_tree = new wxGenericDirCtrl(this, wxID_ANY, "/", wxDefaultPosition, wxSize(400, 350),
                                  wxDIRCTRL_3D_INTERNAL | wxDIRCTRL_DIR_ONLY, wxString(), 0, "treeCtrl");
    m_tree->Show();
    new wxButton(this, kOkId, "Ok", wxPoint(100, 360));
    new wxButton(this, kCancelId, "Cancel", wxPoint(200, 360));
    Centre(wxBOTH);
    // Button clicks travel up from the buttons to the dialog, so one handler serves both.
    Bind(wxEVT_BUTTON, &cDirectoryPicker::OnButton, this);
}

void cDirectoryPicker::OnButton(wxCommandEvent& event)
{
    if (event.GetId() == kOkId) {
        m_path = m_tree->GetPath();
        EndDialog(0);
    } else if (event.GetId() == kCancelId) {
        EndDialog(0);
    }
}
