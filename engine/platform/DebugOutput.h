#pragma once
// The engine's debugger output: every error and warning is written here as
// one line, "    > " + text + "\n". The line goes to standard error unless
// a sink is installed (tests capture it; a host may route it elsewhere).

#include <functional>
#include <string_view>

class DebugOutput {
public:
    /// Receives one whole line, its line feed included.
    using Sink = std::function<void(std::string_view line)>;

    /// Writes "    > ", the text ("" for null) and a line feed as one line,
    /// so lines from different threads never interleave. A sink may be
    /// called from several threads at once.
    static void Write(const char* text);
    /// Replaces the sink; an empty sink restores standard error.
    static void SetSink(Sink sink);
};
