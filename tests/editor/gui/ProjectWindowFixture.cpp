/*
 * Puts a project on disk below the test root, opens it by sending the main window its Open
 * command, and then gives tests access to the loaded scene and data file. SetUp has to succeed
 * first, since it stores the canvas and waits for the engine. OpenExample joins CopyExample and
 * OpenThroughMenu, while WriteProject only writes files and leaves the opening to the caller.
 */
#include "tests/editor/gui/ProjectWindowFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/filedlg.h>

#include "editor/project/ProjectFile.h"
#include "editor/scene/GLCanvas.h"
#include "editor/scene/SceneManager.h"
#include "tests/support/PrivateEnvironment.h"

namespace zntest {

void ProjectWindowTest::SetUp()
{
    MainWindowTest::SetUp();
    ASSERT_TRUE(frame());
    canvas = frame()->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    // The wait ends after 400 rounds, so an engine that never starts fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 400 && !canvas->IsEngineRunning(); ++i)
        Pump(5);
    ASSERT_TRUE(canvas->IsEngineRunning()) << "the first paint did not start the engine";
}

std::string ProjectWindowTest::CopyExample(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path target = fs::path(TestRoot()) / folder;
    // fs::copy throws on files that already exist, so a second copy into the same folder needs the
    // old one removed.
    fs::remove_all(target);
    fs::copy(fs::path(ZNT_EDITOR_BIN_DIR) / "projects" / "Harbour", target, fs::copy_options::recursive);
    // The project file takes the last part of the folder's name: "a/Quay" gives "Quay.znte", while
    // "Harbour" needs no rename.
    const fs::path project = target / (fs::path(folder).filename().string() + ".znte");
    if (!fs::exists(project))
        fs::rename(target / "Harbour.znte", project);
    return project.string();
}

void ProjectWindowTest::OpenThroughMenu(const std::string& path)
{
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    wxTEST_DIALOG(frame()->GetEventHandler()->ProcessEvent(open),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    Pump(20);
}

std::string ProjectWindowTest::OpenExample()
{
    const std::string path = CopyExample();
    OpenThroughMenu(path);
    return path;
}

std::string ProjectWindowTest::WriteProject(const std::string& folder, const std::string& data)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(TestRoot()) / folder;
    fs::create_directories(root / "media");
    const fs::path project = root / (fs::path(folder).filename().string() + ".znte");
    // The project file stays empty; only data.zntd receives the text.
    std::ofstream(project, std::ios::binary).flush();
    std::ofstream(root / "media" / "data.zntd", std::ios::binary) << data;
    return project.string();
}

void ProjectWindowTest::RunFrames(int milliseconds)
{
    // Rounds up to whole steps of 20: 50 pumps three times, 0 not at all.
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 20)
        Pump(20);
}

std::string ProjectWindowTest::DataFile() const
{
    return GetProjectFile().GetDataFilePath();
}

std::string ProjectWindowTest::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    // A missing file gives an empty string, just as an empty one does.
    bytes << in.rdbuf();
    return bytes.str();
}

void ProjectWindowTest::Command(int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame());
    frame()->GetEventHandler()->ProcessEvent(command);
}

cEntity* ProjectWindowTest::Named(const std::string& name)
{
    // The first match wins, and the scene keeps ownership of the returned entity.
    if (const SceneInfo* scene = model().GetCurrentScene())
        for (const auto& entity : scene->entities)
            if (entity->GetName() == name)
                return entity.get();
    return nullptr;
}

cSceneManager& ProjectWindowTest::model()
{
    return GetSceneManager();
}

}  // namespace zntest
