#pragma once
// A project folder of the test's own, with a media folder, and the project
// settings at their new-project values.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "tests/support/PrivateEnvironment.h"

namespace projecttest {

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProjectSettings::Reset();
        EditorPreferences::autoSave = true;
        EditorPreferences::autoUpdate = false;
        folder = zntest::TestRoot() + "/projects/game";
        std::filesystem::create_directories(folder + "/media");
        projectPath = folder + "/game.znte";
        dataPath = folder + "/media/data.zntd";
    }

    /// Writes bytes as the data file and loads the project.
    bool LoadData(const std::string& bytes)
    {
        WriteFileBytes(dataPath, bytes);
        return project.Load(projectPath);
    }

    /// Loads a data file holding one entity with the given properties.
    const ProjectEntityRecord& LoadEntity(const std::string& properties)
    {
        EXPECT_TRUE(LoadData("<entity><properties>" + properties + "</properties></entity>"));
        EXPECT_EQ(project.GetEntityRecordCount(), 1u);
        return project.GetEntityRecord(0);
    }

    std::string folder;
    std::string projectPath;
    std::string dataPath;
    cProjectFile project;
};

} // namespace projecttest
