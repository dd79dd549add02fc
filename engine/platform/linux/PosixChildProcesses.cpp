// cChildProcesses over posix_spawn, waitpid and process file descriptors.
//
// A child's process ID cannot be given to another process before its parent
// reaps it, so while a child is remembered here (not yet reaped) signalling
// it by ID reaches that child and no other. A process file descriptor is
// kept as well where the kernel offers one: it stays tied to the child even
// if some other code in the process (a toolkit's child watcher) reaps it
// first.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

#include "engine/platform/ChildProcesses.h"

extern char** environ;

namespace {

// Through the system calls: the C library's declarations of these lack C
// linkage in some versions.
int OpenProcessFd(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));  // close-on-exec by nature
}

int SignalProcessFd(int pidfd, int signal)
{
    return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

struct ChildEntry {
    int pidfd = -1;       // -1 when the kernel gave none
    bool offered = true;  // reachable by the commands (false: only reaped)
};

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

std::map<pid_t, ChildEntry>& Table()
{
    static std::map<pid_t, ChildEntry> table;
    return table;
}

void Forget(std::map<pid_t, ChildEntry>::iterator it)
{
    if (it->second.pidfd >= 0)
        close(it->second.pidfd);
    Table().erase(it);
}

// True when the child has ended (and is now reaped, by us or by someone
// else); false while it runs.
bool ReapIfEnded(pid_t pid)
{
    int status = 0;
    for (;;) {
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid)
            return true;
        if (result == 0)
            return false;
        if (errno == EINTR)
            continue;
        return true;  // ECHILD: reaped elsewhere, so it has ended
    }
}

void ReapEndedLocked()
{
    auto& table = Table();
    for (auto it = table.begin(); it != table.end();) {
        auto next = std::next(it);
        if (ReapIfEnded(it->first))
            Forget(it);
        it = next;
    }
}

int Spawn(const std::string& program, const std::vector<std::string>& arguments, bool searchPath,
          std::string* error)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The engine ignores broken-pipe signals and a host may block signals on
    // its thread; the started program gets the defaults it expects.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    const int result = searchPath
                           ? posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ)
                           : posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        if (error)
            *error = std::strerror(result);
        return 0;
    }
    return pid;
}

} // namespace

int cChildProcesses::Start(const std::string& program, const std::vector<std::string>& arguments,
                           std::string* error)
{
    std::lock_guard<std::mutex> lock(TableLock());
    ReapEndedLocked();
    const pid_t pid = Spawn(program, arguments, false, error);
    if (pid <= 0)
        return 0;
    ChildEntry entry;
    entry.pidfd = OpenProcessFd(pid);
    Table()[pid] = entry;
    return pid;
}

bool cChildProcesses::StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                                    std::string* error)
{
    std::lock_guard<std::mutex> lock(TableLock());
    ReapEndedLocked();
    const pid_t pid = Spawn(program, arguments, true, error);
    if (pid <= 0)
        return false;
    ChildEntry entry;
    entry.offered = false;
    Table()[pid] = entry;
    return true;
}

bool cChildProcesses::IsRunning(int processID)
{
    std::lock_guard<std::mutex> lock(TableLock());
    ReapEndedLocked();
    auto it = Table().find(processID);
    return it != Table().end() && it->second.offered;
}

bool cChildProcesses::Terminate(int processID)
{
    std::lock_guard<std::mutex> lock(TableLock());
    ReapEndedLocked();
    auto it = Table().find(processID);
    if (it == Table().end() || !it->second.offered)
        return false;
    const pid_t pid = it->first;
    const int pidfd = it->second.pidfd;
    if (pidfd >= 0)
        SignalProcessFd(pidfd, SIGKILL);
    else
        kill(pid, SIGKILL);  // still unreaped, so the ID is still this child's
    // A killed process ends promptly unless it is stuck in the kernel; wait
    // a moment so that the caller sees it gone, else the next sweep reaps it.
    if (pidfd >= 0) {
        pollfd ready = {pidfd, POLLIN, 0};
        while (poll(&ready, 1, 2000) < 0 && errno == EINTR) {
        }
    } else {
        for (int i = 0; i < 200 && !ReapIfEnded(pid); ++i)
            usleep(10000);
    }
    if (ReapIfEnded(pid))
        Forget(it);
    else
        it->second.offered = false;  // ending: only reaped from now on
    return true;
}

void cChildProcesses::ReapEnded()
{
    std::lock_guard<std::mutex> lock(TableLock());
    ReapEndedLocked();
}

int cChildProcesses::RememberedCount()
{
    std::lock_guard<std::mutex> lock(TableLock());
    return static_cast<int>(Table().size());
}
