/*
 * Saves the open project by turning the scene manager's contents into records and settings and
 * handing them to the project writer. SaveProject adds the check for an open project, the failure
 * text and the unsaved-changes flag.
 */
#include "editor/ProjectFileSaver.h"

#include "editor/EditorState.h"
#include "editor/ProjectRecords.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectWriter.h"
#include "editor/scene/SceneManager.h"

bool WriteEditorProject(cSceneManager& manager, const std::string& dataPath, std::string& error, std::string* notes)
{
    // A copy of the project object, so the records read at open stay as
    // they were whatever is saved where.
    cProjectFile project = GetProjectFile();
    // This fills the process-wide ProjectSettings, not the copy, so it has to come before the
    // write for the file to carry current scene values.
    ProjectRecords::StoreSceneSettings(manager);
    project.SetEntityRecords(ProjectRecords::FromScenes(manager, project.GetMediaFolder()));
    return WriteProjectFile(project, dataPath, error, notes);
}

cProjectFileSaver::cProjectFileSaver() : m_manager(GetSceneManager()) {}

cProjectFileSaver::cProjectFileSaver(cSceneManager& manager) : m_manager(manager) {}

bool cProjectFileSaver::HasOpenProject() const
{
    return GetProjectFile().IsLoaded();
}

bool cProjectFileSaver::SaveProject(wxString& failure)
{
    // Cleared first, so a failed save does not leave an earlier save's notes.
    m_notes.clear();
    if (!HasOpenProject()) {
        failure = "No project is open.";
        return false;
    }
    std::string error;
    std::string notes;
    if (!WriteEditorProject(m_manager, GetProjectFile().GetDataFilePath(), error, &notes)) {
        failure = wxString::FromUTF8(error);
        return false;
    }
    m_notes = wxString::FromUTF8(notes);
    EditorState::projectChanged = false;
    return true;
}
