#pragma once
// A fixture for the file and folder tests: the read folder is a temporary
// folder (the executable is said to live there, named "My Game.exe"), the
// write folder lies under the private XDG_DATA_HOME of the test process,
// and engine errors and warnings are collected instead of stopping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8String.h"

namespace zntest {

class PlatformFolders : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string ReadFolder() const;   // with trailing '/'
    std::string WriteFolder() const;  // with trailing '/'
    // A private scratch folder outside both (still inside the test HOME).
    std::string Scratch() const;

    static void PutFile(const std::string& fullPath, const std::string& bytes);
    static std::string FileBytes(const std::string& fullPath);
    static bool IsFile(const std::string& fullPath);
    static bool IsFolder(const std::string& fullPath);

    // Takes a new text returned by a command and frees it.
    static std::string Take(char* text);

    // Messages reported since the last call (or since SetUp).
    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeWarnings();
    std::string LastError() const;
    bool NoErrors() const;

private:
    std::string startDirectory;  // restored after a test that changes it
};

}  // namespace zntest
