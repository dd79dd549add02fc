#pragma once
// The editor's main window: the dock manager with every pane, the menus,
// the four toolbars, the status bar, the media tree, the inspector and the
// scene notebook; its command table routes every menu and tool command.

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/string.h>

class cDockArt;
class cEntity;
class cMediaList;
class cPropertyPage;
class cSceneList;
class ZNTGLCanvas;
struct ResolutionEntry;
class wxAuiNotebook;
class wxAuiToolBar;
class wxChoice;
class wxGrid;
class wxMenu;
class wxMenuItem;
class wxPropertyGridManager;
class wxStatusBar;
class wxTextCtrl;
class wxTreeCtrl;

// The main window's status bar (the canvas writes its field 0).
extern wxStatusBar* statusBar;

class MyFrame : public wxFrame {
public:
    MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    ~MyFrame() override;

    // The welcome loop: shows the welcome dialog until a project is open.
    // Returns false when the user chose to quit.
    bool ShowWelcome();

    wxAuiManager& GetDockManager() { return m_mgr; }
    cDockArt* GetDockArt() { return m_dockArt; }
    void UpdateDockLayout() { m_mgr.Update(); }
    cMediaList* GetMediaList() { return m_mediaList; }
    cSceneList* GetSceneList() { return m_sceneList; }
    ZNTGLCanvas* GetCanvas() { return m_canvas; }
    wxPropertyGridManager* GetInspector();
    cPropertyPage* GetPropertyPage() { return m_propertyPage; }
    wxAuiNotebook* GetSceneNotebook() { return m_sceneNotebook; }
    wxAuiToolBar* GetFileToolbar() { return m_fileToolbar; }
    wxChoice* GetSceneChoice() { return m_sceneChoice; }
    wxChoice* GetOrientationChoice() { return m_orientationChoice; }
    wxChoice* GetResolutionChoice() { return m_resolutionChoice; }
    const wxString& GetInstallPath() const { return m_installPath; }
    const wxString& GetProjectFolder() const { return m_projectFolder; }
    const wxArrayString& GetPerspectives() const { return m_perspectives; }
    bool IsProjectChosen() const { return !noProjectChosen; }

    wxAuiNotebook* CreateNotebook();
    void CreateResolutionToolbar();
    wxGrid* CreateGrid();
    wxTextCtrl* CreateTextCtrl(const wxString& text = wxString());

    // The resolution toolbar: its choice rebuilt from the project's
    // resolutions, and the working resolution selected and shown.
    void RefillResolutionChoice();
    void UpdateResolutionSelect();

    // Entities and the inspector, as the canvas and the scene list use them.
    // Kinds: 0 sprite, 1 text, 2 edit box, 3 virtual button, 4 particles.
    void AddEntity(int kind, float x, float y, const wxString& imageName, const wxString& text);
    void EnableEditAnimation(bool enable);
    void ShowPropertiesFor(bool show, cEntity* entity);
    void ShowSelectionProperties();
    void RefreshPropertyPageState(bool disableFirst);
    // The grid and scene settings dialogs; true when OK ended them.
    bool ShowGridSettings();
    bool ShowSceneSettings();

    void DisableClipboardCommands();
    void UpdateClipboardCommands(bool hasSelection, bool clipboardHasEntity);
    void UpdateGridMenuLabel();
    void ShowPropertiesPane(bool show, const wxString& pageName);

    // The engine installation folder: "preferences.dat" in the editor's data
    // folder, and the product's and Steam's folders for the Preferences dialog.
    static wxString ReadPreferencesFile();
    static void WritePreferencesFile(const wxString& folder);
    static void FindIdeInstallPath(wxString& productFolder, wxString& steamFolder);

    // Command handlers.
    void OnOpen(wxCommandEvent& event);
    void OnNewProject(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExportData(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnCreateScene(wxCommandEvent& event);
    void OnDeleteScene(wxCommandEvent& event);
    void OnCreateText(wxCommandEvent& event);
    void OnCreateEditBox(wxCommandEvent& event);
    void OnCreateVirtualButton(wxCommandEvent& event);
    void OnCreateParticles(wxCommandEvent& event);
    void OnAddFolder(wxCommandEvent& event);
    void OnAddMedia(wxCommandEvent& event);
    void OnRefreshMedia(wxCommandEvent& event);
    void OnCreateAnimation(wxCommandEvent& event);
    void OnEditAnimation(wxCommandEvent& event);
    void OnResetZoom(wxCommandEvent& event);
    void OnCentreScene(wxCommandEvent& event);
    void OnResetDynamicResolution(wxCommandEvent& event);
    void OnViewGrid(wxCommandEvent& event);
    void OnSnapToGrid(wxCommandEvent& event);
    void OnGridSettings(wxCommandEvent& event);
    void OnEnableParticles(wxCommandEvent& event);
    void OnSceneSettings(wxCommandEvent& event);
    void OnUserGuide(wxCommandEvent& event);
    void OnExampleProjects(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnOpenInIde(wxCommandEvent& event);
    void OnSceneChoice(wxCommandEvent& event);
    void OnOrientationChoice(wxCommandEvent& event);
    void OnResolutionChoice(wxCommandEvent& event);

    void OnKey(wxKeyEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnPaneButton(wxAuiManagerEvent& event);
    void OnNotebookAllowDrag(wxAuiNotebookEvent& event);
    void OnNotebookPageClose(wxAuiNotebookEvent& event);
    void OnNotebookPageClosed(wxAuiNotebookEvent& event);

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnShowHide(wxShowEvent& event);

    void SplashText(const wxString& text);
    void BuildMenus();
    void BuildStatusBar();
    void BuildFileToolbar();
    void BuildSceneToolbar();
    void BuildIdeToolbar();
    void AddToolbarPane(wxAuiToolBar* toolbar, const wxString& name, int position);
    void BuildLeftNotebook();
    void BuildHiddenPanes();
    void BuildInspectorPane();
    void BuildScenePanes();
    void SavePerspectives();
    // Creating a project from the welcome dialog.
    void CreateNewProject();
    void EnableInspectorPage(bool enable);
    void SelectInspectorPage(const wxString& name);
    void ShowChosenResolution(const ResolutionEntry& entry);
    void FinishResolutionChoice();
    // Makes the canvas's context current; false while the engine is not running.
    bool UseEngine();

    cPropertyPage* m_propertyPage = nullptr;
    wxAuiManager m_mgr;
    bool noProjectChosen = true;
    cDockArt* m_dockArt = nullptr;
    wxAuiNotebook* m_sceneNotebook = nullptr;
    wxAuiToolBar* m_fileToolbar = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxMenu* m_mediaMenu = nullptr;
    wxMenuItem* m_viewGridItem = nullptr;
    wxMenuItem* m_snapItem = nullptr;
    wxMenuItem* m_particlesItem = nullptr;
    wxMenuItem* m_cutItem = nullptr;
    wxMenuItem* m_copyItem = nullptr;
    wxMenuItem* m_pasteItem = nullptr;
    int m_orientationMode = 0;
    wxArrayString m_perspectives;
    int m_notebookStyle = 0;
    cMediaList* m_mediaList = nullptr;
    cSceneList* m_sceneList = nullptr;
    ZNTGLCanvas* m_canvas = nullptr;
    wxString m_installPath;
    wxChoice* m_sceneChoice = nullptr;
    wxChoice* m_orientationChoice = nullptr;
    wxChoice* m_resolutionChoice = nullptr;
    int m_sceneIndex = 0;
    wxString m_projectFolder;
    wxString m_projectName;
    int m_iconSize = 48;
    int m_textCtrlCounter = 0;

    wxDECLARE_EVENT_TABLE();
};
