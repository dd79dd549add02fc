// The canvas's context menu for the selected entity and its commands, and
// what a drop on the canvas creates.

#include <cstdint>
#include <cstdlib>

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "editor/DraggedMediaPath.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/SceneManagerSeam.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/GLCanvas.h"

namespace {

const char* const kBaseOnlyMessage = "Entities can only be created when working in the BASE resolution.";

}  // namespace

void ZNTGLCanvas::AppendMenuItem(wxMenu* menu, int id, const wxString& label, wxItemKind kind)
{
    // Handled here so that the menu's builder can add separators and commands through the same
    // call.
    if (id == wxID_SEPARATOR) {
        menu->AppendSeparator();
        return;
    }
    menu->Append(id, label, wxString(), kind);
}

// Builds the menu afresh on each call, so labels and check marks match the current state. The
// previous menu is deleted, which makes a pointer from an earlier call invalid; a null return
// leaves the previous menu in place.
wxMenu* ZNTGLCanvas::BuildContextMenu()
{
    cSceneManagerSeam& manager = SceneManager();
    cEntity* entity = manager.GetSelectedEntity();
    if (!manager.IsSelectionShown() || !entity)
        return nullptr;
    delete m_popup;
    m_popup = new wxMenu;
    wxMenu* menu = m_popup;
    const int kind = manager.GetKind(entity);
    const bool base = manager.IsBaseResolution();
    const int separator = wxID_SEPARATOR;

    if (manager.IsLocked(entity))
        AppendMenuItem(menu, kUnlock, "Unlock");
    else
        AppendMenuItem(menu, kLock, "Lock");
    AppendMenuItem(menu, separator, wxString());

    // Virtual buttons get no size, rotation or depth commands. Particles keep the depth commands
    // but have no size or rotation to reset, and those two are offered only in the base
    // resolution.
    if (kind != kEntityVirtualButton) {
        if (kind != kEntityParticles && base) {
            AppendMenuItem(menu, kResetSize, "Reset Size");
            AppendMenuItem(menu, kResetRotation, "Reset Rotation");
            AppendMenuItem(menu, separator, wxString());
        }
        AppendMenuItem(menu, kSendToBack, "Send to Back");
        AppendMenuItem(menu, kMoveBackward, "Move Backward");
        AppendMenuItem(menu, kSendToFront, "Send to Front");
        AppendMenuItem(menu, kMoveForward, "Move Forward");
        AppendMenuItem(menu, separator, wxString());
    }
    // A duplicate is a new entity, and OnDropFiles likewise refuses to create entities outside the
    // base resolution.
    if (base) {
        AppendMenuItem(menu, kDuplicate, "Duplicate");
        AppendMenuItem(menu, separator, wxString());
    }
    if (kind != kEntityVirtualButton && kind != kEntityParticles) {
        AppendMenuItem(menu, kScaleToScreen, "Scale to screen size");
        const bool otherResolution = ProjectSettings::baseWidth != ProjectSettings::width &&
                                     ProjectSettings::baseHeight != ProjectSettings::height;
        if (otherResolution &&
            manager.GetAutoLayout(entity, ProjectSettings::width, ProjectSettings::height))
            menu->Enable(kScaleToScreen, false);
        AppendMenuItem(menu, separator, wxString());
    }
    // The label names what a click will do, not the present state.
    AppendMenuItem(menu, kViewGrid, ProjectSettings::gridVisible ? "Hide Grid" : "View Grid");
    AppendMenuItem(menu, kSnapToGrid, "Snap Position To Grid", wxITEM_CHECK);
    // Check finds the item by its id, so it must follow the append, and the item must be of the
    // check kind.
    menu->Check(kSnapToGrid, ProjectSettings::gridSnap);
    AppendMenuItem(menu, kGridToEntity, "Set Grid to Size of Entity");
    AppendMenuItem(menu, kGridSettings, "Grid Settings");
    AppendMenuItem(menu, separator, wxString());
    // The same condition by which Tick enables the frame's Edit Animation command.
    if (kind == kEntitySprite && manager.GetAnimationCount(entity) > 0) {
        AppendMenuItem(menu, kEditAnimation, "Edit Animation");
        AppendMenuItem(menu, separator, wxString());
    }
    AppendMenuItem(menu, kDelete, "Delete");
    return menu;
}

void ZNTGLCanvas::ShowContextMenu()
{
    wxMenu* menu = BuildContextMenu();
    if (!menu)
        return;
    // The handler is bound to the menu itself. Each call has a new menu, so bindings do not pile
    // up and a command runs once.
    menu->Bind(wxEVT_MENU, &ZNTGLCanvas::OnContextMenu, this);
    // Must come before PopupMenu, which does not return until the menu is closed.
    SceneManager().ClearRightClick();
    PopupMenu(menu);
}

// Carries out the chosen command on the entity selected now, which is looked up again instead of
// being kept from the time the menu was built. If the selection has gone in the meantime, the
// command does nothing.
void ZNTGLCanvas::OnContextMenu(wxCommandEvent& event)
{
    cSceneManagerSeam& manager = SceneManager();
    cEntity* entity = manager.GetSelectedEntity();
    if (!manager.IsSelectionShown() || !entity)
        return;
    // The transform edits are bracketed so that each is one undo step.
    auto edit = [&](auto&& change) {
        // The old state has to be remembered before the change runs, or there would be nothing to
        // compare the new one with. Size, angle, depth and fit go through here; locking,
        // duplicating, deleting and the grid commands do not.
        manager.RememberTransform(entity);
        change();
        manager.RecordTransformChange(entity);
    };
    // The frame's menu handlers take an event; this empty one keeps the context menu's id from
    // reaching them.
    wxCommandEvent blank;
    switch (event.GetId()) {
    case kLock:
        manager.SetLocked(entity, true);
        break;
    case kUnlock:
        manager.SetLocked(entity, false);
        break;
    case kResetSize:
        edit([&] { manager.ResetSize(entity); });
        break;
    case kResetRotation:
        edit([&] { manager.SetAngle(entity, 0); });
        break;
    case kSendToBack:
        edit([&] { manager.SetDepth(entity, manager.GetBackDepth()); });
        break;
    case kMoveBackward:
        // Greater depths lie further back: Move Backward takes 5 to 6, Move Forward takes it to 4.
        edit([&] { manager.SetDepth(entity, manager.GetDepth(entity) + 1); });
        break;
    case kSendToFront:
        edit([&] { manager.SetDepth(entity, manager.GetFrontDepth()); });
        break;
    case kMoveForward:
        edit([&] { manager.SetDepth(entity, manager.GetDepth(entity) - 1); });
        break;
    case kDuplicate:
        // The copy must come first, as the paste creates the new entity from it. A clone dropped
        // from a tree takes another way, through CloneDroppedEntity.
        manager.CopySelection();
        manager.Paste();
        break;
    case kDelete:
        manager.RemoveEntity(entity, true);
        break;
    case kScaleToScreen:
        edit([&] { manager.FitSelectionToScreen(); });
        break;
    case kViewGrid:
        m_frame->OnViewGrid(blank);
        break;
    case kSnapToGrid:
        m_frame->OnSnapToGrid(blank);
        break;
    case kGridToEntity:
        // The grid takes over the entity's size as it is at this moment.
        ProjectSettings::gridWidth = manager.GetWidth(entity);
        ProjectSettings::gridHeight = manager.GetHeight(entity);
        break;
    case kGridSettings:
        m_frame->ShowGridSettings();
        break;
    case kEditAnimation:
        // The Media menu's Edit Animation opens the animation editor on the
        // selected sprite.
        m_frame->OnEditAnimation(blank);
        break;
    default:
        break;
    }
}

// Ignores the file names and reads what is dragged from DraggedMediaPath. The payload is tried as
// one of four creation commands, then as a clone request, and what remains is taken as a sprite's
// media path. It returns true on every way out, so wx sees the drop as accepted even when it was
// refused or had nothing to create.
bool ZNTGLCanvas::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString&)
{
    cSceneManagerSeam& manager = SceneManager();
    if (!manager.IsBaseResolution()) {
        wxMessageDialog refusal(nullptr, kBaseOnlyMessage, "Error", wxOK);
        refusal.ShowModal();
        return true;
    }
    const wxString payload = DraggedMediaPath;
    // An empty payload means that there is nothing to create.
    if (payload.empty())
        return true;
    keysToEngine = true;
    // With the engine on another host, this canvas's context is left alone, but the position is
    // still converted.
    if (m_engineRunning)
        SetCurrent(*m_context);
    const float px = float(ScreenToSceneX(x));
    const float py = float(ScreenToSceneY(y));
    const struct {
        const char* payload;
        int kind;
    } creations[] = {{"create text", kEntityText},
                     {"create edit box", kEntityEditBox},
                     {"create virtual button", kEntityVirtualButton},
                     {"create particles", kEntityParticles}};
    // The whole payload must be equal: "create text 2" matches none of these and goes on to the
    // tests below.
    for (const auto& creation : creations) {
        if (payload == creation.payload) {
            m_frame->AddEntity(creation.kind, px, py, wxString(), wxString());
            return true;
        }
    }
    if (payload.Contains("clone")) {
        // The number after the last space, read as far as it is digits.
        const long id = std::strtol(payload.AfterLast(' ').utf8_str().data(), nullptr, 10);
        // Text without a leading number and negative numbers become 0. The clone call is made even
        // then, with the full payload beside the id.
        const auto engineId = id > 0 && id <= long(UINT32_MAX) ? static_cast<std::uint32_t>(id) : 0u;
        manager.CloneDroppedEntity(engineId, payload, px, py);
        return true;
    }
    m_frame->AddEntity(kEntitySprite, px, py, payload, wxString());
    return true;
}
