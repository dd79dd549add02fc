// The file commands: Open and the road that brings the window in line with a
// project just read, New, Save, Save As and Export Data. Every save goes
// through the project writer (editor/ProjectFileSaver.h).

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include "editor/EditorConfig.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/ProgressBar.h"
#include "editor/ProjectFileSaver.h"
#include "editor/ResolutionEntry.h"
#include "editor/SceneManagerSeam.h"
#include "editor/media/MediaList.h"
#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/GLCanvas.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneProblems.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

const char* const kProjectWildcard = "Scenewright Project (*.znte)|*.znte";
const char* const kDataWildcard = "Scenewright Data File (*.zntd)|*.zntd";
const char* const kProjectKey = "Project";

// The folder the Open dialog starts in: the last project's, else the
// projects folder, else none.
wxString OpenStartFolder()
{
    wxString last;
    if (EditorConfig::Read(kProjectKey, last)) {
        const int slash = last.Find('/', true);
        const wxString folder = (slash == wxNOT_FOUND ? wxString() : last.Left(size_t(slash))) + "/";
        if (folder.length() > 1 && wxDirExists(folder))
            return folder;
    }
    if (wxDirExists(EditorState::projectsFolder))
        return EditorState::projectsFolder;
    return wxString();
}

// The path the dialog ended with. GTK's dialog reports its path only once
// it has been on screen; a path given to it without showing it is read
// back from its folder and file name.
wxString ChosenPath(const wxFileDialog& dialog)
{
    const wxString path = dialog.GetPath();
    if (!path.empty() || dialog.GetFilename().empty())
        return path;
    return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

// A chosen path that does not contain the extension gets it.
wxString WithExtension(const wxString& path, const wxString& extension)
{
    return path.Contains(extension) ? path : path + extension;
}

// The grey the canvas shows while a project is being replaced.
void GreyCanvas()
{
    cSceneManagerSeam& manager = SceneManager();
    ContainEngineStop([&] {
        const std::uint32_t grey = E::MakeColor(128, 128, 128);
        E::DrawBox(-10000, -10000, float(manager.GetShownWidth()) + 10000, float(manager.GetShownHeight()) + 10000,
                   grey, grey, grey, grey, 1);
        E::StepFrame();
    });
}

// Copies every file and folder under `from` into `to` (made when missing),
// leaving out the data file, which the save writes itself.
bool CopyMediaFolder(const wxString& from, const wxString& to, wxString& failure)
{
    if (!wxFileName::Mkdir(to, 0777, wxPATH_MKDIR_FULL)) {
        failure = "Could not make the folder \"" + to + "\".";
        return false;
    }
    wxDir dir(from);
    if (!dir.IsOpened())
        return true;  // a project without media
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        const wxString source = from + "/" + name;
        const wxString target = to + "/" + name;
        if (wxDirExists(source)) {
            if (!CopyMediaFolder(source, target, failure))
                return false;
        } else if (name != "data.zntd" && !wxCopyFile(source, target, true)) {
            failure = "Could not copy \"" + source + "\" to \"" + target + "\".";
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- Open ----

void MyFrame::OnOpen(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Open Project"), OpenStartFolder(), wxString(), kProjectWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.CentreOnParent(wxBOTH);
    uiHasKeyboard = true;
    const wxString path = dialog.ShowModal() == wxID_OK ? ChosenPath(dialog) : wxString();
    uiHasKeyboard = false;
    noProjectChosen = true;
    if (path.length() >= 2 && MayReplaceProject())
        OpenProjectPath(path);
    // A project that stays open after a refusal is still the chosen one.
    if (GetProjectFile().IsLoaded())
        noProjectChosen = false;
    uiHasKeyboard = false;
}

bool MyFrame::MayReplaceProject()
{
    if (!GetProjectFile().IsLoaded() || !EditorState::projectChanged)
        return true;
    uiHasKeyboard = true;
    wxMessageDialog question(this, "Do you want to save the open project before it is closed?", "Confirm",
                             wxYES_NO | wxCANCEL);
    const int answer = question.ShowModal();
    uiHasKeyboard = false;
    if (answer == wxID_NO)
        return true;
    if (answer != wxID_YES)
        return false;
    return SaveOpenProject();
}

bool MyFrame::WaitForEngine()
{
    if (!m_canvas)
        return false;
    // The engine starts on the canvas's first paint.
    for (int i = 0; i < 400 && !m_canvas->IsEngineRunning(); ++i) {
        m_canvas->Refresh(false);
        m_canvas->Update();
        wxYield();
        if (!m_canvas->IsEngineRunning())
            wxMilliSleep(5);
    }
    return UseEngine();
}

bool MyFrame::OpenProjectPath(const wxString& path)
{
    noProjectChosen = true;
    if (!WaitForEngine()) {
        wxMessageDialog refusal(this, "The scene view could not start the engine, so no project can be opened.",
                                "Error", wxOK | wxICON_ERROR);
        refusal.ShowModal();
        return false;
    }
    ResetProjectDefaults();
    noProjectChosen = false;
    EditorConfig::Write(kProjectKey, path);

    cSceneManager& manager = GetSceneManager();
    manager.Clear();
    GreyCanvas();
    if (m_canvas)
        m_canvas->ResetView();

    // Problems the project holds are told once, when it is open.
    std::vector<std::string> problems;
    SetSceneProblemHandler([&problems](const std::string& message) { problems.push_back(message); });
    const bool read = manager.OpenProjectFile(path.utf8_string());
    cProjectFile& project = GetProjectFile();
    if (!read) {
        SetSceneProblemHandler(nullptr);
        noProjectChosen = true;
        SetTitle("Zintrake Scenewright");
        wxMessageDialog failure(this,
                                "The project \"" + path + "\" could not be opened:\n\n" +
                                    wxString::FromUTF8(project.GetLoadError()),
                                "Error", wxOK | wxICON_ERROR);
        failure.ShowModal();
        return false;
    }

    m_mediaList->SetProjectFolder(wxString::FromUTF8(project.GetProjectFolder()), m_projectName);
    m_mediaList->RefreshMediaTree();

    auto* progress = new cProgressBar("Please wait...", this, static_cast<std::uint32_t>(2 * project.GetEntityRecordCount()));
    EditorState::progressDialog = progress;
    progress->SetSize(wxSize(600, 100));

    // The project's own resolutions follow the presets; those of a project
    // opened before go with it.
    std::erase_if(ProjectResolutions, [](const ResolutionEntry& entry) { return entry.custom != 0; });
    for (const Scenewright::ResolutionSize& size :
         Scenewright::ParseCustomResolutions(ProjectSettings::customResolutions)) {
        ResolutionEntry entry(size.width, size.height, wxString());
        entry.custom = 1;
        ProjectResolutions.push_back(entry);
    }

    UseEngine();
    GreyCanvas();
    progress->Advance("Loading scenes");
    ContainEngineStop([&] { manager.CreateEntitiesFromProject(); });
    progress->Advance("Preparing project");
    ApplyLoadedProject();
    SelectScene(0);
    UpdateGridMenuLabel();
    progress->Advance("Syncing");
    progress->Advance("Finished");
    EditorState::progressDialog = nullptr;
    delete progress;
    SetSceneProblemHandler(nullptr);
    // A project just read holds nothing unsaved: closing it at once asks no
    // question.
    EditorState::projectChanged = false;

    wxString notes;
    if (!project.GetLoadWarning().empty())
        notes += wxString::FromUTF8(project.GetLoadWarning()) + "\n";
    for (const std::string& problem : problems)
        notes += wxString::FromUTF8(problem) + "\n";
    if (!notes.empty()) {
        wxMessageDialog warning(this, "The project opened, but some of it could not be loaded:\n\n" + notes,
                                "Warning", wxOK | wxICON_WARNING);
        warning.ShowModal();
    }
    return true;
}

void MyFrame::ApplyLoadedProject()
{
    cSceneManager& manager = GetSceneManager();
    auto step = [](const char* message) {
        if (EditorState::progressDialog)
            EditorState::progressDialog->Advance(message);
    };
    step("Setting base scene");
    manager.InitBaseResolution();
    step("Setting scene");
    ContainEngineStop([&] { manager.SetCurrentScene(0); });
    step("Refresh scene list");
    step("Update scene select");
    UpdateSceneSelect();
    step("Update resolution select");
    UpdateResolutionSelect();
    step("Update resolution toolbar");
    SetTitle("Zintrake Scenewright - " + wxString::FromUTF8(GetProjectFile().GetProjectName()));
    RefillResolutionChoice();
    step("Update entity resolutions");
    manager.ApplyProjectResolutions();
    m_orientationChoice->SetSelection(OrientationMode(wxString::FromUTF8(ProjectSettings::orientation)));
}

// ---- New ----

void MyFrame::OnNewProject(wxCommandEvent&)
{
    CreateNewProject();
}

void MyFrame::CreateNewProject()
{
    wxFileDialog dialog(this, _("New Project"), EditorState::projectsFolder, wxString(), kProjectWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.CentreOnParent(wxBOTH);
    uiHasKeyboard = true;
    const bool chosen = dialog.ShowModal() == wxID_OK;
    uiHasKeyboard = false;
    if (!chosen || ChosenPath(dialog).length() < 2 || !MayReplaceProject())
        return;
    const wxString path = WithExtension(ChosenPath(dialog), ".znte");
    wxString failure;
    if (!WriteNewProject(path, failure)) {
        wxMessageDialog error(this, "The project could not be made:\n\n" + failure, "Error", wxOK | wxICON_ERROR);
        error.ShowModal();
        return;
    }
    OpenProjectPath(path);
}

bool MyFrame::WriteNewProject(const wxString& path, wxString& failure)
{
    const wxFileName file(path);
    const wxString media = file.GetPath() + "/media";
    // A project's data is never replaced by a new, empty one.
    if (wxFileExists(media + "/data.zntd")) {
        failure = "The folder \"" + file.GetPath() + "\" already holds a project.";
        return false;
    }
    if (!wxFileName::Mkdir(media, 0777, wxPATH_MKDIR_FULL)) {
        failure = "Could not make the folder \"" + media + "\".";
        return false;
    }
    if (!wxFileExists(path)) {
        wxFileOutputStream projectFile(path);
        if (!projectFile.IsOk()) {
            failure = "Could not write \"" + path + "\".";
            return false;
        }
    }
    // Without a data file the project opens with the defaults of a new
    // project and one empty scene; its first save writes the file.
    return true;
}

// ---- Save, Save As, Export Data ----

void MyFrame::OnSaveProject(wxCommandEvent&)
{
    if (GetProjectFile().IsLoaded())
        SaveOpenProject();
}

bool MyFrame::SaveOpenProject()
{
    wxString failure;
    cProjectSaver& saver = GetProjectSaver();
    bool saved = false;
    ContainEngineStop([&] { saved = saver.SaveProject(failure); });
    if (!saved) {
        wxMessageDialog error(this, "The project could not be saved:\n\n" + failure, "Error", wxOK | wxICON_ERROR);
        error.ShowModal();
        return false;
    }
    if (auto* fileSaver = dynamic_cast<cProjectFileSaver*>(&saver); fileSaver && !fileSaver->GetLastNotes().empty()) {
        wxMessageDialog notes(this, fileSaver->GetLastNotes(), "Info", wxOK | wxICON_INFORMATION);
        notes.ShowModal();
    }
    return true;
}

bool MyFrame::ConfirmReplace(const wxString& chosen, const wxString& completed)
{
    // The dialog asked about the name it was given; a name completed here
    // is asked about here.
    if (completed == chosen || !wxFileExists(completed))
        return true;
    wxMessageDialog question(this, completed + " already exists.\nDo you want to replace it?", "Confirm",
                             wxYES_NO | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

void MyFrame::OnSaveAs(wxCommandEvent&)
{
    if (!GetProjectFile().IsLoaded())
        return;
    wxFileDialog dialog(this, _("Save Project As"), wxString(), wxString(), kProjectWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.CentreOnParent(wxBOTH);
    uiHasKeyboard = true;
    const bool chosen = dialog.ShowModal() == wxID_OK;
    uiHasKeyboard = false;
    if (!chosen)
        return;
    const wxString path = WithExtension(ChosenPath(dialog), ".znte");
    if (!ConfirmReplace(ChosenPath(dialog), path))
        return;

    // A copy of the project under the new name: its media come along, the
    // project open in the editor stays the one it was.
    cProjectFile copy = GetProjectFile();
    copy.SetProjectFilePath(path.utf8_string());
    const wxString fromMedia = wxString::FromUTF8(GetProjectFile().GetMediaFolder());
    const wxString toMedia = wxString::FromUTF8(copy.GetMediaFolder());
    wxString failure;
    bool saved = wxFileName(fromMedia).SameAs(wxFileName(toMedia)) || CopyMediaFolder(fromMedia, toMedia, failure);
    if (saved && !wxFileExists(path)) {
        wxFileOutputStream projectFile(path);
        if (!projectFile.IsOk()) {
            failure = "Could not write \"" + path + "\".";
            saved = false;
        }
    }
    if (saved) {
        std::string error;
        ContainEngineStop([&] { saved = WriteEditorProject(GetSceneManager(), copy.GetDataFilePath(), error); });
        failure = wxString::FromUTF8(error);
    }
    if (!saved) {
        wxMessageDialog error(this, "The project could not be saved as \"" + path + "\":\n\n" + failure, "Error",
                              wxOK | wxICON_ERROR);
        error.ShowModal();
    }
}

void MyFrame::OnExportData(wxCommandEvent&)
{
    if (!GetProjectFile().IsLoaded())
        return;
    wxFileDialog dialog(this, _("Export Data File"), wxString(), wxString(), kDataWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.CentreOnParent(wxBOTH);
    uiHasKeyboard = true;
    const bool chosen = dialog.ShowModal() == wxID_OK;
    uiHasKeyboard = false;
    if (!chosen)
        return;
    const wxString path = WithExtension(ChosenPath(dialog), ".zntd");
    if (!ConfirmReplace(ChosenPath(dialog), path))
        return;
    // The project as it stands in the editor, unsaved changes included.
    std::string error;
    bool written = false;
    ContainEngineStop([&] { written = WriteEditorProject(GetSceneManager(), path.utf8_string(), error); });
    if (!written) {
        wxMessageDialog failure(this, "The data could not be exported:\n\n" + wxString::FromUTF8(error), "Error",
                                wxOK | wxICON_ERROR);
        failure.ShowModal();
    }
}
