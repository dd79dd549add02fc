// A save that fails, for whatever reason, says why and leaves the old data
// file exactly as it was, with no temporary file left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "editor/project/AtomicFileWriter.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectWriter.h"
#include "tests/editor/project/ProjectFixture.h"

namespace {

using projecttest::ProjectFixture;
using projecttest::ReadFileBytes;
using projecttest::WriteFileBytes;

// Serves twice: as project data that LoadData must accept in SetUp, and as the exact bytes the
// file must still hold after a failed save.
const std::string kOldData = "<entity><properties><name>the old file</name></properties></entity>";

// Runs body in a child process (so that limits and a dropped identity do not
// reach the test) and returns what it wrote to its pipe; ok tells whether it
// returned true.
std::string RunInChild(const std::function<bool(std::string&)>& body, bool dropPrivileges, bool& ok)
{
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "pipe";
        // Returns before ok is assigned. Callers start it at true and expect false, so a child
        // that never ran cannot pass for a failed save.
        return {};
    }
    // The child works on a copy of the test's memory. What body changes there is lost, so only the
    // bytes in the pipe and the exit status come back.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Groups and gid go before the uid, because after setuid the process no longer has the
        // right to change them. Tests already run by an ordinary user skip this block.
        if (dropPrivileges && geteuid() == 0) {
            // Root writes into read-only folders; an ordinary user does not.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
                // Status 3 is kept for a failed drop, apart from the 0 and 1 that carry body's
                // result, so the parent can tell them apart.
                _exit(3);
            }
        }
        std::string message;
        const bool result = body(message);
        (void)!write(channel[1], message.data(), message.size());
        // _exit ends the child here without running exit handlers or flushing output buffers
        // copied from the parent. Returning instead would carry on with the test in two processes.
        _exit(result ? 0 : 1);
    }
    // The parent has to close its own write end, or read would never report end of file and the
    // loop below would hang.
    close(channel[1]);
    std::string message;
    char buffer[512];
    ssize_t got = 0;
    // Drain the pipe before waiting: a child whose message overfilled the pipe would block in
    // write while the parent blocked in waitpid.
    while ((got = read(channel[0], buffer, sizeof(buffer))) > 0) {
        message.append(buffer, size_t(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child did not end normally";
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not drop privileges";
    // WEXITSTATUS means something only after a normal exit, so a child killed by a signal counts
    // as not ok.
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return message;
}

// Starts each test with the old project on disk and a different one in memory, so a save that did
// go through would show in the bytes.
class SaveFailure : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its old
        // file.
        ASSERT_TRUE(LoadData(kOldData));
        ProjectEntityRecord record;
        record.name = "the new file";
        // Long enough to push the formatted project well past the 4096-byte file limit that one of
        // the tests sets.
        record.text = std::string(20000, 'x');
        newProject.AddEntityRecord(record);
    }

    void ExpectOldFileIntact()
    {
        EXPECT_EQ(ReadFileBytes(dataPath), kOldData);
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/media")) {
            EXPECT_EQ(entry.path().filename(), "data.zntd") << "left behind: " << entry.path();
        }
    }

    cProjectFile newProject;
};

TEST_F(SaveFailure, ASuccessfulSaveReplacesTheFileAndKeepsItsPermissions)
{
    // A mode unlike the usual 0644 or 0600 of a newly created file, so a replacement that kept its
    // own default mode would be noticed.
    ASSERT_EQ(chmod(dataPath.c_str(), 0640), 0);
    // Starts non-empty to show that a successful save clears the message.
    std::string error = "stale";
    ASSERT_TRUE(WriteProjectFile(newProject, dataPath, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadFileBytes(dataPath), FormatProjectData(newProject));
    struct stat info {};
    ASSERT_EQ(stat(dataPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/media")) {
        EXPECT_EQ(entry.path().filename(), "data.zntd");
    }
}

TEST_F(SaveFailure, AReadOnlyFolderFailsWithTheReason)
{
    // The folders above must let the other user through.
    for (std::filesystem::path path = folder; path.string().size() >= zntest::TestRoot().size();
         path = path.parent_path()) {
        // Climbs until the path is shorter than the root. With root /tmp/r and folder /tmp/r/a/b
        // it opens b, a and r, then stops at /tmp.
        chmod(path.c_str(), 0755);
    }
    ASSERT_EQ(chmod(dataPath.c_str(), 0644), 0);
    // The folder can still be entered and listed, but no name can be created in it, which is what
    // the temporary file needs.
    ASSERT_EQ(chmod((folder + "/media").c_str(), 0555), 0);
    bool saved = true;
    const std::string error = RunInChild(
        [&](std::string& message) { return WriteProjectFile(newProject, dataPath, message); }, true, saved);
    // Give back write permission before the checks can fail; without it an ordinary user could not
    // delete what the folder holds.
    chmod((folder + "/media").c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("Could not save \"" + dataPath + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("could not create a temporary file"), std::string::npos) << error;
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    ExpectOldFileIntact();
}

// A full disk, for real: the process may not write past a few bytes.
TEST_F(SaveFailure, AWriteThatFailsLeavesTheOldFile)
{
    bool saved = true;
    const std::string error = RunInChild(
        [&](std::string& message) {
            // By default SIGXFSZ kills the process. When it is ignored, the write returns -1 with
            // EFBIG and the writer gets to report it.
            std::signal(SIGXFSZ, SIG_IGN);
            // A write that crosses the limit is cut short at 4096 bytes and the next one fails.
            // The limit applies to files, so the message still gets through the pipe.
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            return WriteProjectFile(newProject, dataPath, message);
        },
        false, saved);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("writing failed: File too large"), std::string::npos) << error;
    ExpectOldFileIntact();
}

// Each step of the save failing in turn.
struct InjectedFailure {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int step;  // 0 open, 1 write, 2 fsync, 3 close, 4 rename
    int error;
    const char* message;
};

// gtest finds this by argument type and uses it in its output; otherwise it would print the
// struct's raw bytes.
void PrintTo(const InjectedFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

// Shared by the five functions below, which take no other instructions. -1 matches no step, so
// every call goes through to the system.
int g_failStep = -1;
int g_failError = 0;
int g_writes = 0;

int FailingOpen(const char* path, int flags, mode_t mode)
{
    if (g_failStep == 0) {
        errno = g_failError;
        return -1;
    }
    return ::open(path, flags, mode);
}

ssize_t FailingWrite(int fd, const void* data, size_t size)
{
    // The failure comes after part of the data has gone out.
    if (g_failStep == 1 && g_writes++ > 0) {
        errno = g_failError;
        return -1;
    }
    // At most 100 bytes go out per call, so the caller must loop over short writes: 5000 bytes
    // take at least 50 calls.
    return ::write(fd, data, size < 100 ? size : 100);
}

int FailingFsync(int fd)
{
    if (g_failStep == 2) {
        errno = g_failError;
        return -1;
    }
    return ::fsync(fd);
}

int FailingClose(int fd)
{
    // Really closes the descriptor even when a failure is to be reported, so none leaks into later
    // cases.
    const int result = ::close(fd);
    if (g_failStep == 3) {
        errno = g_failError;
        return -1;
    }
    return result;
}

int FailingRename(const char* from, const char* to)
{
    if (g_failStep == 4) {
        errno = g_failError;
        return -1;
    }
    return ::rename(from, to);
}

// ProjectFixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SaveStepFailure : public ProjectFixture, public ::testing::WithParamInterface<InjectedFailure> {};

TEST_P(SaveStepFailure, ReportsTheStepAndKeepsTheOldFile)
{
    const InjectedFailure& failure = GetParam();
    WriteFileBytes(dataPath, kOldData);
    g_failStep = failure.step;
    g_failError = failure.error;
    g_writes = 0;
    const Scenewright::FileSystemCalls calls{&FailingOpen, &FailingWrite, &FailingFsync, &FailingClose,
                                             &FailingRename};
    std::string error;
    EXPECT_FALSE(Scenewright::WriteFileAtomically(dataPath, std::string(5000, 'n'), error, calls));
    EXPECT_NE(error.find(failure.message), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(failure.error)), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(dataPath), kOldData);
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/media")) {
        EXPECT_EQ(entry.path().filename(), "data.zntd") << "left behind: " << entry.path();
    }

    // The same calls without a failure save.
    g_failStep = -1;
    EXPECT_TRUE(Scenewright::WriteFileAtomically(dataPath, std::string(5000, 'n'), error, calls)) << error;
    EXPECT_EQ(ReadFileBytes(dataPath), std::string(5000, 'n'));
}

// Each case has its own errno, so the strerror check cannot be met by another step's reason.
INSTANTIATE_TEST_SUITE_P(
    EachStep, SaveStepFailure,
    ::testing::Values(InjectedFailure{"open", 0, EACCES, "could not create a temporary file"},
                      InjectedFailure{"write", 1, ENOSPC, "writing failed"},
                      InjectedFailure{"fsync", 2, EIO, "flushing to disk failed"},
                      InjectedFailure{"close", 3, EDQUOT, "closing the written file failed"},
                      InjectedFailure{"rename", 4, EXDEV, "replacing the old file failed"}),
    [](const ::testing::TestParamInfo<InjectedFailure>& info) { return std::string(info.param.name); });

TEST_F(SaveFailure, PathsThatCannotBeSavedTo)
{
    std::string error;
    EXPECT_FALSE(WriteProjectFile(newProject, folder + "/media", error));
    EXPECT_NE(error.find("a folder of that name is in the way"), std::string::npos) << error;
    // Here the project folder itself is missing. A save creates a missing media folder inside an
    // existing one, but not this whole chain.
    EXPECT_FALSE(WriteProjectFile(newProject, folder + "/no/such/media/data.zntd", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(WriteProjectFile(newProject, folder + "/", error));
    EXPECT_NE(error.find("names no file"), std::string::npos) << error;
    ExpectOldFileIntact();
}

// A new project has no media folder yet: the first save makes it.
TEST_F(SaveFailure, TheFirstSaveOfANewProjectMakesItsMediaFolder)
{
    const std::string newFolder = zntest::TestRoot() + "/projects/fresh";
    std::filesystem::create_directories(newFolder);
    std::string error;
    ASSERT_TRUE(WriteProjectFile(newProject, newFolder + "/media/data.zntd", error)) << error;
    cProjectFile loaded;
    // The test never creates fresh.znte; Load finds the data in the media folder beside that path.
    ASSERT_TRUE(loaded.Load(newFolder + "/fresh.znte"));
    ASSERT_EQ(loaded.GetEntityRecordCount(), 1u);
    EXPECT_EQ(loaded.GetEntityRecord(0).name, "the new file");
}

} // namespace
