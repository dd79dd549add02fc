/*
 * Starts real programs through the engine's process commands and checks how arguments are split,
 * how a child's end is noticed and how a failed start is reported. RunApp gives the process ID
 * that GetAppRunning and TerminateApp take, and cChildProcesses tells how many children are still
 * remembered. Results are read from /proc, from files the programs write and from the warnings in
 * DesktopReports.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/EngineCommands.h"
#include "engine/platform/ChildProcesses.h"
#include "DesktopReports.h"

namespace {

// mkdtemp replaces the six X's in place, so the pattern string itself becomes the folder's path.
std::string MakeTempFolder(const char* stem)
{
    std::string pattern = ::testing::TempDir() + stem + "XXXXXX";
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return pattern;
}

// The temporary stream closes at the end of its statement. That matters because Linux refuses to
// execute a file that is still open for writing.
void WriteExecutable(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
    chmod(path.c_str(), 0755);
}

// A file that is missing gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Waits (up to ten seconds) for a started program to end.
bool WaitUntilEnded(int processID)
{
    for (int i = 0; i < 1000; ++i) {
        if (!EngineCommands::GetAppRunning(processID))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A zombie keeps its /proc entry until its parent waits for it, so a missing entry shows that the
// child was reaped and not merely that it ended.
bool ProcessEntryExists(int processID)
{
    struct stat info;
    return stat(("/proc/" + std::to_string(processID)).c_str(), &info) == 0;
}

class ProcessCommands : public ::testing::Test {
protected:
    DesktopReports reports;
};

TEST_F(ProcessCommands, PathWithSpacesGetsEachArgumentUnchangedAndNoShell)
{
    const std::string folder = MakeTempFolder("run app ");
    const std::string program = folder + "/print args";
    // The program writes one argument per line next to itself.
    WriteExecutable(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");

    // Only double quotes group words, and a backslash keeps a quote as text. Single quotes,
    // backticks, $(id) and * arrive as plain characters because no shell sees them.
    const int processID =
        EngineCommands::RunApp(("raw:" + program).c_str(), "one \"two words\" $(id) ';' `x` a\\\"b *");
    ASSERT_GT(processID, 0);
    ASSERT_TRUE(WaitUntilEnded(processID));
    EXPECT_EQ(ReadAll(folder + "/args.txt"), program + "\none\ntwo words\n$(id)\n';'\n`x`\na\"b\n*\n");
    EXPECT_TRUE(DesktopReports::Warnings().empty());
}

TEST_F(ProcessCommands, RunningUntilTerminatedThenReaped)
{
    const int processID = EngineCommands::RunApp("/bin/sleep", "30");
    ASSERT_GT(processID, 0);
    EXPECT_EQ(EngineCommands::GetAppRunning(processID), 1);
    EngineCommands::TerminateApp(processID);
    EXPECT_EQ(EngineCommands::GetAppRunning(processID), 0);
    // Reaped: no zombie left behind.
    EXPECT_FALSE(ProcessEntryExists(processID));
    EXPECT_EQ(cChildProcesses::RememberedCount(), 0);
}

TEST_F(ProcessCommands, EndedChildrenAreReapedWithoutBeingAsked)
{
    const int first = EngineCommands::RunApp("/bin/true", "");
    ASSERT_GT(first, 0);
    // Wait for it to finish without asking about it by ID.
    for (int i = 0; i < 1000 && cChildProcesses::RememberedCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cChildProcesses::ReapEnded();
    }
    EXPECT_EQ(cChildProcesses::RememberedCount(), 0);
    EXPECT_FALSE(ProcessEntryExists(first));
}

TEST_F(ProcessCommands, ProgramThatCannotStartWarnsAndGivesZero)
{
    const char* paths[] = {"raw:/nonexistent/program", "", "/"};
    for (const char* path : paths) {
        // Cleared for each path, so that the size check below counts the warnings of this start
        // alone.
        DesktopReports::Warnings().clear();
        EXPECT_EQ(EngineCommands::RunApp(path, "x"), 0) << path;
        ASSERT_EQ(DesktopReports::Warnings().size(), 1u) << path;
        EXPECT_EQ(DesktopReports::Warnings()[0], "Failed to create process");
    }
    EXPECT_EQ(cChildProcesses::RememberedCount(), 0);
}

TEST_F(ProcessCommands, ProcessesTheEngineDidNotStartAreLeftAlone)
{
    // A child started behind the engine's back stands for any other
    // process (or a reused ID).
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        // Reached only if execl fails. The child is a copy of the test program, and returning from
        // here would make it run the remaining tests too.
        _exit(127);
    }
    EngineCommands::TerminateApp(other);
    // Signal 0 delivers nothing; it only asks whether the ID can be signalled.
    EXPECT_EQ(kill(other, 0), 0) << "a foreign process was ended";
    EXPECT_EQ(EngineCommands::GetAppRunning(other), 0);
    // The engine does not own this child, so the test has to end and reap it itself.
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

TEST_F(ProcessCommands, ChildStartsWithDefaultSignalHandling)
{
    // The engine ignores broken pipes; a started program must not inherit that.
    signal(SIGPIPE, SIG_IGN);
    const std::string folder = MakeTempFolder("signals");
    const int processID =
        EngineCommands::RunApp("/bin/sh", ("-c \"grep SigIgn /proc/self/status > '" + folder + "/sig'\"").c_str());
    ASSERT_GT(processID, 0);
    ASSERT_TRUE(WaitUntilEnded(processID));
    const std::string line = ReadAll(folder + "/sig");
    ASSERT_FALSE(line.empty());
    // Skips the seven characters of "SigIgn:"; the rest is a hexadecimal mask in which signal n is
    // bit n - 1. SIGPIPE is 13 on Linux, so its bit is 0x1000.
    const unsigned long long ignored = std::strtoull(line.c_str() + 7, nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
}

} // namespace
