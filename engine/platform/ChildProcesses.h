#pragma once
// Programs the engine starts. Every program is started directly from its
// path and argument list (never through a shell), and is remembered until
// it has ended and been reaped, so no finished child stays behind as a
// zombie and no command can reach a process the engine did not start.
// Every call first reaps the children that have ended.

#include <string>
#include <vector>

class cChildProcesses {
public:
    cChildProcesses() = delete;

    /// Starts `program` (a path; not looked up in the search path) with
    /// `arguments` as argv[1..]. argv[0] is the program path. The child
    /// inherits the standard streams and the environment, and starts with
    /// default signal handling. Returns its process ID, or 0 with the reason
    /// in *error.
    static int Start(const std::string& program, const std::vector<std::string>& arguments, std::string* error);
    /// Like Start, but the program is looked up in the search path and the
    /// child is not offered to the commands: it is only reaped when it ends.
    static bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                              std::string* error);
    /// True while a child started by Start has not ended.
    static bool IsRunning(int processID);
    /// Ends a running child started by Start at once and reaps it; false
    /// (nothing done) for any other process ID.
    static bool Terminate(int processID);
    /// Reaps every child that has ended; the others are left alone.
    static void ReapEnded();
    /// How many children are remembered (running or not yet reaped).
    static int RememberedCount();
};
