// The scene, entity, edit, animation and help commands: scenes made,
// deleted and shown, entities made at the centre of the working resolution,
// undo, redo and the clipboard, the animation editor's entry, dynamic
// resolution reset, and the user guide and example projects.

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "editor/AnimationEditing.h"
#include "editor/CommandIds.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/HelpLauncher.h"
#include "editor/ResolutionEntry.h"
#include "editor/SceneManagerSeam.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/properties/PropertyPage.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneList.h"
#include "editor/scene/SceneManager.h"

using namespace CommandIds;

// ---- scenes ----

void MyFrame::UpdateSceneSelect()
{
    // Rebuilds the list from the manager's scene count and falls back to the first scene, so a
    // caller that wants another one sets m_sceneIndex and calls SelectScene afterwards. Entries
    // are numbered from 1 and m_sceneIndex from 0: three scenes give "Scene 1" to "Scene 3" with
    // index 0 selected. With no scenes nothing is selected, though m_sceneIndex is still 0.
    m_sceneChoice->Clear();
    const unsigned count = GetSceneManager().GetSceneCount();
    for (unsigned i = 1; i <= count; ++i)
        m_sceneChoice->Append(wxString::Format("Scene %u", i));
    m_sceneChoice->SetSelection(count > 0 ? 0 : wxNOT_FOUND);
    m_sceneIndex = 0;
}

// Makes the zero-based scene current in the manager and brings the choice list, the notebook tab
// and the view in line with it; index 2 labels the tab "Scene 3". The index is not checked here,
// so the caller must pass one that exists.
void MyFrame::SelectScene(int index)
{
    m_sceneIndex = index;
    m_sceneChoice->SetSelection(index);
    const wxString tab = wxString::Format("Scene %u", unsigned(index + 1));
    m_sceneNotebook->SetPageText(0, tab);
    m_sceneNotebook->SetPageToolTip(0, tab);
    // The result is kept because a frame is drawn only with a current context; the resolution
    // controls are refreshed either way.
    const bool engine = UseEngine();
    ContainEngineStop([&] { GetSceneManager().SetCurrentScene(index); });

    // The scene is shown at the base first, which lays its entities out
    // from their base layouts, then at the working resolution again.
    const float workingWidth = ProjectSettings::width;
    const float workingHeight = ProjectSettings::height;
    const std::string orientation = ProjectSettings::orientation;
    // Reads ProjectSettings anew at each call, so the same steps serve the base pass and the
    // working pass.
    auto show = [&] {
        m_orientationChoice->SetSelection(OrientationMode(wxString::FromUTF8(ProjectSettings::orientation)));
        RefillResolutionChoice();
        UpdateResolutionSelect();
        if (engine)
            SceneManager().DrawFrame(false);
    };
    ProjectSettings::width = ProjectSettings::baseWidth;
    ProjectSettings::height = ProjectSettings::baseHeight;
    // The working values were copied above because all three settings are overwritten here. A base
    // of 480 by 800 gives "Portrait"; a square base counts as "Landscape".
    ProjectSettings::orientation = ProjectSettings::baseHeight > ProjectSettings::baseWidth ? "Portrait" : "Landscape";
    show();
    ProjectSettings::width = workingWidth;
    ProjectSettings::height = workingHeight;
    ProjectSettings::orientation = orientation;
    show();
    keysToEngine = true;
}

void MyFrame::OnSceneChoice(wxCommandEvent& event)
{
    m_sceneIndex = event.GetSelection();
    SelectScene(m_sceneIndex);
}

void MyFrame::OnCreateScene(wxCommandEvent&)
{
    if (!GetProjectFile().IsLoaded())
        return;
    cSceneManager& manager = GetSceneManager();
    // The result is ignored: the scene is added even when no engine is running.
    UseEngine();
    ContainEngineStop([&] { manager.AddScene(); });
    UpdateSceneSelect();
    // UpdateSceneSelect has just set the index to 0, so the last scene is picked after it: with
    // four scenes, 4 - 1 = 3.
    m_sceneIndex = static_cast<int>(manager.GetSceneCount()) - 1;
    SelectScene(m_sceneIndex);
    EditorState::projectChanged = true;
}

void MyFrame::OnDeleteScene(wxCommandEvent&)
{
    if (!GetProjectFile().IsLoaded())
        return;
    cSceneManager& manager = GetSceneManager();
    if (manager.GetSceneCount() == 1) {
        wxMessageDialog info(nullptr,
                             "This scene cannot be deleted as your project must contain at least one scene.", "Info",
                             wxOK);
        info.ShowModal();
        return;
    }
    // No, Cancel and closing the box all leave the scene in place, as just Yes goes on.
    wxMessageDialog question(this, wxString::Format("Are you sure you want to delete scene %u?", unsigned(m_sceneIndex + 1)),
                             "Confirm", wxYES_NO | wxCANCEL);
    if (question.ShowModal() != wxID_YES)
        return;
    UseEngine();
    // m_sceneIndex must still name the scene to delete here; UpdateSceneSelect below resets it to
    // 0.
    ContainEngineStop([&] { manager.DeleteScene(m_sceneIndex); });
    UpdateSceneSelect();
    m_sceneIndex = 0;
    SelectScene(0);
    EditorState::projectChanged = true;
}

// ---- entities ----

void MyFrame::CreateAtWorkingCentre(int kind)
{
    // The shared path of the four create commands below. Image name and text are left empty, and
    // AddEntity marks the project as changed. A working resolution of 1280 by 720 places the
    // entity at 640, 360.
    if (!GetProjectFile().IsLoaded())
        return;
    AddEntity(kind, ProjectSettings::width * 0.5f, ProjectSettings::height * 0.5f, wxString(), wxString());
}

void MyFrame::OnCreateText(wxCommandEvent&)
{
    CreateAtWorkingCentre(kEntityText);
}

void MyFrame::OnCreateEditBox(wxCommandEvent&)
{
    CreateAtWorkingCentre(kEntityEditBox);
}

void MyFrame::OnCreateVirtualButton(wxCommandEvent&)
{
    CreateAtWorkingCentre(kEntityVirtualButton);
}

void MyFrame::OnCreateParticles(wxCommandEvent&)
{
    CreateAtWorkingCentre(kEntityParticles);
}

void MyFrame::OnResetDynamicResolution(wxCommandEvent&)
{
    if (!GetProjectFile().IsLoaded())
        return;
    cSceneManager& manager = GetSceneManager();
    // The other resolutions are laid out from the base layouts, so the command is refused while
    // the base itself is shown.
    if (manager.IsBaseResolution()) {
        wxMessageDialog info(nullptr, "Dynamic resolution cannot be reset on the base scene.", "Info", wxOK);
        info.ShowModal();
        return;
    }
    wxMessageDialog question(nullptr,
                             "This option will turn dynamic resolution on for all of your entities in the scene, "
                             "resulting in automatic position and scaling. Are you sure you want to do this?",
                             "Confirm", wxYES_NO | wxCANCEL);
    if (question.ShowModal() != wxID_YES)
        return;
    UseEngine();
    ContainEngineStop([&] { manager.ResetDynamicResolution(); });
}

// ---- undo, redo and the clipboard ----

void MyFrame::OnUndo(wxCommandEvent&)
{
    keysToEngine = true;
    UseEngine();
    ContainEngineStop([] { GetSceneManager().Undo(); });
}

void MyFrame::OnRedo(wxCommandEvent&)
{
    keysToEngine = true;
    UseEngine();
    ContainEngineStop([] { GetSceneManager().Redo(); });
}

void MyFrame::OnCut(wxCommandEvent&)
{
    cSceneManager& manager = GetSceneManager();
    // Cutting works at the base resolution alone; elsewhere the command ends before the toolbar or
    // the scene is touched.
    if (!manager.IsBaseResolution())
        return;
    // Paste is enabled without asking whether anything was selected. OnPaste tests the clipboard
    // itself, so pressing it with an empty clipboard does nothing.
    m_fileToolbar->EnableTool(kPaste, true);
    m_fileToolbar->Refresh(true);
    UseEngine();
    // As with the keys: the undo history would otherwise still move the
    // entity now on the clipboard.
    ContainEngineStop([&] {
        manager.CutSelection();
        // Cleared after the cut, so that anything the cut itself may have recorded goes too.
        manager.GetHistory().Clear();
    });
    EditorState::projectChanged = true;
}

void MyFrame::OnCopy(wxCommandEvent&)
{
    cSceneManager& manager = GetSceneManager();
    if (!manager.IsBaseResolution())
        return;
    m_fileToolbar->EnableTool(kPaste, true);
    m_fileToolbar->Refresh(true);
    // Copying is not treated as a scene change: the undo history stays and the project is not
    // marked as changed.
    ContainEngineStop([&] { manager.CopySelection(); });
}

void MyFrame::OnPaste(wxCommandEvent&)
{
    cSceneManager& manager = GetSceneManager();
    // The tool's enabled state is not relied on; an empty clipboard or a resolution other than the
    // base ends the command here.
    if (!manager.IsBaseResolution() || !manager.IsClipboardFilled())
        return;
    UseEngine();
    ContainEngineStop([&] {
        manager.Paste();
        manager.GetHistory().Clear();
    });
    EditorState::projectChanged = true;
}

// ---- animations ----

void MyFrame::OnCreateAnimation(wxCommandEvent&)
{
    OpenAnimationEditor(false);
}

void MyFrame::OnEditAnimation(wxCommandEvent&)
{
    OpenAnimationEditor(true);
}

// Runs the installed animation editor on a copy of the selected sprite's animations, or on an
// empty list for a new sprite, and writes the list back when it is accepted. The sprite pointer
// tells the two cases apart: null after the first checks means that a sprite is still to be made.
void MyFrame::OpenAnimationEditor(bool edit)
{
    cSceneManager& manager = GetSceneManager();
    cEntitySprite* sprite = nullptr;
    if (edit && manager.IsSelectionShown())
        sprite = dynamic_cast<cEntitySprite*>(manager.GetSelectedEntity());
    // Editing needs a sprite; a new animated sprite needs a project.
    if ((edit && !sprite) || !GetProjectFile().IsLoaded())
        return;
    // Every way out below this line has to set the flag back to false, as the early return and the
    // end of the method do.
    uiHasKeyboard = true;
    const AnimationEditorRunner& editor = GetAnimationEditor();
    if (!editor) {
        wxMessageDialog info(this, "The animation editor is not part of this version of the editor.", "Info", wxOK);
        info.ShowModal();
        uiHasKeyboard = false;
        return;
    }
    std::vector<AnimationInfo> animations;
    if (sprite)
        animations = sprite->animations;
    // The sprite's own list is replaced further down, so cancelling the editor leaves it as it
    // was.
    const bool accepted = editor(this, m_mediaList, animations);
    // Only a set whose first animation has a frame is taken: a new sprite
    // shows that frame, and an edited sprite is never lost for want of one.
    const bool hasFrame = !animations.empty() && !animations.front().frames.empty();
    if (accepted && hasFrame) {
        UseEngine();
        bool made = false;
        // The lambda captures by reference because sprite and made are read again after it.
        ContainEngineStop([&] {
            if (!sprite) {
                const wxString first = animations.front().frames.front().image;
                sprite = manager.CreateSpriteEntity(ProjectSettings::width * 0.5f, ProjectSettings::height * 0.5f,
                                                    first.utf8_string());
                // Set for a new sprite alone, so that an edited one does not get a second item in
                // the scene list.
                made = sprite != nullptr;
            }
            if (!sprite)
                return;
            sprite->animations = animations;
            // The sprite goes on with the animation it played, unless the
            // edit took that one away.
            const int current = sprite->GetAnimationIndex();
            // If an edit cuts three animations to two, a sprite that played index 2 goes back to
            // 0, since 2 >= 2, while one that played index 1 keeps it.
            if (current < 0 || size_t(current) >= animations.size())
                sprite->SetAnimationIndex(0);
            // The frames are loaded after the list and the index are settled, and before playing
            // starts.
            sprite->LoadAnimationFrames();
            sprite->SetAnimationPlaying(true);
            sprite->PlayAnimation();
        });
        if (made && m_sceneList)
            m_sceneList->AddEntityItem(sprite, m_mediaList);
        EditorState::projectChanged = true;
    }
    // Reached after a cancelled edit as well as an accepted one.
    m_propertyPage->shownEntityChanged = true;
    uiHasKeyboard = false;
}

// ---- help ----

void MyFrame::OnUserGuide(wxCommandEvent&)
{
    // The result is dropped, so a failed launch is not reported from here.
    LaunchDocument(UserGuidePath());
}

void MyFrame::OnExampleProjects(wxCommandEvent&)
{
    LaunchDocument(ExampleProjectsFolder());
}
