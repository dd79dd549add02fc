#pragma once
// The open project: its folder and name, and the settings and entity records
// read from its data file "<folder>/media/data.zntd". One process-wide
// instance (GetProjectFile); a copy owns copies of the records, so it stays
// valid whatever the instance loads next.

#include <string>
#include <string_view>
#include <vector>

#include "editor/project/ProjectEntityRecord.h"
#include "editor/project/ProjectFileLoad.h"

class cProjectFile : public Scenewright::cProjectFileLoad {
public:
    cProjectFile();

    /// Opens the project whose ".znte" file is at projectFilePath (only the
    /// path is used): keeps the folder and name and reads the data file into
    /// the project settings and the records. A project without a data file
    /// opens empty. False, with GetLoadError, when the data file exists but
    /// cannot be read whole; the project then does not count as loaded, so
    /// nothing is saved over a file that was never read.
    bool Load(const std::string& projectFilePath) override;
    /// The same with the data file's bytes already in memory (a template,
    /// a file received some other way).
    bool LoadBytes(const std::string& projectFilePath, std::string_view dataBytes);
    /// Deletes every record; empties the folder, the name and the loaded flag.
    void Reset();

    bool IsLoaded() const { return loaded; }
    std::string GetProjectFolder() const { return projectFolder; }
    std::string GetProjectName() const { return projectName; }
    /// The folder followed by "/media/".
    std::string GetMediaFolder() const;
    /// The folder followed by "/media/data.zntd".
    std::string GetDataFilePath() const;
    /// The engine's raw path of a media file: "raw:" + folder + "/media/" +
    /// name, with the name's backslashes turned to '/'.
    std::string MakeMediaPath(std::string_view mediaName) const;

    /// Why the last Load returned false.
    const std::string& GetLoadError() const { return loadError; }
    /// What the last Load skipped in a damaged file; empty normally.
    const std::string& GetLoadWarning() const { return loadWarning; }

    /// Takes the folder and the name from a ".znte" path without reading
    /// anything (a project saved under a new name).
    void SetProjectFilePath(const std::string& projectFilePath);
    /// Replaces the records (the project as the editor holds it, to save).
    void SetEntityRecords(std::vector<ProjectEntityRecord> newRecords);
    void AddEntityRecord(ProjectEntityRecord record);

protected:
    bool OnSettingValue(std::string_view key) override;

private:
    /// What every load ends with: the base resolution and orientation.
    void FinishLoad(const std::string& warning);

    std::string projectFolder;
    std::string projectName;
    bool loaded = false;
    std::string loadError;
    std::string loadWarning;
};

/// The process-wide project, made on first use.
cProjectFile& GetProjectFile();
