// The main window's menus and its four toolbars.

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/menu.h>

#include "editor/CommandIds.h"
#include "editor/Frame.h"
#include "editor/GuiPicture.h"
#include "editor/project/ProjectSettings.h"

using namespace CommandIds;

// Builds the main window's menu bar and the file, scene and IDE toolbars, and later greys or
// enables the clipboard and grid commands on them. BuildMenus keeps pointers to the Cut, Copy,
// Paste, grid and snap items, and BuildFileToolbar keeps its toolbar. The update methods use these
// pointers without a null check, so both builders must have run first. Each toolbar is filled,
// realized and then handed to AddToolbarPane for docking.
void MyFrame::BuildMenus()
{
    auto* file = new wxMenu;
    file->Append(kNew, _("New"));
    file->Append(kOpen, _("Open"));
    file->Append(kSave, _("Save"));
    file->AppendSeparator();
    file->Append(kExportData, _("Export Data"));
    file->AppendSeparator();
    // With no label given, wxWidgets supplies the text itself, which works only for a stock id, so
    // kExit has to stay one. The same holds for kAbout in the Help menu.
    file->Append(kExit);

    m_editMenu = new wxMenu;
    m_editMenu->Append(kUndo, _("Undo"));
    m_editMenu->Append(kRedo, _("Redo"));
    m_editMenu->AppendSeparator();
    m_cutItem = m_editMenu->Append(kCut, _("Cut"));
    m_copyItem = m_editMenu->Append(kCopy, _("Copy"));
    m_pasteItem = m_editMenu->Append(kPaste, _("Paste"));
    m_editMenu->AppendSeparator();
    m_editMenu->Append(kPreferences, _("Preferences"));

    m_mediaMenu = new wxMenu;
    m_mediaMenu->Append(kAddFolder, _("Add folder"));
    m_mediaMenu->Append(kAddMedia, _("Add media"));
    m_mediaMenu->AppendSeparator();
    m_mediaMenu->Append(kCreateAnimation, _("Create Animation"));
    m_mediaMenu->Append(kEditAnimation, _("Edit Animation"));
    m_mediaMenu->Enable(kEditAnimation, false);
    m_mediaMenu->AppendSeparator();
    m_mediaMenu->Append(kRefreshMedia, _("Refresh"));

    auto* scene = new wxMenu;
    scene->Append(kCreateScene, _("Create new scene"));
    scene->Append(kDeleteScene, _("Delete current scene"));
    scene->AppendSeparator();
    scene->Append(kCreateText, _("Create text"));
    scene->Append(kCreateEditBox, _("Create edit box"));
    scene->Append(kCreateVirtualButton, _("Create virtual button"));
    scene->Append(kCreateParticles, _("Create particles"));
    scene->AppendSeparator();
    scene->Append(kResetZoom, _("Reset Zoom"));
    scene->Append(kCentreScene, _("Centre Scene"));
    scene->AppendSeparator();
    scene->Append(kResetDynamicResolution, _("Reset Dynamic Resolution"));
    scene->AppendSeparator();
    // A plain item whose label UpdateGridMenuLabel swaps, unlike the snap item below, which shows
    // its state with a tick.
    m_viewGridItem = scene->Append(kViewGrid, _("View Grid"));
    m_snapItem = scene->AppendCheckItem(kSnapToGrid, _("Snap Position To Grid"));
    scene->Append(kGridSettings, _("Grid Settings"));
    scene->AppendSeparator();
    m_particlesItem = scene->AppendCheckItem(kEnableParticles, _("Enable Particles"));
    m_particlesItem->Check(true);
    scene->AppendSeparator();
    scene->Append(kSceneSettings, _("Scene Settings"));

    auto* help = new wxMenu;
    help->Append(kUserGuide, _("User Guide"));
    help->Append(kExampleProjects, _("Example Projects"));
    help->Append(kAbout);

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(m_editMenu, _("&Edit"));
    bar->Append(m_mediaMenu, _("&Media"));
    bar->Append(scene, _("&Scene"));
    bar->Append(help, _("&Help"));
    // The frame now owns the bar and the bar owns its menus, so the menu and item pointers kept in
    // members are borrowed and must not be deleted.
    SetMenuBar(bar);
}

// The name identifies the pane to the manager, so each toolbar needs its own. Positions order the
// panes within the shared row: file 1, scene 2, resolution 3, IDE 4. AddPane only registers the
// pane; the layout changes when the manager's Update is next called.
void MyFrame::AddToolbarPane(wxAuiToolBar* toolbar, const wxString& name, int position)
{
    m_mgr.AddPane(toolbar, wxAuiPaneInfo().Name(name).Caption(name).ToolbarPane().Top().Row(1).Position(position));
}

namespace {

// The label is passed a second time as the tooltip, because a toolbar of style 0 draws the picture
// without its text.
void AddTool(wxAuiToolBar* toolbar, int id, const wxString& label, const char* picture)
{
    toolbar->AddTool(id, label, LoadGuiBitmap(picture, wxBITMAP_TYPE_PNG), label);
}

}  // namespace

void MyFrame::BuildFileToolbar()
{
    m_fileToolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    AddTool(m_fileToolbar, kNew, "New", "GUI/new.png");
    AddTool(m_fileToolbar, kOpen, "Open", "GUI/open.png");
    AddTool(m_fileToolbar, kSave, "Save", "GUI/save.png");
    m_fileToolbar->AddSeparator();
    AddTool(m_fileToolbar, kCut, "Cut", "GUI/cut.png");
    AddTool(m_fileToolbar, kCopy, "Copy", "GUI/copy.png");
    AddTool(m_fileToolbar, kPaste, "Paste", "GUI/paste.png");
    m_fileToolbar->AddSeparator();
    AddTool(m_fileToolbar, kUndo, "Undo", "GUI/undo.png");
    AddTool(m_fileToolbar, kRedo, "Redo", "GUI/redo.png");
    for (int id : {kCut, kCopy, kPaste, kUndo, kRedo})
        m_fileToolbar->EnableTool(id, false);
    // Realize measures the tools, so it comes after the last one is added and before the pane is
    // docked.
    m_fileToolbar->Realize();
    AddToolbarPane(m_fileToolbar, "File Toolbar", 1);
}

void MyFrame::BuildSceneToolbar()
{
    auto* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    AddTool(toolbar, kCreateScene, "Create Scene", "GUI/add-scene.png");
    AddTool(toolbar, kDeleteScene, "Delete Scene", "GUI/delete-scene.png");
    // The choice must be a child of the toolbar for AddControl to place it. Its id is shared with
    // the two choices of the resolution toolbar, so the handler is bound to the control itself and
    // not to the id.
    m_sceneChoice = new wxChoice(toolbar, kToolbarChoice, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                 wxDefaultValidator, "choice");
    m_sceneChoice->Bind(wxEVT_CHOICE, &MyFrame::OnSceneChoice, this);
    toolbar->AddControl(m_sceneChoice, wxString());
    m_sceneIndex = 0;
    toolbar->Realize();
    AddToolbarPane(toolbar, "Scene Toolbar", 2);
}

void MyFrame::BuildIdeToolbar()
{
    auto* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    AddTool(toolbar, kOpenInIde, "Open project in Zintrake IDE", "GUI/play.png");
    toolbar->Realize();
    AddToolbarPane(toolbar, "Resolution1 Toolbar", 4);
}

void MyFrame::DisableClipboardCommands()
{
    for (int id : {kCut, kCopy, kPaste})
        m_fileToolbar->EnableTool(id, false);
    m_cutItem->Enable(false);
    m_copyItem->Enable(false);
    m_pasteItem->Enable(false);
    // EnableTool changes only the tool's state; the repaint makes it visible.
    m_fileToolbar->Refresh();
}

// The menu items are set on every call, but the tools are only ever switched on here. With both
// flags false the toolbar keeps its state; DisableClipboardCommands is what greys it.
void MyFrame::UpdateClipboardCommands(bool hasSelection, bool clipboardHasEntity)
{
    m_cutItem->Enable(hasSelection);
    m_copyItem->Enable(hasSelection);
    m_pasteItem->Enable(hasSelection);
    if (hasSelection) {
        m_fileToolbar->EnableTool(kCut, true);
        m_fileToolbar->EnableTool(kCopy, true);
    }
    // Comes after the selection step because that has just set Paste from hasSelection. With no
    // selection but an entity on the clipboard, Cut and Copy end greyed in the menu and Paste ends
    // enabled in both places.
    if (clipboardHasEntity) {
        m_fileToolbar->EnableTool(kPaste, true);
        m_pasteItem->Enable(true);
    }
    if (hasSelection || clipboardHasEntity)
        m_fileToolbar->Refresh(true);
}

// The label names what the next click does, so a visible grid reads "Hide Grid". OpenProjectPath
// calls this once the project's settings are in place.
void MyFrame::UpdateGridMenuLabel()
{
    m_viewGridItem->SetItemLabel(ProjectSettings::gridVisible ? "Hide Grid" : "View Grid");
    m_snapItem->Check(ProjectSettings::gridSnap);
}
