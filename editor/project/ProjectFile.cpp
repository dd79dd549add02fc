/*
 * Loads a project's data file into entity records and settings, and derives the project's paths.
 * Both loads follow one order: Reset, then SetProjectFilePath, then the parse, then FinishLoad,
 * which needs the width and height the parse may have set. Settings are written through the
 * pointers of the key table, outside this object, so Reset does not touch them.
 */
#include "editor/project/ProjectFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "editor/project/FileText.h"
#include "editor/project/NumberText.h"
#include "editor/project/ProjectSettings.h"
#include "editor/project/SettingKeys.h"

namespace {

std::string WithForwardSlashes(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

} // namespace

cProjectFile::cProjectFile()
{
    Reset();
}

void cProjectFile::Reset()
{
    records.clear();
    projectFolder.clear();
    projectName.clear();
    loaded = false;
    loadError.clear();
    loadWarning.clear();
}

// For "games\demo\demo.znte" the folder becomes "games/demo" and the name "demo". The folder is
// kept without a trailing slash, as the path getters add their own.
void cProjectFile::SetProjectFilePath(const std::string& projectFilePath)
{
    const std::string path = WithForwardSlashes(projectFilePath);
    const size_t slash = path.rfind('/');
    // A bare file name lies in the current folder.
    projectFolder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name is the file name without ".znte".
    projectName = fileName.size() >= 5 ? fileName.substr(0, fileName.size() - 5) : fileName;
}

bool cProjectFile::Load(const std::string& projectFilePath)
{
    Reset();
    SetProjectFilePath(projectFilePath);
    const std::string dataPath = GetDataFilePath();
    struct stat info {};
    // A project without a data file loads as an empty one. Any other stat failure goes on to
    // ParseFile, which reports the reason.
    const bool missing = stat(dataPath.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
    if (!missing && !ParseFile(dataPath)) {
        loadError = GetParseError();
        records.clear();
        return false;
    }
    // With no file nothing was parsed, so GetParseWarning could still hold the message of an
    // earlier load.
    FinishLoad(missing ? std::string() : GetParseWarning());
    return true;
}

bool cProjectFile::LoadBytes(const std::string& projectFilePath, std::string_view dataBytes)
{
    Reset();
    SetProjectFilePath(projectFilePath);
    if (!ParseBytes(dataBytes)) {
        loadError = GetParseError();
        records.clear();
        return false;
    }
    FinishLoad(GetParseWarning());
    return true;
}

void cProjectFile::FinishLoad(const std::string& warning)
{
    loadWarning = warning;
    loaded = true;
    // One zero side replaces both, so a width of 800 with no height gives 640 by 960. This has to
    // come before the base size and orientation are taken from them; a square counts as
    // "Landscape".
    if (ProjectSettings::width == 0.0f || ProjectSettings::height == 0.0f) {
        ProjectSettings::width = 640.0f;
        ProjectSettings::height = 960.0f;
    }
    ProjectSettings::baseWidth = ProjectSettings::width;
    ProjectSettings::baseHeight = ProjectSettings::height;
    ProjectSettings::orientation = ProjectSettings::height > ProjectSettings::width ? "Portrait" : "Landscape";
}

std::string cProjectFile::GetMediaFolder() const
{
    return projectFolder + "/media/";
}

std::string cProjectFile::GetDataFilePath() const
{
    return projectFolder + "/media/data.zntd";
}

// With the folder "games/demo", "ui\a.png" gives "raw:games/demo/media/ui/a.png".
std::string cProjectFile::MakeMediaPath(std::string_view mediaName) const
{
    return "raw:" + projectFolder + "/media/" + WithForwardSlashes(mediaName);
}

void cProjectFile::SetEntityRecords(std::vector<ProjectEntityRecord> newRecords)
{
    records = std::move(newRecords);
}

void cProjectFile::AddEntityRecord(ProjectEntityRecord record)
{
    records.push_back(std::move(record));
}

// Returns false for an unknown key before reading anything, so the element is still there for the
// caller to skip. On true, ReadText has consumed the closing tag as well.
bool cProjectFile::OnSettingValue(std::string_view key)
{
    const Scenewright::SettingKey* setting = Scenewright::FindSettingKey(key);
    if (!setting) {
        return false;
    }
    std::string value;
    ReadText(value);
    switch (setting->kind) {
    // Parsed as an integer first, so "640.7" is stored as 640.0.
    case Scenewright::SettingKind::IntegerAsReal:
        *setting->real = float(Scenewright::ParseInteger(value));
        break;
    case Scenewright::SettingKind::Integer:
        *setting->integer = Scenewright::ParseInteger(value);
        break;
    // Any non-zero integer sets the flag; text without leading digits, such as "yes", reads as 0
    // and clears it.
    case Scenewright::SettingKind::Flag:
        *setting->flag = Scenewright::ParseInteger(value) != 0;
        break;
    case Scenewright::SettingKind::Text:
        Scenewright::MakeValueUtf8(value);
        *setting->text = std::move(value);
        break;
    }
    return true;
}

cProjectFile& GetProjectFile()
{
    // Built on the first call; every caller then shares this one project.
    static cProjectFile project;
    return project;
}
