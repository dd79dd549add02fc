/*
 * Starts the editor and stands between the toolkit and the engine during the run. OnInit reads the
 * command line, builds the window and opens a project or the welcome dialog; OnRun then enters the
 * event loop or ends at once. FilterEvent sees events before their handlers and passes them on,
 * sends keys to the engine or holds back a close. Engine stops, thrown as int, end in
 * ContainEngineStop and are counted.
 */
#include "editor/App.h"

#include <atomic>
#include <cstdio>

#include <wx/cmdline.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "editor/AnimationEditing.h"
#include "editor/CommandIds.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/GuiPicture.h"
#include "editor/IdeSettings.h"
#include "editor/KeyCodes.h"
#include "editor/ProjectSaver.h"
#include "editor/ResourcePath.h"
#include "editor/TextSplashScreen.h"
#include "engine/core/EngineCommands.h"

namespace {

std::atomic<int> g_engineStops{0};

// The engine has already reported the error (last message, callbacks,
// debug output) when it stops a command; here the stop just ends.
void NoteEngineStop()
{
    ++g_engineStops;
    // The message is a copy that this function must free; a null one prints as empty text, and
    // delete[] accepts it.
    char* message = EngineCommands::GetLastErrorMessageCopy();
    std::fprintf(stderr, "scenewright: the engine stopped a command: %s\n", message ? message : "");
    delete[] message;
}

// Catches only a thrown int; other exceptions pass through. A stop skips the rest of the body, so
// results it had yet to set keep their earlier values.
template <class Body>
void ContainEngineStop(Body&& body)
{
    try {
        body();
    } catch (int) {
        NoteEngineStop();
    }
}

}  // namespace

MyApp* GetEditorApp()
{
    return dynamic_cast<MyApp*>(wxTheApp);
}

void MyApp::SetMainWindow(MyFrame* frame)
{
    m_frame = frame;
}

MyFrame* MyApp::GetMainWindow() const
{
    return m_frame.get();
}

int MyApp::ContainedEngineStops()
{
    return g_engineStops;
}

void MyApp::PrepareToolkit()
{
    SetVendorName("Orlenwood");
    SetAppName("Scenewright");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxInitAllImageHandlers();
}

bool MyApp::OnInit()
{
    ReadProjectsFolderSetting();
    // The base call parses the command line through OnInitCmdLine and OnCmdLineParsed, so
    // m_startProject is filled in before it is tested below.
    if (!wxApp::OnInit())
        return false;
    PrepareToolkit();

    const wxBitmap splash = LoadGuiBitmap("GUI/splash.bmp", wxBITMAP_TYPE_BMP);
    if (splash.IsOk()) {
        splashScreen = new TextSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000, nullptr);
        splashScreen->SetText("Starting Zintrake Studio...");
    }
    MyFrame* frame = CreateMainWindow();
    // A project named on the command line opens at once; one that cannot be
    // opened (the editor has said why) leaves the welcome loop to the user.
    if (!m_startProject.empty() && frame->OpenProjectPath(m_startProject)) {
        frame->ShowProjectPanes();
        return true;
    }
    if (!frame->ShowWelcome()) {
        // Quitting from the welcome dialog: the window goes and the event
        // loop never starts.
        frame->Destroy();
        // OnInit still returns true, since false would count as a failed start; OnRun sees the
        // flag and returns 0.
        m_quitAtStart = true;
    }
    return true;
}

void MyApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddOption("", "project", "open this project (its .znte file) instead of showing the welcome dialog",
                     wxCMD_LINE_VAL_STRING);
}

bool MyApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (!wxApp::OnCmdLineParsed(parser))
        return false;
    wxString project;
    if (parser.Found("project", &project))
        m_startProject = project;
    return true;
}

int MyApp::OnRun()
{
    if (m_quitAtStart)
        return 0;
    return wxApp::OnRun();
}

MyFrame* MyApp::CreateMainWindow()
{
    // The main window's Create Animation and Edit Animation run the media
    // library's animation dialog.
    SetAnimationEditor(&RunAnimationEditor);
    auto* frame = new MyFrame(nullptr, CommandIds::kMainWindow, "Zintrake Scenewright", wxDefaultPosition,
                              wxSize(1280, 720), wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    m_frame = frame;
    const wxString iconPath = GetResourcePath("GUI/sample.ico");
    if (wxFileExists(iconPath)) {
        // Silences the toolkit's log while the icon loads, so an unreadable file raises no
        // message.
        wxLogNull quiet;
        wxIcon icon(iconPath, wxBITMAP_TYPE_ICO);
        if (icon.IsOk())
            frame->SetIcon(icon);
    }
    frame->Centre(wxBOTH);
    wxYield();
    frame->Show();
    return frame;
}

void MyApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const
{
    ContainEngineStop([&] { wxApp::CallEventHandler(handler, functor, event); });
}

int MyApp::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_CLOSE_WINDOW && event.GetId() == CommandIds::kMainWindow)
        return AskBeforeClosing(event);
    if (!m_frame || uiHasKeyboard)
        return Event_Skip;
    return RouteKeys(event);
}

int MyApp::AskBeforeClosing(wxEvent& event)
{
    cProjectSaver& saver = GetProjectSaver();
    if (!saver.HasOpenProject() || !EditorState::projectChanged)
        return Event_Skip;
    const bool canStay = static_cast<wxCloseEvent&>(event).CanVeto();
    const bool hadKeyboard = uiHasKeyboard;
    // ShowModal runs its own event loop, whose events come through FilterEvent too; the flag keeps
    // RouteKeys from taking the dialog's keys. The earlier value is put back at the end.
    uiHasKeyboard = true;
    wxMessageDialog question(nullptr, "Do you want to save before quitting?", "Confirm", wxYES_NO | wxCANCEL);
    const int answer = question.ShowModal();
    int result = Event_Skip;
    if (answer == wxID_YES) {
        // Quit only once the project is safely written; otherwise say why and stay.
        wxString failure;
        // Starts false so that an engine stop inside SaveProject counts as a failed save.
        // FilterEvent runs before CallEventHandler is reached, so the stop is contained here.
        bool saved = false;
        ContainEngineStop([&] { saved = saver.SaveProject(failure); });
        if (!saved && canStay) {
            wxMessageDialog error(nullptr,
                                  "The project could not be saved, so the editor stays open.\n\n" + failure, "Error",
                                  wxOK | wxICON_ERROR);
            error.ShowModal();
            result = Event_Ignore;
        }
    } else if (answer != wxID_NO && canStay) {
        // Cancelling the question keeps the window open, while No leaves Event_Skip and the close
        // goes on.
        result = Event_Ignore;
    }
    uiHasKeyboard = hadKeyboard;
    return result;
}

int MyApp::RouteKeys(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        // A click in either pane turns key routing on and falls through to the last return, so the
        // pane still gets the click. A click elsewhere turns routing off.
        if (IsMouseOverPane("Properties") || IsMouseOverPane("notebook_content")) {
            keysToEngine = true;
        } else {
            EditorState::clipboardKeysArmed = true;
            keysToEngine = false;
            return Event_Skip;
        }
    }
    if (!keysToEngine)
        return Event_Skip;
    if (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP) {
        const auto code = static_cast<std::uint16_t>(static_cast<wxKeyEvent&>(event).GetKeyCode() & 0xFFFF);
        const unsigned engineKey = MapKeyCodeToEngine(code);
        ContainEngineStop([&] {
            if (type == wxEVT_KEY_DOWN)
                EngineCommands::KeyDown(engineKey);
            else
                EngineCommands::KeyUp(engineKey);
        });
        // Reports the key as handled, so no toolkit control reacts to it as well.
        return Event_Processed;
    }
    return Event_Skip;
}

bool MyApp::IsMouseOverPane(const wxString& paneName) const
{
    MyFrame* frame = m_frame.get();
    if (!frame)
        return false;
    wxAuiPaneInfo& pane = frame->GetDockManager().GetPane(paneName);
    if (!pane.IsOk() || !pane.window)
        return false;
    const wxPoint position = pane.window->GetPosition();
    const wxSize size = pane.window->GetSize();
    // Brings the mouse from screen to frame client coordinates to compare it with the pane's
    // position. A pane at x 100 and 200 wide holds mouse x from 100 to 300.
    const wxPoint mouse = frame->ScreenToClient(wxGetMousePosition());
    return mouse.x >= position.x && mouse.x <= position.x + size.x && mouse.y >= position.y &&
           mouse.y <= position.y + size.y;
}
