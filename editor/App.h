#pragma once
// The editor's application object. It starts the editor (splash, main
// window, welcome loop) and, as the toolkit's global event filter, sees
// every event first: it routes key presses to the engine after a click on
// the scene or the inspector, and asks before the main window closes with
// unsaved changes.

#include <wx/app.h>
#include <wx/weakref.h>

#include "editor/Frame.h"

class MyApp : public wxApp {
public:
    bool OnInit() override;
    // The application's identity (vendor, name, XDG file layout) and the
    // toolkit's picture formats; the first steps of start-up.
    void PrepareToolkit();
    int OnRun() override;
    // "--project <file.znte>": start with that project open instead of the
    // welcome dialog.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    void SetStartProject(const wxString& path) { m_startProject = path; }
    int FilterEvent(wxEvent& event) override;
    // Every event handler runs through here: an engine error raised in the
    // strictest error mode stops the handler and goes no further, so it never
    // unwinds through the toolkit's or GTK's frames.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;

    // Start-up steps 5 to 9: the main window built, given its icon, centred
    // and shown, with the animation editor installed for its commands. The
    // application keeps a link to it.
    MyFrame* CreateMainWindow();
    // Links a main window built elsewhere (the GUI tests build their own).
    void SetMainWindow(MyFrame* frame);
    MyFrame* GetMainWindow() const;

    // Whether the mouse pointer lies over the window of the named dock pane
    // of the main window (edges included).
    bool IsMouseOverPane(const wxString& paneName) const;

    // How many engine stops the application has contained so far.
    static int ContainedEngineStops();

private:
    int AskBeforeClosing(wxEvent& event);
    int RouteKeys(wxEvent& event);

    wxWeakRef<MyFrame> m_frame;
    bool m_quitAtStart = false;
    wxString m_startProject;
};

// The running application object, or null when the application is not the editor's.
MyApp* GetEditorApp();
