#pragma once
// The scene page's host window: the scene canvas fills it, and its two
// scroll bars pan the engine's 2D view across the current scene, eight
// scene sizes to each side of the centre.

#include <wx/window.h>

class ZNTGLCanvas;

// The scroll positions of the scene view, 0 to 100 on the bars (50 is the
// centre); shared with the canvas, which moves the view too. Not limited:
// a line step past an end goes on beyond it.
extern int sceneScrollX;
extern int sceneScrollY;

class GLParent : public wxWindow {
public:
    explicit GLParent(wxWindow* parent);

    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    // The engine's view offset from the scroll positions; nothing without a
    // current scene.
    void ApplyScrollToView();

    ZNTGLCanvas* m_canvas = nullptr;
    int m_scrollScale = 8;

private:
    wxDECLARE_EVENT_TABLE();
};
