/*
 * Builds the editor's main window: the constructor makes the frame, settles the installation
 * folder, then adds notebooks, inspector and scene canvas as panes of one dock manager, reporting
 * progress on the splash screen. The stages depend on each other: the media tree must exist before
 * the left notebook takes it as a page, and the inspector before the canvas is given it. Pane
 * names such as "test8" and "Properties" tie the builders to SavePerspectives() and
 * ShowPropertiesPane(), which look panes up by them. Changes to a pane reach the screen only with
 * m_mgr.Update().
 */
#include "editor/Frame.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/glcanvas.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/propgrid/manager.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "editor/CommandIds.h"
#include "editor/DockArt.h"
#include "editor/DragAndDropFile.h"
#include "editor/EditorConfig.h"
#include "editor/EditorState.h"
#include "editor/GLParent.h"
#include "editor/GuiPicture.h"
#include "editor/SceneModelConnection.h"
#include "editor/SettingsPanel.h"
#include "editor/TextSplashScreen.h"
#include "editor/media/MediaList.h"
#include "editor/properties/PropertyPage.h"
#include "editor/scene/GLCanvas.h"
#include "editor/scene/SceneList.h"

// Null until BuildStatusBar() has run, and again once the frame owning the bar is destroyed.
wxStatusBar* statusBar = nullptr;

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style)
{
    Create(parent, id, title, pos, size, style, "frame");
    SplashText("Creating interface...");
    ConnectSceneModel();

    // "preferences.dat" names the installation folder; a text shorter than
    // two characters names none, and the stored "Path" value is used instead.
    const wxString fromFile = ReadPreferencesFile();
    if (fromFile.length() >= 2)
        m_installPath = fromFile;
    else
        EditorConfig::Read("Path", m_installPath);

    m_mgr.SetManagedWindow(this);
    // The dock manager takes ownership of the art; m_dockArt only gives access to the pin state
    // and must not be deleted here.
    m_dockArt = new cDockArt();
    m_mgr.SetArtProvider(m_dockArt);
    keysToEngine = true;

    // Until a project is chosen, the working directory stands in as the project folder.
    m_projectFolder = wxGetCwd();
    m_iconSize = 48;
    m_projectName = "untitled folder";

    SplashText("Creating menus...");
    BuildMenus();
    BuildStatusBar();
    SetMinSize(wxSize(400, 300));
    // wxImage decodes PNG only once its handler is registered, so this comes before the page and
    // pin pictures are loaded.
    wxInitAllImageHandlers();

    SplashText("Creating toolbars...");
    BuildFileToolbar();
    BuildSceneToolbar();
    CreateResolutionToolbar();
    BuildIdeToolbar();

    m_mediaList = new cMediaList(this, unsigned(m_iconSize));
    m_mediaList->SetProjectFolder(m_projectFolder, m_projectName);

    SplashText("Creating controls...");
    BuildLeftNotebook();
    BuildHiddenPanes();

    SplashText("Creating properties...");
    BuildInspectorPane();

    SplashText("Creating main scene window...");
    BuildScenePanes();

    SplashText("Updating perspectives...");
    // Runs after the last AddPane(), since a saved layout covers just the panes the manager knows
    // by then.
    SavePerspectives();

    SplashText("Loading GUI images...");
    m_dockArt->LoadPinImages();
    // Applies in one go the panes added above and the visibility that SavePerspectives() left
    // behind.
    m_mgr.Update();
    // SavePerspectives() hid the inspector along with the other panes, so it is brought back here;
    // the saved default layout still has it hidden.
    ShowPropertiesPane(true, wxString());
    SplashText("Finished");
}

MyFrame::~MyFrame()
{
    // The manager hooks into the frame's event handling and has to let go while the frame still
    // exists.
    m_mgr.UnInit();
    // Cleared only if it is still this frame's bar, so that a bar set by another frame survives.
    if (statusBar == GetStatusBar())
        statusBar = nullptr;
}

void MyFrame::SplashText(const wxString& text)
{
    // The splash screen is optional: without one the progress texts are dropped.
    if (splashScreen)
        splashScreen->SetText(text);
}

void MyFrame::BuildStatusBar()
{
    statusBar = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    SetStatusText(_("Ready"), 0);
    // The menu items carry no help texts of the editor's own; the toolkit's
    // stock ones must not replace the status text either.
    SetStatusBarPane(-1);
}

void MyFrame::BuildLeftNotebook()
{
    const wxSize client = GetClientSize();
    auto* notebook = new wxAuiNotebook(this, wxID_ANY, wxPoint(client.x, client.y), wxSize(320, 250), wxAUI_NB_TOP);
    const wxBitmap page = LoadGuiBitmap("GUI/page.png", wxBITMAP_TYPE_PNG);
    // AddPage() moves the tree from the frame into the notebook; true makes Media the page shown
    // first.
    notebook->AddPage(m_mediaList, "Media", true, page);
    m_sceneList = new cSceneList(this, m_iconSize);
    notebook->AddPage(m_sceneList, "Scene", false, page);
    m_mgr.AddPane(notebook,
                  wxAuiPaneInfo().Name("test8").Caption("Media Manager").Left().Layer(1).Position(1).CloseButton(false));
}

void MyFrame::BuildHiddenPanes()
{
    // These three panes are registered but start hidden; being known to the manager, they are part
    // of the saved layouts and can be shown by name.
    m_mgr.AddPane(new SettingsPanel(this),
                  wxAuiPaneInfo().Name("settings").Caption("Dock Manager Settings").Dockable(false).Float().Hide());
    m_mgr.AddPane(CreateGrid(), wxAuiPaneInfo().Name("grid_content").CenterPane().Hide());
    m_mgr.AddPane(CreateTextCtrl(), wxAuiPaneInfo().Name("text_content").CenterPane().Hide());
}

// Defined here and not in the header, where cPropertyPage is only declared and its conversion to
// the base class would not compile.
wxPropertyGridManager* MyFrame::GetInspector()
{
    return m_propertyPage;
}

void MyFrame::BuildInspectorPane()
{
    m_propertyPage = new cPropertyPage(this, CommandIds::kInspector, wxDefaultPosition, wxSize(265, 300),
                                       wxPG_SPLITTER_AUTO_CENTER | wxPG_DESCRIPTION | wxPG_NO_INTERNAL_BORDER,
                                       "wxPropertyGrid");
    m_mgr.AddPane(m_propertyPage, wxAuiPaneInfo().Name("Properties").Caption("Properties").PinButton(true));
    // On the manager itself: its own handling (floating the pane) comes
    // after a bound handler, and only for the buttons this one passes on.
    m_mgr.Bind(wxEVT_AUI_PANE_BUTTON, &MyFrame::OnPaneButton, this);
}

void MyFrame::BuildScenePanes()
{
    m_mgr.AddPane(CreateNotebook(), wxAuiPaneInfo().Name("notebook_content").CenterPane().PaneBorder(false));
    m_mgr.AddPane(new wxButton(this, wxID_ANY, _("Test Button"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button"),
                  wxAuiPaneInfo().Name("tb6").ToolbarPane().Top().Row(2).Position(1).LeftDockable(false).RightDockable(
                      false));
}

// Records two layouts, the default one at index 0 and the panes as they were added at index 1. The
// second is captured first, before the loop hides anything. The frame is left in the default
// layout, still without an Update().
void MyFrame::SavePerspectives()
{
    const wxString everyPane = m_mgr.SavePerspective();
    wxAuiPaneInfoArray& panes = m_mgr.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (!panes[i].IsToolbar())
            panes[i].Hide();
    // The loop passes over toolbars, and "tb6" is a toolbar pane, so it is hidden by name.
    m_mgr.GetPane("tb6").Hide();
    // Moves the pane from layer 1, where BuildLeftNotebook() put it, to layer 0 next to the
    // centre.
    m_mgr.GetPane("test8").Left().Layer(0).Row(0).Position(0).Show();
    m_mgr.GetPane("notebook_content").Show();
    const wxString defaultLayout = m_mgr.SavePerspective();
    m_perspectives.Clear();
    m_perspectives.Add(defaultLayout);
    m_perspectives.Add(everyPane);
}

wxAuiNotebook* MyFrame::CreateNotebook()
{
    m_notebookStyle = wxAUI_NB_BOTTOM | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS;
    const wxSize client = GetClientSize();
    m_sceneNotebook = new wxAuiNotebook(this, wxID_ANY, wxPoint(client.x, client.y), wxSize(430, 200),
                                        m_notebookStyle);
    // Holds back repainting until Thaw() below, while the page is still being put together.
    m_sceneNotebook->Freeze();
    const wxBitmap page = LoadGuiBitmap("GUI/page.png", wxBITMAP_TYPE_PNG);
    // RGBA with alpha, double buffered, at least 8 bits a channel.
    static const int attributes[] = {WX_GL_RGBA,         WX_GL_DOUBLEBUFFER, WX_GL_MIN_RED,  8, WX_GL_MIN_GREEN, 8,
                                     WX_GL_MIN_BLUE,     8,                  WX_GL_MIN_ALPHA, 8, 0};
    if (!wxGLCanvas::IsDisplaySupported(attributes))
        wxLogError("Unable to create OpenGL device");
    m_canvas = nullptr;
    SplashText("Creating OpenGL device...");
    // The notebook page is this host window, and the canvas is its child; the host gets the canvas
    // pointer afterwards because the canvas needs its parent first.
    auto* host = new GLParent(m_sceneNotebook);
    m_canvas = new ZNTGLCanvas(host, this, host, attributes);
    host->m_canvas = m_canvas;
    // Drags out of the media tree and the scene tree, and files from other
    // programs, all end in the canvas's drop handler, which reads the
    // payload the dragging tree left.
    m_canvas->SetDropTarget(new cDragAndDropFile(m_canvas));
    // Needs BuildInspectorPane() to have run, or the canvas would be given a null inspector.
    m_canvas->SetInspector(m_propertyPage);
    m_sceneNotebook->AddPage(host, "Scene 1", false, page);
    m_canvas->SetSize(wxSize(320, 240));
    m_sceneNotebook->SetPageText(0, "Scene 1");
    m_sceneNotebook->Thaw();
    return m_sceneNotebook;
}

wxGrid* MyFrame::CreateGrid()
{
    auto* grid = new wxGrid(this, wxID_ANY, wxPoint(0, 0), wxSize(150, 250), wxNO_BORDER | wxWANTS_CHARS, "grid");
    // 50 rows by 20 columns.
    grid->CreateGrid(50, 20);
    return grid;
}

wxTextCtrl* MyFrame::CreateTextCtrl(const wxString& text)
{
    wxString shown = text;
    // Only an empty text uses up a number; the first such box reads "This is text box 1".
    if (shown.empty())
        shown = wxString::Format("This is text box %d", ++m_textCtrlCounter);
    return new wxTextCtrl(this, wxID_ANY, shown, wxPoint(0, 0), wxSize(150, 90), wxNO_BORDER | wxTE_MULTILINE,
                          wxDefaultValidator, "text");
}

// Shows or hides the inspector pane, then selects the page in either case. A request that changes
// nothing skips the layout update, and a request to hide is ignored while the pane is pinned.
void MyFrame::ShowPropertiesPane(bool show, const wxString& pageName)
{
    wxAuiPaneInfo& pane = m_mgr.GetPane("Properties");
    if (show && !pane.IsShown()) {
        // A hidden pane comes back with its dock position reset to the right side, wherever it was
        // docked before.
        pane.Right().Layer(0).Row(0).Position(0).Show();
        m_mgr.Update();
    } else if (!show && pane.IsShown() && !m_dockArt->IsPinned()) {
        pane.Hide();
        m_mgr.Update();
    }
    SelectInspectorPage(pageName);
}
