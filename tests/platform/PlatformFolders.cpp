/*
 * Gives file and folder tests a known starting state on a real disk. SetUp rebuilds the read and
 * scratch folders, removes the old write folders, points the engine at a made-up executable and
 * then has it create its write path. The engine's callbacks append to two lists shared by the
 * whole process, which the Take functions empty and LastError and NoErrors only look at. TearDown
 * unhooks the callbacks and returns to the directory the test started in.
 */
#include "tests/platform/PlatformFolders.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/EngineCommands.h"
#include "engine/platform/linux/SystemFolders.h"
#include "tests/support/PrivateEnvironment.h"

namespace zntest {
namespace {

std::vector<std::string> errors;
std::vector<std::string> warnings;

// The text is copied into the list, so the engine's pointer need not outlive the call; a null
// becomes "(null)" and still counts as a message.
void OnError(const char* text) { errors.push_back(text ? text : "(null)"); }
void OnWarning(const char* text) { warnings.push_back(text ? text : "(null)"); }

namespace fs = std::filesystem;

}  // namespace

void PlatformFolders::SetUp()
{
    const std::string root = TestRoot();
    // With an empty root the paths below would begin at "/app" and "/scratch", so this has to stop
    // SetUp before the first remove_all.
    ASSERT_FALSE(root.empty());
    startDirectory = fs::current_path().string();
    fs::remove_all(root + "/app");
    fs::remove_all(root + "/scratch");
    fs::remove_all(root + "/home/.local/share/ZNTApps");
    fs::create_directories(root + "/app");
    fs::create_directories(root + "/scratch");
    SystemFolders::OverrideExecutablePath(root + "/app/My Game.exe");

    EngineCommands::SetErrorReportMode(1);
    EngineCommands::SetErrorCallback(&OnError);
    EngineCommands::SetWarningCallback(&OnWarning);
    // Cleared before the delete commands below, so a message from those or from creating the write
    // path stays visible to the test.
    errors.clear();
    warnings.clear();

    EngineCommands::DeleteAllFiles();
    EngineCommands::DeleteAllZips();
    EngineCommands::appName.Clear();
    EngineCommands::companyName.Clear();
    EngineCommands::currentFolder.Clear();
    // Runs last, once the executable path is replaced and the names left by an earlier test are
    // gone.
    EngineCommands::PlatformCreateWritePath();
}

void PlatformFolders::TearDown()
{
    EngineCommands::DeleteAllFiles();
    EngineCommands::DeleteAllZips();
    EngineCommands::SetErrorCallback(nullptr);
    EngineCommands::SetWarningCallback(nullptr);
    SystemFolders::OverrideExecutablePath("");
    fs::current_path(startDirectory);
}

std::string PlatformFolders::ReadFolder() const
{
    return TestRoot() + "/app/";
}

std::string PlatformFolders::WriteFolder() const
{
    return TestRoot() + "/home/.local/share/ZNTApps/MyGame/";
}

std::string PlatformFolders::Scratch() const
{
    return TestRoot() + "/scratch";
}

void PlatformFolders::PutFile(const std::string& fullPath, const std::string& bytes)
{
    // Missing parent folders are created, so a test can name a deep path at once.
    fs::create_directories(fs::path(fullPath).parent_path());
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string PlatformFolders::FileBytes(const std::string& fullPath)
{
    // A file that can't be opened yields an empty string, the same as an empty file; use IsFile to
    // tell them apart.
    std::ifstream in(fullPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool PlatformFolders::IsFile(const std::string& fullPath)
{
    return fs::is_regular_file(fullPath);
}

bool PlatformFolders::IsFolder(const std::string& fullPath)
{
    return fs::is_directory(fullPath);
}

std::string PlatformFolders::Take(char* text)
{
    // Null fails the test but still returns a string, so the caller's later checks can run.
    if (!text) {
        ADD_FAILURE() << "a command returned null instead of a text";
        return std::string();
    }
    std::string copy(text);
    // The text must come from new[] and must not be used by the caller afterwards.
    delete[] text;
    return copy;
}

std::vector<std::string> PlatformFolders::TakeErrors()
{
    std::vector<std::string> taken;
    // Swapping with an empty list returns the messages and resets the record in one step.
    taken.swap(errors);
    return taken;
}

std::vector<std::string> PlatformFolders::TakeWarnings()
{
    std::vector<std::string> taken;
    taken.swap(warnings);
    return taken;
}

std::string PlatformFolders::LastError() const
{
    return errors.empty() ? std::string() : errors.back();
}

bool PlatformFolders::NoErrors() const
{
    return errors.empty();
}

}  // namespace zntest
