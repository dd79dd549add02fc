// The main window's side of the scene view: entities made for the canvas and
// the scene tree, the inspector following the selection, the grid and scene
// settings dialogs, and the view commands.

#include <wx/menu.h>
#include <wx/propgrid/manager.h>

#include "editor/CommandIds.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/properties/PropertyPage.h"
#include "editor/SceneManagerSeam.h"
#include "editor/scene/GLCanvas.h"
#include "editor/scene/GridDialog.h"
#include "editor/scene/SceneList.h"
#include "editor/scene/SceneSettings.h"

using namespace CommandIds;

// Makes the canvas's GL context current and tells whether that was possible. It is false before
// the canvas exists or while its engine is not running. Callers that change entities go on
// regardless, while drawing and the zoom commands depend on the result.
bool MyFrame::UseEngine()
{
    if (!m_canvas || !m_canvas->IsEngineRunning())
        return false;
    m_canvas->SetCurrent(*m_canvas->GetContext());
    return true;
}

// The common way to make an entity: the kind picks the manager's create call, and the result gets
// an item in the scene list. imageName is used for sprites alone and text for the other four
// kinds, so callers leave the unused one empty.
void MyFrame::AddEntity(int kind, float x, float y, const wxString& imageName, const wxString& text)
{
    EditorState::projectChanged = true;
    // New entities make engine objects: images upload to the canvas's context.
    UseEngine();
    cSceneManagerSeam& manager = SceneManager();
    cEntity* entity = nullptr;
    switch (kind) {
    case kEntitySprite:
        entity = manager.CreateSpriteEntity(x, y, imageName);
        break;
    case kEntityText:
        entity = manager.CreateTextEntity(x, y, text);
        break;
    case kEntityEditBox:
        entity = manager.CreateEditBoxEntity(x, y, text);
        break;
    case kEntityVirtualButton:
        entity = manager.CreateVirtualButtonEntity(x, y, text);
        break;
    case kEntityParticles:
        entity = manager.CreateParticlesEntity(x, y, text);
        break;
    default:
        return;
    }
    // A null entity means that nothing was made, and it gets no list item.
    if (entity && m_sceneList)
        m_sceneList->AddEntityItem(entity, m_mediaList);
}

void MyFrame::EnableEditAnimation(bool enable)
{
    m_mediaMenu->Enable(kEditAnimation, enable);
}

void MyFrame::SelectInspectorPage(const wxString& name)
{
    m_propertyPage->SelectPageByName(name);
}

void MyFrame::EnableInspectorPage(bool enable)
{
    m_propertyPage->EnableCurrentPage(enable);
}

// Without an entity the pane is given an empty kind name.
void MyFrame::ShowPropertiesFor(bool show, cEntity* entity)
{
    ShowPropertiesPane(show, entity ? SceneManager().GetKindName(entity) : wxString());
}

// The page is switched only while the Properties pane is shown; a hidden pane is left alone.
void MyFrame::ShowSelectionProperties()
{
    cEntity* selected = SceneManager().GetSelectedEntity();
    if (selected && m_mgr.GetPane("Properties").IsShown())
        SelectInspectorPage(SceneManager().GetKindName(selected));
}

void MyFrame::RefreshPropertyPageState(bool disableFirst)
{
    // Disabling comes first, so with disableFirst the page ends up enabled when something is
    // selected and disabled when nothing is. Without disableFirst and without a selection, its
    // state stays as it was.
    if (disableFirst)
        EnableInspectorPage(false);
    if (SceneManager().GetSelectedEntity())
        EnableInspectorPage(true);
}

bool MyFrame::ShowGridSettings()
{
    // The flag is held just for the modal run and is cleared before the result is looked at, so
    // accepting and cancelling both release it.
    uiHasKeyboard = true;
    cGridDialog dialog("Grid Settings", this);
    dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
    uiHasKeyboard = false;
    if (dialog.IsAccepted()) {
        EditorState::projectChanged = true;
        // The Scene menu's View Grid / Hide Grid follows the dialog's choice.
        UpdateGridMenuLabel();
    }
    return dialog.IsAccepted();
}

bool MyFrame::ShowSceneSettings()
{
    // Without a scene there is nothing to set.
    SceneInfo* scene = SceneManager().GetCurrentScene();
    if (!scene)
        return false;
    uiHasKeyboard = true;
    // The context is made current before the dialog is built, and the dialog opens even if no
    // engine is running.
    UseEngine();
    cSceneSettings dialog("Scene Settings", scene, this);
    dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
    uiHasKeyboard = false;
    return dialog.IsAccepted();
}

void MyFrame::OnGridSettings(wxCommandEvent&)
{
    ShowGridSettings();
}

void MyFrame::OnSceneSettings(wxCommandEvent&)
{
    ShowSceneSettings();
}

void MyFrame::OnResetZoom(wxCommandEvent&)
{
    // Without a current context the command does nothing.
    if (UseEngine())
        m_canvas->ResetZoom();
}

void MyFrame::OnCentreScene(wxCommandEvent&)
{
    if (UseEngine())
        m_canvas->CentreScene();
}
