// The main window's command table and the handlers of the shell itself.
// The commands that work on a project, its scenes, entities and media are
// bound here and take effect once the project, the scene manager and the
// media library are in place: until then they leave everything as it is.

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include "editor/AboutDialog.h"
#include "editor/CommandIds.h"
#include "editor/DockArt.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/Preferences.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectSettings.h"

using namespace CommandIds;

// clang-format off
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_ERASE_BACKGROUND(MyFrame::OnEraseBackground)
    EVT_SIZE(MyFrame::OnSize)
    EVT_MENU(kOpen, MyFrame::OnOpen)
    EVT_MENU(kNew, MyFrame::OnNewProject)
    EVT_MENU(kSave, MyFrame::OnSaveProject)
    EVT_MENU(kExportData, MyFrame::OnExportData)
    EVT_MENU(kSaveAs, MyFrame::OnSaveAs)
    EVT_MENU(kExit, MyFrame::OnExit)
    EVT_MENU(kUndo, MyFrame::OnUndo)
    EVT_MENU(kRedo, MyFrame::OnRedo)
    EVT_MENU(kCut, MyFrame::OnCut)
    EVT_MENU(kCopy, MyFrame::OnCopy)
    EVT_MENU(kPaste, MyFrame::OnPaste)
    EVT_MENU(kPreferences, MyFrame::OnPreferences)
    EVT_MENU(kCreateScene, MyFrame::OnCreateScene)
    EVT_MENU(kDeleteScene, MyFrame::OnDeleteScene)
    EVT_MENU(kCreateText, MyFrame::OnCreateText)
    EVT_MENU(kCreateEditBox, MyFrame::OnCreateEditBox)
    EVT_MENU(kCreateVirtualButton, MyFrame::OnCreateVirtualButton)
    EVT_MENU(kCreateParticles, MyFrame::OnCreateParticles)
    EVT_MENU(kAddFolder, MyFrame::OnAddFolder)
    EVT_MENU(kAddMedia, MyFrame::OnAddMedia)
    EVT_MENU(kRefreshMedia, MyFrame::OnRefreshMedia)
    EVT_MENU(kCreateAnimation, MyFrame::OnCreateAnimation)
    EVT_MENU(kEditAnimation, MyFrame::OnEditAnimation)
    EVT_MENU(kResetZoom, MyFrame::OnResetZoom)
    EVT_MENU(kCentreScene, MyFrame::OnCentreScene)
    EVT_MENU(kResetDynamicResolution, MyFrame::OnResetDynamicResolution)
    EVT_MENU(kViewGrid, MyFrame::OnViewGrid)
    EVT_MENU(kSnapToGrid, MyFrame::OnSnapToGrid)
    EVT_MENU(kGridSettings, MyFrame::OnGridSettings)
    EVT_MENU(kEnableParticles, MyFrame::OnEnableParticles)
    EVT_MENU(kSceneSettings, MyFrame::OnSceneSettings)
    EVT_MENU(kUserGuide, MyFrame::OnUserGuide)
    EVT_MENU(kExampleProjects, MyFrame::OnExampleProjects)
    EVT_MENU(kAbout, MyFrame::OnAbout)
    EVT_TOOL(kOpenInIde, MyFrame::OnOpenInIde)
    EVT_KEY_DOWN(MyFrame::OnKey)
    EVT_AUI_PANE_CLOSE(MyFrame::OnPaneClose)
    EVT_AUINOTEBOOK_ALLOW_DND(wxID_ANY, MyFrame::OnNotebookAllowDrag)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, MyFrame::OnNotebookPageClose)
    EVT_AUINOTEBOOK_PAGE_CLOSED(wxID_ANY, MyFrame::OnNotebookPageClosed)
    EVT_SHOW(MyFrame::OnShowHide)
wxEND_EVENT_TABLE()
// clang-format on

void MyFrame::OnEraseBackground(wxEraseEvent& event)
{
    event.Skip();
}

void MyFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

void MyFrame::OnShowHide(wxShowEvent&) {}

// Project commands: they need the project file, the scene manager and the
// project writer.
void MyFrame::OnOpen(wxCommandEvent&) {}
void MyFrame::OnNewProject(wxCommandEvent&) {}
void MyFrame::OnSaveProject(wxCommandEvent&) {}
void MyFrame::OnSaveAs(wxCommandEvent&) {}
void MyFrame::OnExportData(wxCommandEvent&) {}
void MyFrame::CreateNewProject() {}

// Exit takes the same road as closing the window, so unsaved changes are
// never dropped without the question.
void MyFrame::OnExit(wxCommandEvent&)
{
    Close();
}

// Edit commands: they need the scene manager and its undo history.
void MyFrame::OnUndo(wxCommandEvent&) {}
void MyFrame::OnRedo(wxCommandEvent&) {}
void MyFrame::OnCut(wxCommandEvent&) {}
void MyFrame::OnCopy(wxCommandEvent&) {}
void MyFrame::OnPaste(wxCommandEvent&) {}

void MyFrame::OnPreferences(wxCommandEvent&)
{
    uiHasKeyboard = true;
    wxString productFolder;
    wxString steamFolder;
    FindIdeInstallPath(productFolder, steamFolder);
    wxString defaultPath;
    if (productFolder.length() > 1)
        defaultPath = productFolder;
    else if (steamFolder.length() > 1)
        defaultPath = steamFolder;
    cPreferences dialog("Preferences", defaultPath, this);
    dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsAccepted()) {
        m_installPath = dialog.GetInstallPath();
        WritePreferencesFile(m_installPath);
    }
    uiHasKeyboard = false;
}

// Scene, entity, media and view commands: they need the scene manager, the
// canvas and the media library.
void MyFrame::OnCreateScene(wxCommandEvent&) {}
void MyFrame::OnDeleteScene(wxCommandEvent&) {}
void MyFrame::OnCreateText(wxCommandEvent&) {}
void MyFrame::OnCreateEditBox(wxCommandEvent&) {}
void MyFrame::OnCreateVirtualButton(wxCommandEvent&) {}
void MyFrame::OnCreateParticles(wxCommandEvent&) {}
void MyFrame::OnAddFolder(wxCommandEvent&) { m_mediaList->OnAddFolder(); }
void MyFrame::OnAddMedia(wxCommandEvent&) { m_mediaList->OnAddMedia(); }
void MyFrame::OnRefreshMedia(wxCommandEvent&) { m_mediaList->RefreshMediaTree(); }
void MyFrame::OnCreateAnimation(wxCommandEvent&) {}
void MyFrame::OnEditAnimation(wxCommandEvent&) {}
void MyFrame::OnResetDynamicResolution(wxCommandEvent&) {}
void MyFrame::OnUserGuide(wxCommandEvent&) {}
void MyFrame::OnExampleProjects(wxCommandEvent&) {}
void MyFrame::OnOpenInIde(wxCommandEvent&) {}
void MyFrame::OnSceneChoice(wxCommandEvent&) {}

void MyFrame::OnViewGrid(wxCommandEvent&)
{
    ProjectSettings::gridVisible = !ProjectSettings::gridVisible;
    UpdateGridMenuLabel();
}

void MyFrame::OnSnapToGrid(wxCommandEvent&)
{
    ProjectSettings::gridSnap = !ProjectSettings::gridSnap;
    UpdateGridMenuLabel();
}

void MyFrame::OnEnableParticles(wxCommandEvent&)
{
    EditorState::particlesEnabled = !EditorState::particlesEnabled;
    m_particlesItem->Check(EditorState::particlesEnabled);
}

void MyFrame::OnAbout(wxCommandEvent&)
{
    cAboutDialog dialog("About Zintrake Scenewright", this);
    dialog.CentreOnParent(wxBOTH);
    uiHasKeyboard = true;
    dialog.ShowModal();
    uiHasKeyboard = false;
}

// The arrows and the space bar never scroll or move the focus in the main window.
void MyFrame::OnKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if ((code >= WXK_LEFT && code <= WXK_DOWN) || code == WXK_SPACE)
        return;
    event.Skip();
}

void MyFrame::OnPaneClose(wxAuiManagerEvent&) {}

void MyFrame::OnPaneButton(wxAuiManagerEvent& event)
{
    if (event.GetButton() != wxAUI_BUTTON_PIN) {
        event.Skip();
        return;
    }
    m_dockArt->TogglePinned();
    m_mgr.Update();
}

void MyFrame::OnNotebookAllowDrag(wxAuiNotebookEvent& event)
{
    event.Allow();
}

void MyFrame::OnNotebookPageClose(wxAuiNotebookEvent&) {}

void MyFrame::OnNotebookPageClosed(wxAuiNotebookEvent& event)
{
    event.Skip();
}
