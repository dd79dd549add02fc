// The welcome loop: the main window is shown and the welcome dialog comes
// back until a project is open or the user quits.

#include <wx/aui/aui.h>

#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/ProjectSaver.h"
#include "editor/WelcomeDialog.h"

bool MyFrame::ShowWelcome()
{
    if (GetProjectSaver().HasOpenProject())
        return true;
    for (;;) {
        Refresh(true);
        Show();
        cWelcomeDialog dialog("New Project", this);
        dialog.CentreOnParent(wxBOTH);
        uiHasKeyboard = true;
        dialog.ShowModal();
        uiHasKeyboard = false;
        if (dialog.QuitChosen())
            return false;
        if (dialog.OpenChosen()) {
            wxCommandEvent blank;
            OnOpen(blank);
        }
        if (dialog.CreateChosen())
            CreateNewProject();
        if (!noProjectChosen)
            break;
    }
    ShowProjectPanes();
    return true;
}

void MyFrame::ShowProjectPanes()
{
    m_mgr.GetPane("test8").Show();
    m_mgr.GetPane("notebook_content").Show();
    m_mgr.GetPane("Properties").Show();
    m_mgr.Update();
}
