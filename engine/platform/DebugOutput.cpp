#include "engine/platform/DebugOutput.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex& SinkLock()
{
    static std::mutex lock;
    return lock;
}

DebugOutput::Sink& InstalledSink()
{
    static DebugOutput::Sink sink;
    return sink;
}

} // namespace

void DebugOutput::Write(const char* text)
{
    std::string line = "    > ";
    line += text ? text : "";
    line += '\n';

    std::lock_guard<std::mutex> lock(SinkLock());
    if (const Sink& sink = InstalledSink()) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void DebugOutput::SetSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(SinkLock());
    InstalledSink() = std::move(sink);
}
