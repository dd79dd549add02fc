/*
 * Hosts the scene canvas and turns its two scroll bars into the engine's view offset. A scroll
 * event updates one of the two shared positions, the bar is set to match, and ApplyScrollToView
 * maps both positions onto the size of the current scene. The positions are globals that the
 * canvas shares, so ApplyScrollToView reads them afresh on each call.
 */
#include "editor/GLParent.h"

#include <gtk/gtk.h>

#include "editor/EditorMath.h"
#include "editor/SceneManagerSeam.h"
#include "editor/scene/GLCanvas.h"
#include "engine/core/EngineCommands.h"

int sceneScrollX = 50;
int sceneScrollY = 50;

namespace {

// With a thumb of 5 on a range of 100, dragging reaches 95 at most.
constexpr int kThumb = 5;
constexpr int kRange = 100;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(GLParent, wxWindow)
    EVT_SIZE(GLParent::OnSize)
    EVT_SCROLLWIN_TOP(GLParent::OnScroll)
    EVT_SCROLLWIN_BOTTOM(GLParent::OnScroll)
    EVT_SCROLLWIN_LINEUP(GLParent::OnScroll)
    EVT_SCROLLWIN_LINEDOWN(GLParent::OnScroll)
    EVT_SCROLLWIN_PAGEUP(GLParent::OnScroll)
    EVT_SCROLLWIN_PAGEDOWN(GLParent::OnScroll)
    EVT_SCROLLWIN_THUMBTRACK(GLParent::OnScroll)
    EVT_SCROLLWIN_THUMBRELEASE(GLParent::OnScroll)
wxEND_EVENT_TABLE()
// clang-format on

GLParent::GLParent(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(640, 480),
               wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    // GTK draws overlay scroll bars only while the pointer moves over them,
    // and the canvas covers the host: the bars stand beside the canvas.
    if (GtkWidget* widget = GetHandle(); widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
    SetScrollbar(wxHORIZONTAL, 50, kThumb, kRange);
    SetScrollbar(wxVERTICAL, 50, kThumb, kRange);
    sceneScrollX = 50;
    sceneScrollY = 50;
    m_scrollScale = 8;
}

void GLParent::OnSize(wxSizeEvent& event)
{
    // m_canvas starts as null, and size events can arrive before it is set.
    if (m_canvas)
        m_canvas->SetSize(GetClientSize());
    event.Skip();
}

void GLParent::OnScroll(wxScrollWinEvent& event)
{
    const int orientation = event.GetOrientation();
    // A reference, so the writes below go straight to the shared position of the bar that moved.
    int& position = orientation == wxVERTICAL ? sceneScrollY : sceneScrollX;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_LINEUP || type == wxEVT_SCROLLWIN_LINEDOWN) {
        position += type == wxEVT_SCROLLWIN_LINEUP ? -1 : 1;
        event.SetPosition(position);
        SetScrollbar(orientation, position, kThumb, kRange);
    } else if (type != wxEVT_SCROLLWIN_PAGEUP && type != wxEVT_SCROLLWIN_PAGEDOWN) {
        // Dragging and the jumps to either end carry their new position in the event, unlike the
        // line steps, which are counted from the shared value.
        position = event.GetPosition();
        SetScrollbar(orientation, position, kThumb, kRange);
    }
    ApplyScrollToView();
}

void GLParent::ApplyScrollToView()
{
    cSceneManagerSeam& manager = SceneManager();
    const SceneInfo* scene = manager.GetCurrentScene();
    if (!scene)
        return;
    const SceneValues values = manager.GetSceneValues(scene);
    const float k = float(m_scrollScale);
    const float w = float(values.width);
    const float h = float(values.height);
    // For a scene 800 wide and a scale of 8, position 50 gives 0, 0 gives -6400 and 100 gives
    // 6400, so one line step moves the view by 128.
    const auto x = static_cast<int>(MapRange(float(sceneScrollX), 0, 100, -w * k, w * k));
    const auto y = static_cast<int>(MapRange(float(sceneScrollY), 0, 100, -h * k, h * k));
    EngineCommands::SetViewOffset(float(x), float(y));
}
