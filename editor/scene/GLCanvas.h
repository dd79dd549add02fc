#pragma once
// The OpenGL window of the scene page. It hosts the engine: the first paint
// starts it with a present callback that makes this canvas's context
// current and swaps its buffers, and every paint runs one editor frame of
// the scene manager, which ends in one engine frame. A 40 ms timer repaints
// and keeps the status line and the Undo and Redo commands up to date. The
// canvas turns the mouse into the engine's pointer input and into scene
// coordinates, zooms and pans the view, offers the entity context menu and
// creates or clones entities dropped on it from the media and scene trees.

#include <functional>

#include <wx/dnd.h>
#include <wx/glcanvas.h>
#include <wx/timer.h>

class GLParent;
class MyFrame;
class wxMenu;
class wxPropertyGridManager;

class ZNTGLCanvas : public wxGLCanvas, public wxFileDropTarget {
public:
    static constexpr int kTimerId = 6000;
    // The context menu's commands.
    enum MenuId {
        kLock = 10001,
        kUnlock,
        kResetSize,
        kResetRotation,
        kSendToBack,
        kMoveBackward,
        kSendToFront,
        kMoveForward,
        kDuplicate,
        kDelete,
        kScaleToScreen,
        kViewGrid,
        kSnapToGrid,
        kGridToEntity,
        kGridSettings,
        kEditAnimation,
    };

    ZNTGLCanvas(wxWindow* parent, MyFrame* frame, GLParent* parentView, const int* attributes);
    ~ZNTGLCanvas() override;

    void SetInspector(wxPropertyGridManager* inspector) { m_inspector = inspector; }

    // Scroll positions back to the centre (Scene > Centre Scene).
    void CentreScene();
    // Zoom 0.89 (Scene > Reset Zoom).
    void ResetZoom();
    // Zoom and scroll back to their start, and ten cleared frames: used when
    // a project is opened.
    void ResetView();
    // A canvas pixel in scene coordinates: the shown resolution is fitted
    // into the canvas with bars, then the engine's view applies.
    int ScreenToSceneX(int px);
    int ScreenToSceneY(int py);
    // The engine's present callback.
    static void MakeCurrent(void* canvas);

    // The paint's work: the engine started on the first one, then one frame.
    void RenderFrame();
    // The timer's work: repaint, view drag, commands, status line.
    void Tick();
    // The context menu for the selected entity (owned by the canvas); null
    // when nothing is selected.
    wxMenu* BuildContextMenu();
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

    // Called in every present, after the frame is drawn and before the
    // buffers are swapped, with the canvas's context current.
    void SetPresentHook(std::function<void()> hook) { m_presentHook = std::move(hook); }

    bool IsEngineRunning() const { return m_engineRunning; }
    float GetZoom() const { return m_zoom; }
    int GetScrollRangeFactor() const { return m_scrollRangeFactor; }
    bool IsMouseInside() const { return m_mouseInside; }
    int GetDraggingView() const { return m_draggingView; }
    wxGLContext* GetContext() const { return m_context; }
    const wxTimer& GetTimer() const { return m_timer; }
    // While held, the timer's ticks do nothing: the scene stands still and
    // the status line, menus and inspector are left as they are.
    void HoldFrames(bool hold) { m_framesHeld = hold; }
    // Whether canvases made from now on start the engine on their first
    // paint (on by default). Off, the engine runs on a host of the caller's
    // own (a headless one in tests) and the canvas draws nothing.
    static void SetStartsEngine(bool starts) { s_startsEngine = starts; }
    // How many times a canvas started the engine in this process.
    static int EngineStarts();

    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnContextMenu(wxCommandEvent& event);

private:
    void StartEngine();
    void StopEngine();
    void ShowContextMenu();
    void AppendMenuItem(wxMenu* menu, int id, const wxString& label, wxItemKind kind = wxITEM_NORMAL);
    void UpdateUndoCommands();
    wxString StatusText(int zoomPercent);

    wxPropertyGridManager* m_inspector = nullptr;
    GLParent* m_parentView = nullptr;
    bool m_firstPaintPending = true;
    float m_zoom = 1.0f;
    int m_scrollRangeFactor = 0;
    wxGLContext* m_context = nullptr;
    wxTimer m_timer;
    bool m_framesHeld = false;
    static inline bool s_startsEngine = true;
    wxMenu* m_popup = nullptr;
    MyFrame* m_frame = nullptr;
    bool m_mouseInside = false;
    int m_dragPreviousX = 0;
    int m_dragPreviousY = 0;
    int m_draggingView = 0;
    // The start ran to its end: the engine draws with this canvas.
    bool m_engineRunning = false;
    std::function<void()> m_presentHook;

    wxDECLARE_EVENT_TABLE();
};
