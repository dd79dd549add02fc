// The canvas's life: construction, the engine's start on the first paint,
// painting and presenting, the timer, the view operations and the hand-over
// of the GL context when the canvas goes.

#include "editor/scene/GLCanvas.h"

#include <wx/aui/auibar.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "editor/CommandIds.h"
#include "editor/EditorMath.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/GLParent.h"
#include "editor/SceneManagerSeam.h"
#include "editor/SceneViewMath.h"
#include "editor/scene/EntityImageCache.h"
#include "editor/project/ProjectSettings.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// Shared by all canvases in the process. StartEngine raises it before the engine's init is tried,
// so a start that fails is counted as well.
int g_engineStarts = 0;

// Raw engine key codes the view drag listens to.
constexpr int kPanKey = 81;
// Polled at the end of each drag step in Tick. When it is up, the drag ends after that one step,
// and the pan key starts it again on the next tick if still held.
constexpr int kKeepPanningKey = 77;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ZNTGLCanvas, wxGLCanvas)
    EVT_PAINT(ZNTGLCanvas::OnPaint)
    EVT_KEY_DOWN(ZNTGLCanvas::OnKeyDown)
    EVT_SIZE(ZNTGLCanvas::OnSize)
    EVT_TIMER(ZNTGLCanvas::kTimerId, ZNTGLCanvas::OnTimer)
    EVT_LEFT_DOWN(ZNTGLCanvas::OnLeftDown)
    EVT_LEFT_DCLICK(ZNTGLCanvas::OnLeftDClick)
    EVT_LEFT_UP(ZNTGLCanvas::OnLeftUp)
    EVT_MOTION(ZNTGLCanvas::OnMouseMove)
    EVT_RIGHT_DOWN(ZNTGLCanvas::OnRightDown)
    EVT_RIGHT_UP(ZNTGLCanvas::OnRightUp)
    EVT_MOUSEWHEEL(ZNTGLCanvas::OnMouseWheel)
    EVT_LEAVE_WINDOW(ZNTGLCanvas::OnLeaveWindow)
    EVT_ENTER_WINDOW(ZNTGLCanvas::OnEnterWindow)
wxEND_EVENT_TABLE()
// clang-format on

ZNTGLCanvas::ZNTGLCanvas(wxWindow* parent, MyFrame* frame, GLParent* parentView, const int* attributes)
    : wxGLCanvas(parent, wxID_ANY, attributes, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE,
                 "GLCanvas"),
      m_parentView(parentView),
      m_timer(this, kTimerId),
      m_frame(frame)
{
    // Only the context is made here. The engine's start waits for the first paint, since a context
    // can be made current only once the window is really there.
    m_context = new wxGLContext(this);
}

// The order matters. The timer stops first so that no tick reaches a canvas being taken down, and
// StopEngine still needs m_context, so the context is deleted after it.
ZNTGLCanvas::~ZNTGLCanvas()
{
    m_timer.Stop();
    StopEngine();
    delete m_popup;
    delete m_context;
}

int ZNTGLCanvas::EngineStarts()
{
    return g_engineStarts;
}

void ZNTGLCanvas::OnPaint(wxPaintEvent&)
{
    // The dc is not drawn on, but a paint handler must create one: on Windows the region stays
    // invalid otherwise and paint events keep coming.
    wxPaintDC dc(this);
    RenderFrame();
}

void ZNTGLCanvas::RenderFrame()
{
    // The flag is cleared before the start is tried, so a failed start is not repeated on every
    // paint. While s_startsEngine is off the flag stays set and nothing is started.
    if (m_firstPaintPending && s_startsEngine) {
        m_firstPaintPending = false;
        StartEngine();
    }
    if (!m_engineRunning)
        return;
    // While a project is being opened its scenes are half made: the
    // progress dialog's redraws must not run an editing frame over them.
    if (EditorState::progressDialog)
        return;
    SetCurrent(*m_context);
    SceneManager().DrawFrame(true);
}

// Runs from the first paint only. m_engineRunning turns true only after the init succeeded; the
// other handlers test it before they touch the engine, so a failed start leaves a canvas that
// ignores its input.
void ZNTGLCanvas::StartEngine()
{
    SetCurrent(*m_context);
    const wxSize client = GetClientSize();
    // The view offset may run from -8 to 8 times the scene's size. The wheel zoom reads this field
    // while Tick writes the same 8 as a literal, so the two must change together.
    m_scrollRangeFactor = 8;
    ++g_engineStarts;
    // The canvas passes itself as the callback's argument, and MakeCurrent casts it back. The
    // client size is the first device size; OnSize reports later ones.
    if (!E::InitForExternalHost(nullptr, client.x, client.y, &ZNTGLCanvas::MakeCurrent, this))
        return;  // the engine has said why; the canvas stays empty
    m_engineRunning = true;

    cSceneManagerSeam& manager = SceneManager();
    manager.SetSceneList(m_frame->GetSceneList());
    manager.SetMediaList(m_frame->GetMediaList());
    manager.SetupEngineScene();

    E::SetViewZoomMode(1);
    m_zoom = 1.0f;
    // 50 is the middle of the 0 to 100 scroll range and stands for a view offset of 0. Both
    // positions are set before ApplyScrollToView is called.
    sceneScrollX = 50;
    sceneScrollY = 50;
    E::SetViewZoom(1.0f);
    delete m_popup;
    m_popup = nullptr;
    m_parentView->ApplyScrollToView();
    // Started last, so ticks come only once the engine and the scene manager are set up; 40 ms
    // gives at most 25 a second.
    m_timer.Start(40);
}

// The context is deleted with the canvas. The engine lets go of it first:
// the scene model's engine objects and every other engine object are
// deleted while the context is still current, then the engine forgets the
// context's entry points. A later canvas starts the engine afresh.
void ZNTGLCanvas::StopEngine()
{
    // Nothing to undo when the engine was never started here or its init failed.
    if (!m_engineRunning)
        return;
    // Cleared before the clear-up, so that a paint or tick arriving during it returns early.
    m_engineRunning = false;
    SetCurrent(*m_context);
    cSceneManagerSeam& manager = SceneManager();
    // The trees may be gone already: the window is being taken down.
    manager.SetSceneList(nullptr);
    manager.SetMediaList(nullptr);
    // An engine error in one step must not stop the rest of the clear-up.
    try {
        // Engine errors are caught as int. If Clear throws, ResetEngine is skipped, but the image
        // cache is still emptied and the shutdown below still runs from its own try block.
        manager.Clear();
        E::ResetEngine();
    } catch (int) {
    }
    // Every image is gone with the reset, whatever the clear let go of.
    GetEntityImageCache().ForgetAll();
    try {
        E::ShutdownEngine();
    } catch (int) {
    }
}

// Static because the engine takes a plain function pointer; the argument is the canvas given to
// InitForExternalHost. The hook runs before the swap because the back buffer's contents are
// undefined after it.
void ZNTGLCanvas::MakeCurrent(void* canvas)
{
    auto* self = static_cast<ZNTGLCanvas*>(canvas);
    self->SetCurrent(*self->m_context);
    if (self->m_presentHook)
        self->m_presentHook();
    self->SwapBuffers();
}

void ZNTGLCanvas::OnSize(wxSizeEvent& event)
{
    // Before the start there is nothing to tell: StartEngine reads the client size itself.
    if (m_engineRunning) {
        const wxSize client = GetClientSize();
        SetCurrent(*m_context);
        E::UpdateDeviceSize(client.x, client.y);
    }
    event.Skip();
}

void ZNTGLCanvas::OnTimer(wxTimerEvent&)
{
    Tick();
}

// Refresh only queues a paint, so the frame is drawn after this method returns and already shows
// the view offset set below.
void ZNTGLCanvas::Tick()
{
    if (!IsShownOnScreen() || !m_engineRunning || m_framesHeld)
        return;
    Refresh(false);
    SetCurrent(*m_context);
    cSceneManagerSeam& manager = SceneManager();
    // Cut, not rounded: a zoom of 0.895 is shown as 89.
    const int zoomPercent = static_cast<int>(E::GetViewZoom() * 100);

    if (m_draggingView == 0 && E::GetRawKeyState(kPanKey))
        m_draggingView = 1;
    if (m_draggingView == 1) {
        // The view moves by half the mouse's distance: 20 units to the right add 10 to the offset.
        const float dx = float(manager.GetMouseX() - m_dragPreviousX);
        const float dy = float(manager.GetMouseY() - m_dragPreviousY);
        const float x = E::GetViewOffsetX() + dx * 0.5f;
        const float y = E::GetViewOffsetY() + dy * 0.5f;
        E::SetViewOffset(x, y);
        const float w = float(manager.GetShownWidth());
        const float h = float(manager.GetShownHeight());
        // Keeps the stored scroll positions in step with the offset. With a shown width of 1000
        // the range is -8000 to 8000, so an offset of 4000 gives 75.
        sceneScrollX = static_cast<int>(MapRange(x, -8 * w, 8 * w, 0, 100));
        sceneScrollY = static_cast<int>(MapRange(y, -8 * h, 8 * h, 0, 100));
        if (!E::GetRawKeyState(kKeepPanningKey))
            m_draggingView = 0;
    }
    // Stored on every tick, dragging or not, so that the first step of a drag measures from the
    // last tick and the view does not jump.
    m_dragPreviousX = manager.GetMouseX();
    m_dragPreviousY = manager.GetMouseY();

    UpdateUndoCommands();

    wxString status = StatusText(zoomPercent);
    const bool selectionShown = manager.IsSelectionShown();
    cEntity* selected = manager.GetSelectedEntity();
    if (selectionShown) {
        m_frame->ShowSelectionProperties();
        // A selection can be shown while no entity is returned, hence the null tests here and
        // below.
        m_frame->EnableEditAnimation(selected && manager.GetKind(selected) == kEntitySprite &&
                                     manager.GetAnimationCount(selected) > 0);
        if (selected)
            status += wxString::Format("    Entity position x: %.1f, y: %.1f    Dimensions: %.1f, %.1f",
                                       double(manager.GetX(selected)), double(manager.GetY(selected)),
                                       double(manager.GetWidth(selected)), double(manager.GetHeight(selected)));
    } else {
        m_frame->EnableEditAnimation(false);
    }

    const bool base = float(manager.GetShownWidth()) == ProjectSettings::baseWidth &&
                      float(manager.GetShownHeight()) == ProjectSettings::baseHeight;
    if (base)
        m_frame->UpdateClipboardCommands(selectionShown, manager.IsClipboardFilled());
    else
        m_frame->DisableClipboardCommands();

    if (!selectionShown) {
        m_frame->ShowPropertiesPane(false, manager.GetSelectedKindName());
        m_frame->RefreshPropertyPageState(true);
        if (keysToEngine)
            m_frame->RefreshPropertyPageState(true);
    } else if (keysToEngine) {
        m_frame->RefreshPropertyPageState(false);
    }

    // The line holds at most 255 characters; coordinates that make it
    // longer lose its end.
    if (status.length() > 255)
        status.Truncate(255);
    if (statusBar)
        statusBar->SetStatusText(status, 0);
}

wxString ZNTGLCanvas::StatusText(int zoomPercent)
{
    cSceneManagerSeam& manager = SceneManager();
    // Both sides must match: 1280 x 720 shown on a base of 1280 x 800 counts as non-base.
    const bool base = float(manager.GetShownWidth()) == ProjectSettings::baseWidth &&
                      float(manager.GetShownHeight()) == ProjectSettings::baseHeight;
    if (base)
        return wxString::Format("Base Resolution    Mouse x: %i, y: %i    Zoom: %i%%", manager.GetMouseX(),
                                manager.GetMouseY(), zoomPercent);
    return wxString::Format("Non Base Resolution - Limited Editing    Mouse x: %i y: %i Zoom: %i",
                            manager.GetMouseX(), manager.GetMouseY(), zoomPercent);
}

// The menu item's state serves as the memory of the last tick, so it is compared before it is
// changed. EnableTool does not redraw a wxAuiToolBar; the refresh does, and asking for it only on
// a change spares a redraw on every tick.
void ZNTGLCanvas::UpdateUndoCommands()
{
    wxAuiToolBar* toolbar = m_frame->GetFileToolbar();
    wxMenuBar* bar = m_frame->GetMenuBar();
    cSceneManagerSeam& manager = SceneManager();
    const struct {
        int id;
        bool enabled;
    } commands[] = {{CommandIds::kUndo, manager.CanUndo()}, {CommandIds::kRedo, manager.CanRedo()}};
    for (const auto& command : commands) {
        wxMenuItem* item = bar ? bar->FindItem(command.id) : nullptr;
        if (item && item->IsEnabled() != command.enabled && toolbar)
            toolbar->Refresh();
        if (toolbar)
            toolbar->EnableTool(command.id, command.enabled);
        if (item)
            item->Enable(command.enabled);
    }
}

void ZNTGLCanvas::CentreScene()
{
    sceneScrollX = 50;
    sceneScrollY = 50;
    m_parentView->ApplyScrollToView();
}

void ZNTGLCanvas::ResetZoom()
{
    // m_zoom must follow the engine's zoom, because the wheel counts on from it: the next plain
    // step up gives 0.99.
    m_zoom = 0.89f;
    E::SetViewZoom(0.89f);
}

void ZNTGLCanvas::ResetView()
{
    m_zoom = 0.89f;
    sceneScrollX = 50;
    sceneScrollY = 50;
    cSceneManagerSeam& manager = SceneManager();
    m_dragPreviousX = 0;
    m_dragPreviousY = 0;
    // Ends a drag in progress, so an old mouse position cannot move the fresh view.
    m_draggingView = 0;
    m_parentView->ApplyScrollToView();
    E::SetViewZoom(0.89f);
    if (!m_engineRunning)
        return;
    SetCurrent(*m_context);
    const std::uint32_t grey = E::MakeColor(128, 128, 128);
    const float right = float(manager.GetShownWidth()) + 10000;
    const float bottom = float(manager.GetShownHeight()) + 10000;
    // Steps the engine directly instead of going through DrawFrame, so the scene manager draws
    // nothing. The box reaches 10000 units past the shown size on each side and so covers the bars
    // as well.
    for (int i = 0; i < 10; ++i) {
        E::DrawBox(-10000, -10000, right, bottom, grey, grey, grey, grey, 1);
        E::StepFrame();
    }
}

// Works in two stages: canvas pixel to the engine's virtual screen, then through the view's zoom
// and offset to the scene. Both results are cut towards zero, so 3.9 becomes 3 and -3.9 becomes
// -3.
int ZNTGLCanvas::ScreenToSceneX(int px)
{
    cSceneManagerSeam& manager = SceneManager();
    const wxSize client = GetClientSize();
    const float v = CanvasToVirtual(float(px), float(client.x), float(client.y), float(manager.GetShownWidth()),
                                    float(manager.GetShownHeight()));
    return static_cast<int>(E::ScreenToWorldX(float(static_cast<int>(v))));
}

int ZNTGLCanvas::ScreenToSceneY(int py)
{
    cSceneManagerSeam& manager = SceneManager();
    const wxSize client = GetClientSize();
    // The axis being converted comes first in each pair of sizes, so height and width trade places
    // compared with ScreenToSceneX.
    const float v = CanvasToVirtual(float(py), float(client.y), float(client.x), float(manager.GetShownHeight()),
                                    float(manager.GetShownWidth()));
    return static_cast<int>(E::ScreenToWorldY(float(static_cast<int>(v))));
}
